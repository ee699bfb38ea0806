/*
 * Collects ids and hands them out in ascending order without repeats, once reset has sorted them.
 */
#include "geocoding/search/Search_browser_simple.h"

#include <algorithm>

namespace Vexa_runtimecore::Geocoding {

void Search_browser_simple::reset()
{
    if (!sorted_) {
        std::sort(ids_.begin(), ids_.end());
        ids_.erase(std::unique(ids_.begin(), ids_.end()), ids_.end());
        sorted_ = true;
    }
    position_ = 0;
}

bool Search_browser_simple::next(Search_result_item& item)
{
    if (position_ >= ids_.size())
        return false;
    item.id = ids_[position_++];
    return true;
}

void Search_browser_simple::clone(std::shared_ptr<Search_browser>& out) const
{
    auto copy = std::make_shared<Search_browser_simple>();
    copy->ids_ = ids_;
    // The copy starts with its sorted flag false, so this sorts its ids even if the source was
    // never reset, and the source stays unchanged.
    copy->reset();
    out = std::move(copy);
}

} // namespace Vexa_runtimecore::Geocoding
