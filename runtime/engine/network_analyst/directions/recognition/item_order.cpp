/*
 * Puts recognized items in route order and gives them their ends. sort_items orders one list;
 * assign_item_ends walks from the last list back to the first with one cursor carried across all
 * of them, so it relies on the items already being in order.
 */
#include "network_analyst/directions/recognition/item_order.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <optional>

namespace Vexa_runtimecore::Network_analyst {

namespace {

std::optional<std::int32_t> rank(std::int32_t item_class)
{
    static constexpr std::array<std::int32_t, 12> ranks { 0, 1, 4, 3, 2, 5, 6, 7, 8, 9, 10, 11 };
    if (item_class < 0 || item_class >= static_cast<std::int32_t>(ranks.size()))
        return std::nullopt;
    return ranks[static_cast<std::size_t>(item_class)];
}

// Stops, departures from an intermediate stop and events keep the end their
// recognizer gave them.
bool keeps_its_end(std::int32_t item_class)
{
    return item_class == 1 || item_class == 4 || item_class == 11;
}

} // namespace

void sort_items(Recognized_items& items)
{
    std::stable_sort(items.begin(), items.end(), [](const auto& a, const auto& b) {
        // Element plus offset makes one scale: { 1, 1.0 } and { 2, 0.0 } both give 2.0, and the
        // rank decides between them.
        const double a_begin = a->begin.element + a->begin.offset;
        const double b_begin = b->begin.element + b->begin.offset;
        if (a_begin != b_begin)
            return a_begin < b_begin;
        const auto a_rank = rank(a->item_class);
        const auto b_rank = rank(b->item_class);
        // Two items without a rank compare equal, which keeps the ordering strict, as stable_sort
        // requires.
        if (!a_rank || !b_rank)
            return !a_rank && b_rank;
        return *a_rank < *b_rank;
    });
}

void assign_item_ends(std::vector<Recognized_items>& lists)
{
    if (lists.empty())
        return;
    Route_position cursor { static_cast<std::int32_t>(lists.size()) - 1, 1.0 };
    for (auto list = lists.rbegin(); list != lists.rend(); ++list) {
        for (auto item = list->rbegin(); item != list->rend(); ++item) {
            if (keeps_its_end((*item)->item_class))
                continue;
            (*item)->end = cursor;
            cursor = (*item)->begin;
        }
        // With the cursor at { 3, 0.0 }, items of earlier lists end at { 2, 1.0 }. Element 0 has
        // none before it, so there the cursor stays.
        if (cursor.offset == 0.0 && cursor.element >= 1)
            cursor = { cursor.element - 1, 1.0 };
    }
}

} // namespace Vexa_runtimecore::Network_analyst
