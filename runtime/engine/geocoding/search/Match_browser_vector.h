#pragma once

#include "geocoding/search/Match_result_item.h"

#include <vector>

namespace Vexa_runtimecore::Geocoding {

// Match results by end position, largest first (equal positions in the
// order given). A clone clones every inner browser too.
class Match_browser_vector : public Match_browser
{
public:
    // Takes items already sorted (see make_match_browser).
    explicit Match_browser_vector(std::vector<Match_result_item> sorted_items);

    void reset() override { position_ = 0; }
    // Shares the item's inner browser with the caller.
    bool next(Match_result_item& item) override;
    bool has_items() const override { return !items_.empty(); }
    void clone(std::shared_ptr<Match_browser>& out) const override;
    // The clone with its own class.
    std::shared_ptr<Match_browser_vector> deep_copy() const;

    // The items in order, for the producers that merge results.
    const std::vector<Match_result_item>& items() const { return items_; }

private:
    std::vector<Match_result_item> items_;
    std::size_t position_ = 0;
};

} // namespace Vexa_runtimecore::Geocoding
