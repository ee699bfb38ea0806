#pragma once

#include "geocoding/search/Match_result_item.h"

#include <vector>

namespace Vexa_runtimecore::Geocoding {

// Both ids included; the all-ones id is the range browser's end mark and
// never a member.
struct Id_range
{
    std::uint32_t first = 0;
    std::uint32_t last = 0;
};

// Every id of ranges sorted by their first id; overlapping ranges are not
// merged, so an id in two ranges comes twice.
class Search_browser_range : public Search_browser
{
public:
    static constexpr std::uint32_t no_id = 0xFFFFFFFF;

    // Takes ranges already sorted by first.
    explicit Search_browser_range(std::vector<Id_range> sorted_ranges);

    void reset() override;
    bool next(Search_result_item& item) override;
    bool has_items() const override { return !ranges_.empty(); }
    void clone(std::shared_ptr<Search_browser>& out) const override;

private:
    std::vector<Id_range> ranges_;
    std::size_t range_ = 0;
    std::uint32_t current_ = no_id;
};

} // namespace Vexa_runtimecore::Geocoding
