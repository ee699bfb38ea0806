/*
 * Iterates over prepared hits, and prepares raw ones by removing repeated ids and ranking the
 * rest.
 */
#include "geocoding/search/Search_browser_vector.h"

#include <algorithm>

namespace Vexa_runtimecore::Geocoding {

Search_browser_vector::Search_browser_vector(std::vector<Search_result_item> prepared)
    : items_(std::move(prepared))
{ }

bool Search_browser_vector::next(Search_result_item& item)
{
    if (position_ >= items_.size())
        return false;
    item = items_[position_++];
    return true;
}

void Search_browser_vector::clone(std::shared_ptr<Search_browser>& out) const
{
    out = std::make_shared<Search_browser_vector>(items_);
}

void Search_browser_vector::prepare_items(std::vector<Search_result_item>& items)
{
    // unique drops only adjacent repeats, so equal ids are first brought together, best score in
    // front. Hits (7, 0.5), (3, 0.9), (7, 0.8) become (3, 0.9), (7, 0.8), (7, 0.5), and the last
    // one is dropped.
    std::stable_sort(items.begin(), items.end(), [](const Search_result_item& a, const Search_result_item& b) {
        return a.id != b.id ? a.id < b.id : a.score > b.score;
    });
    items.erase(std::unique(items.begin(), items.end(),
                    [](const Search_result_item& a, const Search_result_item& b) { return a.id == b.id; }),
        items.end());
    std::stable_sort(items.begin(), items.end(), [](const Search_result_item& a, const Search_result_item& b) {
        if (a.score != b.score)
            return a.score > b.score;
        if (a.exact != b.exact)
            return a.exact;
        // Ids are unique by now, so this tie-break fixes the order completely.
        return a.id < b.id;
    });
}

} // namespace Vexa_runtimecore::Geocoding
