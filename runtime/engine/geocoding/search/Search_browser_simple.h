#pragma once

#include "geocoding/search/Match_result_item.h"

#include <vector>

namespace Vexa_runtimecore::Geocoding {

// Ids appended by their creator; sorted and made unique on the first
// `reset`, which must come before iterating.
class Search_browser_simple : public Search_browser
{
public:
    void append(std::uint32_t id) { ids_.push_back(id); }
    // Drops every id; appends after it are sorted again on the next reset.
    void clear()
    {
        ids_.clear();
        sorted_ = false;
        position_ = 0;
    }

    void reset() override;
    // Writes only the id; exact and score stay as the caller set them.
    bool next(Search_result_item& item) override;
    bool has_items() const override { return !ids_.empty(); }
    void clone(std::shared_ptr<Search_browser>& out) const override;

private:
    std::vector<std::uint32_t> ids_;
    bool sorted_ = false;
    std::size_t position_ = 0;
};

} // namespace Vexa_runtimecore::Geocoding
