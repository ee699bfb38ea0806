/*
 * Iterates over a fixed list of match results and copies it deeply on request.
 */
#include "geocoding/search/Match_browser_vector.h"

namespace Vexa_runtimecore::Geocoding {

Match_browser_vector::Match_browser_vector(std::vector<Match_result_item> sorted_items)
    : items_(std::move(sorted_items))
{ }

bool Match_browser_vector::next(Match_result_item& item)
{
    if (position_ >= items_.size())
        return false;
    // The copied item points to the same inner browser, so advancing that browser also moves it
    // for later readers of this list.
    item = items_[position_++];
    return true;
}

void Match_browser_vector::clone(std::shared_ptr<Match_browser>& out) const
{
    out = deep_copy();
}

std::shared_ptr<Match_browser_vector> Match_browser_vector::deep_copy() const
{
    std::vector<Match_result_item> copies;
    copies.reserve(items_.size());
    for (const auto& item : items_) {
        // A null inner browser stays null in the copy; the others get their own cursor.
        Match_result_item copy { item.end_position, nullptr };
        if (item.results)
            item.results->clone(copy.results);
        copies.push_back(std::move(copy));
    }
    return std::make_shared<Match_browser_vector>(std::move(copies));
}

} // namespace Vexa_runtimecore::Geocoding
