#pragma once

#include "geocoding/search/Match_result_item.h"

#include <vector>

namespace Vexa_runtimecore::Geocoding {

// Hits with one item per id (the best score kept), ordered by score
// descending, exact before inexact at equal scores, then by id.
class Search_browser_vector : public Search_browser
{
public:
    // Takes items already prepared (see make_vector_browser).
    explicit Search_browser_vector(std::vector<Search_result_item> prepared);

    void reset() override { position_ = 0; }
    bool next(Search_result_item& item) override;
    bool has_items() const override { return !items_.empty(); }
    void clone(std::shared_ptr<Search_browser>& out) const override;

    // Removes repeated ids keeping the best score, then orders as above.
    // Stable sorts: among items with equal id and score the first given
    // survives.
    static void prepare_items(std::vector<Search_result_item>& items);

private:
    std::vector<Search_result_item> items_;
    std::size_t position_ = 0;
};

} // namespace Vexa_runtimecore::Geocoding
