// The line and polygon barriers of the network locator: what of the network
// each one covers or meets.

#include "network_analyst/locations/Network_locator.h"

#include "network_analyst/locations/position_along_polyline.h"
#include "network_analyst/network/network_enumerations.h"

#include "geodatabase/values/Row_value.h"
#include "geometry/base/Geometry_type.h"
#include "geometry/model/Envelope.h"
#include "geometry/model/Simple_geometry_cursor.h"
#include "geometry/multi_vertex/Multi_point.h"
#include "geometry/multi_vertex/Polyline.h"
#include "geometry/operators/intersection/Operator_intersection.h"
#include "geometry/operators/proximity/Operator_proximity_2D.h"
#include "geometry/relations/Relation.h"
#include "geometry/relations/Relational_operations.h"

#include <cmath>

namespace Vexa_runtimecore::Network_analyst {

namespace Gdb = Geodatabase;

namespace {

// Order matters: the relation is read from a to b, so with contains it is a that must contain b.
// Both callers below therefore pass the barrier first.
bool holds(const Geometry::Geometry& a, const Geometry::Geometry& b, int relation)
{
    return Geometry::Relational_operations::relate_predicate(a, b, nullptr, relation, nullptr);
}

// The fraction of the feature's length at the nearest coordinate to point.
double feature_position(const Geometry::Geometry& feature, const Geometry::Point_2D& point)
{
    // The search yields the coordinate and the vertex index together, and position_along_polyline
    // needs both to know on which segment the place lies.
    const Geometry::Proximity_2D_result nearest
        = Geometry::Operator_proximity_2D::local()->get_nearest_coordinate(feature, point, false, false);
    // The cast is unchecked, so feature must be a path geometry; cover_with_barrier returns for
    // junction sources before it gets here. On a feature 200 units long, a point nearest to the
    // place 50 units from its start gives 0.25.
    return position_along_polyline(static_cast<const Geometry::Multi_path&>(feature), point, nearest.get_coordinate(),
        nearest.get_vertex_index(), false, 0)
        .position;
}

} // namespace

bool Network_locator::locate_line_and_polygon_barriers(std::vector<Line_barrier>& barriers, bool relocate)
{
    for (Line_barrier& barrier : barriers) {
        // A barrier skipped here keeps the lists of its earlier run.
        if (barrier.located != 0 && !relocate)
            continue;
        // The rows below only append, so without clearing, a relocated barrier would hold its old
        // edges beside the new ones.
        barrier.covered_edges.clear();
        barrier.covered_edge_ranges.clear();
        barrier.covered_junctions.clear();
        // The locator's own copy: the operators below share it over the rows.
        const std::shared_ptr<Geometry::Geometry> geometry = barrier.geometry
            ? in_network_reference(std::shared_ptr<Geometry::Geometry>(barrier.geometry->clone()))
            : nullptr;
        // A missing or empty geometry covers nothing: the lists stay empty, yet the barrier is
        // still marked as located below.
        if (geometry && !geometry->is_empty()) {
            Geometry::Envelope_2D envelope;
            geometry->query_envelope_2D(envelope);
            for (const Source_table& source : sources_) {
                if (!envelope.intersects(source.extent))
                    continue;
                // The query compares envelopes only, so its rows are candidates;
                // cover_with_barrier makes the exact test on each shape.
                Gdb::Row_cursor cursor = search_rows(source, envelope);
                while (cursor->next_row()) {
                    const Gdb::Row_value shape(cursor->bound_value(source.shape_field));
                    const auto feature = shape.is_null() ? nullptr : shape.get_geometry();
                    if (feature && !feature->is_empty())
                        cover_with_barrier(source, cursor->get_object_id(), *feature, geometry, barrier);
                }
            }
        }
        // Set even when nothing was covered, so that a later call without relocate does not search
        // again.
        barrier.located = 1;
    }
    return !barriers.empty();
}

void Network_locator::cover_with_barrier(const Source_table& source, std::int64_t object_id,
    const Geometry::Geometry& feature, const std::shared_ptr<Geometry::Geometry>& geometry, Line_barrier& barrier)
{
    const Geometry::Geometry& area_or_line = *geometry;
    const bool polygon = area_or_line.get_type() == Geometry::Geometry_type::Polygon;
    if (source.element_type == Gdb::junction_element) {
        // A polygon has to contain the junction's point, while a line barrier has to touch it.
        if (holds(area_or_line, feature, polygon ? Geometry::Relation::contains : Geometry::Relation::touches)) {
            const std::int64_t junction = view_.get_junction_for_source_object({ source.index, object_id });
            if (junction > 0)
                barrier.covered_junctions.push_back(static_cast<std::int32_t>(junction));
        }
        return;
    }
    if (polygon) {
        // Two cheap tests on the feature's box spare most of the work of an intersection. A box
        // inside the polygon means the whole feature is inside, hence the range 0 to 1; a box
        // apart from it means the feature cannot meet it. Only what is left between them is cut
        // exactly.
        Geometry::Envelope_2D bounds;
        feature.query_envelope_2D(bounds);
        const Geometry::Envelope box(bounds);
        if (holds(area_or_line, box, Geometry::Relation::contains)) {
            add_covered_edges(source.index, object_id, 0, 1, barrier);
            return;
        }
        if (holds(area_or_line, box, Geometry::Relation::disjoint))
            return;
    }
    // Lines (dimension 2 bit) and, for a line barrier, crossing points (1).
    const auto intersection = Geometry::Operator_intersection::local()->execute(
        std::make_shared<Geometry::Simple_geometry_cursor>(std::shared_ptr<Geometry::Geometry>(feature.clone())),
        std::make_shared<Geometry::Simple_geometry_cursor>(geometry), nullptr, nullptr, polygon ? 2 : 3);
    while (const auto piece = intersection->next()) {
        if (piece->is_empty())
            continue;
        if (piece->get_type() == Geometry::Geometry_type::Polyline) {
            const auto& lines = static_cast<const Geometry::Multi_path&>(*piece);
            // Each path of the piece is a stretch of its own, running from its first vertex to its
            // last. The path end is one past the last vertex, hence the - 1.
            for (int p = 0; p < lines.get_path_count(); ++p)
                add_covered_edges(source.index, object_id,
                    feature_position(feature, lines.get_xy(lines.get_path_start(p))),
                    feature_position(feature, lines.get_xy(lines.get_path_end(p) - 1)), barrier);
            continue;
        }
        const auto& points = static_cast<const Geometry::Multi_vertex_geometry&>(*piece);
        for (int i = 0; i < points.get_point_count(); ++i) {
            // From and to are the same position, which marks a single place on the edge instead of
            // a stretch.
            const double at = feature_position(feature, points.get_xy(i));
            for (const Gdb::Edge_position& edge :
                view_.get_edges_for_source_object({ source.index, object_id, at }, false))
                barrier.covered_edge_ranges.push_back({ edge.eid, edge.position, edge.position });
        }
    }
}

void Network_locator::add_covered_edges(
    std::int32_t source, std::int64_t object_id, double a, double b, Line_barrier& barrier)
{
    // Whole means a span within 2^-52 of 1, in either direction, so rounding in the positions does
    // not turn a full cover into a range. From 0 to 1 every edge returned counts as whole; from
    // 0.2 to 0.7 the span is 0.5, and each edge is judged by its own range.
    const bool whole_feature = std::fabs(std::fabs(b - a) - 1) <= std::ldexp(1.0, -52);
    // Asking for (a, b) and then (b, a) yields the edges of both directions of travel.
    for (const auto& [from, to] : { std::pair { a, b }, std::pair { b, a } })
        for (const Gdb::Edge_range& range : view_.get_edges_for_source_object({ source, object_id, from, to })) {
            // A feature covered in part can still have edges that lie wholly inside the stretch;
            // those go with the whole edges.
            const bool whole_edge
                = std::fabs(std::fabs(range.to_position - range.from_position) - 1) <= std::ldexp(1.0, -52);
            if (whole_feature || whole_edge)
                barrier.covered_edges.push_back(static_cast<std::int32_t>(range.eid));
            else
                barrier.covered_edge_ranges.push_back(range);
        }
}

} // namespace Vexa_runtimecore::Network_analyst
