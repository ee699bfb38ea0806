#pragma once

#include "geocoding/search/Search_context.h"

#include <utility>
#include <vector>

namespace Vexa_runtimecore::Geocoding {

// Holds the hits of its components until the search is prepared, so that
// the parser's walk forwards and backwards costs nothing in the inner
// context; then hands them over in order.
class Delayed_search_context : public Search_context
{
public:
    explicit Delayed_search_context(std::shared_ptr<Search_context> inner)
        : inner_(std::move(inner))
    { }

    void start() override;
    void add_hits(const std::shared_ptr<Search_browser>& hits, std::uint32_t dictionary_id) override;
    void undo_add() override;
    bool has_results() override { return true; }
    bool fetch_next() override { return inner_->fetch_next(); }
    std::shared_ptr<Record_cursor> results(const std::shared_ptr<Geometry::Geometry>& extent) override
    {
        return inner_->results(extent);
    }
    void clear_results() override;
    bool search_near(double x, double y, double distance, std::shared_ptr<Record_cursor>& out) override
    {
        return inner_->search_near(x, y, distance, out);
    }
    // The inner component's hit, under the pending entry's dictionary id.
    bool component_hit(std::size_t i, std::uint32_t& dictionary_id, double& score) override;
    void set_weights(const double* weights, std::size_t count) override { inner_->set_weights(weights, count); }
    // The number of pending entries.
    std::size_t size() override { return pending_.size(); }
    void set_minimum_score(double score) override { inner_->set_minimum_score(score); }
    bool prepare() override;

private:
    struct Pending
    {
        std::uint32_t dictionary_id = 0;
        std::shared_ptr<Search_browser> hits;
    };

    std::shared_ptr<Search_context> inner_;
    std::vector<Pending> pending_;
};

} // namespace Vexa_runtimecore::Geocoding
