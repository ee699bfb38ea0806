/*
 * Puts ranges, items or matches in order and hands them to a new shared browser, which takes over
 * the vector.
 */
#include "geocoding/search/browser_factories.h"

#include <algorithm>

namespace Vexa_runtimecore::Geocoding {

std::shared_ptr<Search_browser_range> make_range_browser(std::vector<Id_range> ranges)
{
    // Orders by `first` alone; overlapping ranges are not merged here.
    std::stable_sort(
        ranges.begin(), ranges.end(), [](const Id_range& a, const Id_range& b) { return a.first < b.first; });
    return std::make_shared<Search_browser_range>(std::move(ranges));
}

std::shared_ptr<Search_browser_vector> make_vector_browser(std::vector<Search_result_item> items)
{
    Search_browser_vector::prepare_items(items);
    return std::make_shared<Search_browser_vector>(std::move(items));
}

std::shared_ptr<Search_browser_vector> make_vector_browser(const std::vector<std::uint32_t>& ids)
{
    std::vector<Search_result_item> items;
    items.reserve(ids.size());
    for (auto id : ids)
        items.push_back({ id, false, 0.0 });
    // Passing through the item overload gives plain ids the same preparation as full items.
    return make_vector_browser(std::move(items));
}

std::shared_ptr<Match_browser_vector> make_match_browser(std::vector<Match_result_item> items)
{
    // Matches reaching furthest into the query come first: ends 2, 5, 3 become 5, 3, 2.
    std::stable_sort(items.begin(), items.end(),
        [](const Match_result_item& a, const Match_result_item& b) { return a.end_position > b.end_position; });
    return std::make_shared<Match_browser_vector>(std::move(items));
}

} // namespace Vexa_runtimecore::Geocoding
