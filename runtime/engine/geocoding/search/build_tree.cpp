/*
 * Packs sorted keys into a single array of numbers that serves as a search tree. Each node covers
 * a run of keys sharing a prefix and is written after its children, whose offsets it stores. The
 * root therefore comes last, and slot 0, reserved at the start, is then set to its offset.
 */
#include "geocoding/search/Deque_array.h"
#include "geocoding/search/Dictionary_tree.h"

#include <stdexcept>

namespace Vexa_runtimecore::Geocoding {

namespace {

// Writes the nodes of sorted keys into one array, children before parents.
class Tree_builder
{
public:
    Tree_builder(const std::vector<std::u16string>& keys, Deque_array& array)
        : keys_(keys)
        , array_(array)
    { }

    // The node over keys first ... last, which share their first p characters.
    std::uint32_t build(std::uint32_t first, std::uint32_t last, std::size_t p)
    {
        std::vector<std::pair<char16_t, std::uint32_t>> arcs;
        std::uint32_t group = first;
        // A key ending here gets an arc with character 0 to a leaf of its own. Keys must be
        // distinct: grouping reads character p of all the others.
        if (keys_[first].size() == p) {
            arcs.push_back({ 0, append_node(first, first, {}) });
            if (first == last)
                return append_node(first, last, arcs);
            group = first + 1;
        } else if (first == last) {
            // A lone key keeps its remaining characters in one node, with target 0 for each. No
            // node can have offset 0, as that slot holds the root's offset.
            for (std::size_t i = p; i < keys_[first].size(); ++i)
                arcs.push_back({ keys_[first][i], 0 });
            return append_node(first, last, arcs);
        }
        for (std::uint32_t i = group + 1; i <= last; ++i) {
            if (keys_[i].size() > p && keys_[i][p] != keys_[group][p]) {
                arcs.push_back({ keys_[group][p], build(group, i - 1, p + 1) });
                group = i;
            }
        }
        arcs.push_back({ keys_[group][p], build(group, last, p + 1) });
        return append_node(first, last, arcs);
    }

private:
    std::uint32_t append_node(
        std::uint32_t lo, std::uint32_t hi, const std::vector<std::pair<char16_t, std::uint32_t>>& arcs)
    {
        // Layout: first key, last key, arc count, all arc characters, then all targets in the same
        // order.
        const std::uint32_t offset = array_.size();
        array_.append(lo);
        array_.append(hi);
        array_.append(static_cast<std::uint32_t>(arcs.size()));
        for (const auto& arc : arcs)
            array_.append(arc.first);
        for (const auto& arc : arcs)
            array_.append(arc.second);
        return offset;
    }

    const std::vector<std::u16string>& keys_;
    Deque_array& array_;
};

} // namespace

std::shared_ptr<Dictionary_tree> build_tree(const std::vector<std::u16string>& sorted_keys)
{
    // Also keeps `size() - 1` below from wrapping around.
    if (sorted_keys.empty())
        throw std::invalid_argument("Invalid parameters");
    auto array = std::make_shared<Deque_array>();
    array->append(0);
    Tree_builder builder(sorted_keys, *array);
    array->set(0, builder.build(0, static_cast<std::uint32_t>(sorted_keys.size() - 1), 0));
    auto tree = std::make_shared<Dictionary_tree>();
    tree->open_storage(std::move(array), true);
    return tree;
}

} // namespace Vexa_runtimecore::Geocoding
