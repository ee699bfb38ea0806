#pragma once

#include "geocoding/search/Match_result_item.h"

#include <cstddef>
#include <cstdint>
#include <memory>

namespace Vexa_runtimecore::Geometry {
class Geometry;
}

namespace Vexa_runtimecore::Geocoding {

class Record_cursor;

// The search of one group of address components: the dictionary hits of
// each component, collected while the parser walks the grammar, joined into
// the reference records that agree with all of them.
class Search_context
{
public:
    virtual ~Search_context() = default;

    // Begins a search: no components, no results.
    virtual void start() = 0;
    // Appends the browser's hits to the component of that dictionary.
    virtual void add_hits(const std::shared_ptr<Search_browser>& hits, std::uint32_t dictionary_id) = 0;
    // Takes back the last add_hits; nothing when there was none.
    virtual void undo_add() = 0;
    virtual bool has_results() = 0;
    // Joins the next combinations of hits until some give records; false
    // when none is left.
    virtual bool fetch_next() = 0;
    // The records of the last fetch_next, filtered by the extent's envelope when one is given.
    virtual std::shared_ptr<Record_cursor> results(const std::shared_ptr<Geometry::Geometry>& extent) = 0;
    // Allows a second pass over the same components.
    virtual void clear_results() = 0;
    // The records whose shapes lie within the distance of the point.
    virtual bool search_near(double x, double y, double distance, std::shared_ptr<Record_cursor>& out) = 0;
    // The dictionary and the score of component i's current hit.
    virtual bool component_hit(std::size_t i, std::uint32_t& dictionary_id, double& score) = 0;
    // One weight per component, in order.
    virtual void set_weights(const double* weights, std::size_t count) = 0;
    virtual std::size_t size() = 0;
    // Combinations whose weighted hit scores sum below it are skipped.
    virtual void set_minimum_score(double score) = 0;
    // Chooses the join of the components; false when the data has none.
    virtual bool prepare() = 0;
};

} // namespace Vexa_runtimecore::Geocoding
