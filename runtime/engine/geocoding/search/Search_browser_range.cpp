#include "geocoding/search/Search_browser_range.h"

namespace Vexa_runtimecore::Geocoding {

Search_browser_range::Search_browser_range(std::vector<Id_range> sorted_ranges)
    : ranges_(std::move(sorted_ranges))
{
    reset();
}

void Search_browser_range::reset()
{
    range_ = 0;
    current_ = ranges_.empty() ? no_id : ranges_[0].first;
}

bool Search_browser_range::next(Search_result_item& item)
{
    if (range_ >= ranges_.size() || current_ > ranges_[range_].last)
        return false;
    item = { current_, false, 0.0 };
    // The last id of a range may be the largest below the end mark, so the
    // step compares before adding instead of after.
    if (current_ == ranges_[range_].last) {
        ++range_;
        current_ = range_ < ranges_.size() ? ranges_[range_].first : no_id;
    } else {
        ++current_;
    }
    return true;
}

void Search_browser_range::clone(std::shared_ptr<Search_browser>& out) const
{
    out = std::make_shared<Search_browser_range>(ranges_);
}

} // namespace Vexa_runtimecore::Geocoding
