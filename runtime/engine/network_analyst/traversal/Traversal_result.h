#pragma once

#include "network_analyst/traversal/Traversal_element.h"
#include "network_analyst/view/Transportation_network_view.h"

#include "geodatabase/definitions/Table_definition.h"
#include "geodatabase/values/Row_value.h"
#include "geometry/multi_vertex/Polyline.h"

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <unordered_map>
#include <unordered_set>
#include <vector>

namespace Vexa_runtimecore::Network_analyst {

// A solved route as output and directions read it: its elements and totals,
// the edges met at each junction, and the field values of the source
// features it travels or passes, fetched in bulk once the route is known.
// One thread at a time: reads fill caches.
class Traversal_result
{
public:
    enum Source_purpose : std::int32_t { traversed = 0, adjacent = 1 };
    // Object ids per query, far below any statement length limit.
    static constexpr std::size_t ids_per_query = 500;

    // The main view outlives the result.
    explicit Traversal_result(Geodatabase::Transportation_network_view& main_view);
    Traversal_result(const Traversal_result&) = delete;
    Traversal_result& operator=(const Traversal_result&) = delete;

    std::vector<Traversal_element> elements;

    // The view that answers queries about the elements, azimuths among them.
    Geodatabase::Transportation_network_view& view() const noexcept { return *main_view_; }

    // Forgets the previous leg; a name given twice keeps its later position.
    void reset(const std::vector<std::string>& attribute_names);
    // A runtime error for a name reset was not given.
    std::int32_t get_attribute_index(const std::string& name) const;
    const std::vector<double>& totals() const noexcept { return totals_; }

    void add_traversed_source_object(const Geodatabase::Source_object& object);
    void add_adjacent_source_object(const Geodatabase::Source_object& object);
    // The where clauses the next run issues for a source and purpose: the
    // object-id field IN the ids added, each id once, at most ids_per_query
    // a clause.
    std::vector<std::string> source_query_clauses(Source_purpose purpose, std::int32_t source) const;
    // Stores the totals and fetches the fields of every added feature: its
    // object id, geometry and the source's directions fields.
    void run_source_queries(const std::vector<double>& totals);
    // From the fetched values, else by a query of its own; a null field
    // gives a null value, a feature without a row a runtime error.
    Geodatabase::Row_value get_source_object_value(
        const Geodatabase::Source_object& object, const std::string& field_name);
    // The source's geometry field as the last run found it; empty when none.
    std::string geometry_field_name(std::int32_t source) const;

    // The edges met at element i's junction: those leaving it after the
    // element's edge, then those entering it before the next element's.
    std::int32_t get_adjacency_count(std::int32_t element);
    Geodatabase::Edge_range get_adjacency(std::int32_t element, std::int32_t k);
    // The same adjacency whole, with its turn, and whether it was met from
    // element's own edge (true) or from the next element's (false).
    const Geodatabase::Traversable_adjacency& get_traversable_adjacency(std::int32_t element, std::int32_t k);
    bool is_adjacency_of_own_edge(std::int32_t element, std::int32_t k);

    // The stretch of a source feature that a range covers, in the direction
    // of travel (from above to: against the digitized direction), into out.
    // With measures the points carry m from m0 at the start to m1 at the end
    // by distance; the first point gets m0 in any case. A one-path feature
    // is cut over its cached cumulative lengths; several paths go through
    // the sub-curve operator and always get measures. A one-path feature of
    // fewer than two vertices gives an empty out.
    void cut_source_geometry(const Geometry::Geometry& feature, Geometry::Polyline& out, bool with_measures,
        const Geodatabase::Source_object_range& range, double m0, double m1);
    // Element i's stretch of its edge's source feature, cut as above.
    void get_element_geometry(std::int32_t element, Geometry::Polyline& out, bool with_measures, double m0, double m1);
    // The k-th adjacency at element i's junction, cut without measures
    // (the first point gets m0).
    void get_adjacency_geometry(std::int32_t element, std::int32_t k, Geometry::Polyline& out, double m0, double m1);

private:
    struct Source_values
    {
        std::vector<std::int64_t> pending;
        std::unordered_set<std::int64_t> seen;
        std::unordered_map<std::int64_t, std::unordered_map<std::string, Geodatabase::Row_value>> values;
    };

    void add_source_object(Source_purpose purpose, const Geodatabase::Source_object& object);
    void run_queries(Source_purpose purpose, std::int32_t source);
    std::vector<std::string> query_fields(std::int32_t source, const Geodatabase::Table_definition& table) const;
    void fill_adjacencies(std::int32_t element);
    // The feature's geometry read through the source values; a source never
    // queried in bulk finds its geometry field in its table.
    std::shared_ptr<Geometry::Geometry> source_geometry(const Geodatabase::Source_object& object);

    Geodatabase::Transportation_network_view* main_view_;
    // Every physically adjacent edge: no restrictions, barriers or
    // adjustments, U-turns everywhere they exist.
    std::unique_ptr<Geodatabase::Transportation_network_view> plain_view_;
    std::vector<double> totals_;
    std::unordered_map<std::string, std::int32_t> attribute_names_;
    std::int32_t adjacency_element_ = -1;
    std::vector<Geodatabase::Traversable_adjacency> adjacencies_;
    std::vector<bool> adjacency_forward_;
    std::array<std::vector<Source_values>, 2> sources_;
    std::unordered_map<std::int32_t, std::string> geometry_fields_;
    // By source and object id: the length from a feature's first vertex to
    // each vertex after it. Emptied for a source when its queries run.
    std::unordered_map<std::int32_t, std::unordered_map<std::int64_t, std::vector<double>>> feature_lengths_;
};

} // namespace Vexa_runtimecore::Network_analyst
