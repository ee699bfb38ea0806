/*
 * Places markers on chosen vertices in two stages: the first call for a path lists all its
 * selected vertices with their angles, and each later call hands out one of them. repeat_path
 * marks that a list is in progress and keeps the same path coming back. When the list is used up,
 * a null result with repeat_path cleared closes the path.
 */
#include "cim_rasterizer/operators/Operator_on_vertices_cursor.h"

#include "cim_rasterizer/model/Marker_placement.h"
#include "cim_rasterizer/operators/path_helpers.h"

#include "geometry/base/vertex_semantics.h"
#include "geometry/multi_vertex/Multi_path.h"
#include "geometry/multi_vertex/Multi_path_impl_Segment_iterator_impl.h"
#include "geometry/segments/Segment.h"

#include <cmath>
#include <utility>

namespace Vexa_runtimecore::Cim_rasterizer {

Operator_on_vertices_cursor::Operator_on_vertices_cursor(
    std::shared_ptr<Geometry::Geometry_cursor> input, const Marker_placement& placement)
    : Path_transformation_cursor(std::move(input), true, true)
    , place_on_end_points_(placement.get_bool(place_on_end_points_property))
    , place_on_control_points_(placement.get_bool(place_on_control_points_property))
    , place_on_regular_vertices_(placement.get_bool(place_on_regular_vertices_property))
    , angle_to_line_(placement.get_bool(angle_to_line_property))
{ }

// A vertex counts as a control point only with ID 1; without an ID attribute all inner vertices
// are regular.
bool Operator_on_vertices_cursor::selects_inner(const Geometry::Multi_path& geometry, bool has_ids, int vertex) const
{
    const bool control_point = has_ids && geometry.get_attribute_as_int(Geometry::Semantics::id, vertex, 0) == 1;
    return control_point ? place_on_control_points_ : place_on_regular_vertices_;
}

void Operator_on_vertices_cursor::list_vertices(const Geometry::Multi_path& geometry, int path_index)
{
    vertices_.clear();
    const bool has_ids = geometry.has_attribute(Geometry::Semantics::id);
    const auto iterator = path_iterator(geometry, path_index);
    const bool closed = iterator->is_path_closed();
    const int first_vertex = iterator->get_path_first_vertex();
    double first_angle = 0;
    double previous_angle = 0;
    bool first = true;
    // Each segment places the vertex at its start, using its own angle and the one before it. An
    // edge heading east (0) followed by one heading north (pi/2) turns the marker by pi/4. When
    // markers aren't turned to the line, all angles are 0 and so are the means.
    while (const Geometry::Segment* segment = iterator->next_segment()) {
        const double angle = angle_to_line_ ? segment_chord_angle(*segment) : 0;
        const Geometry::Point_2D start = segment->get_start_xy();
        if (first) {
            first_angle = angle;
            if (!closed && place_on_end_points_)
                vertices_.push_back({ start.x, start.y, angle });
            first = false;
        } else if (selects_inner(
                       geometry, has_ids, iterator->get_path_first_vertex() + iterator->get_segment_index())) {
            vertices_.push_back({ start.x, start.y, (previous_angle + angle) / 2 });
        }
        previous_angle = angle;
        // Only the last segment also handles its end. A path of one segment passes both this and
        // the first-segment branch, so an open one gets its two end points in the same round.
        if (iterator->has_next_segment())
            continue;
        const Geometry::Point_2D end = segment->get_end_xy();
        if (!closed) {
            // The ends of an open path depend on the end point flag alone; their IDs are not
            // looked at.
            if (place_on_end_points_)
                vertices_.push_back({ end.x, end.y, angle });
        } else if (selects_inner(geometry, has_ids, first_vertex)) {
            vertices_.push_back({ end.x, end.y, (angle + first_angle) / 2 });
        }
    }
}

std::shared_ptr<Geometry::Transformation_2D> Operator_on_vertices_cursor::transformation_for_path(
    const std::shared_ptr<Geometry::Multi_path>& geometry, int path_index)
{
    if (!repeat_path) {
        list_vertices(*geometry, path_index);
        next_vertex_ = 0;
        repeat_path = true;
    }
    // An empty list arrives here on the first call, so a path with nothing selected ends at once.
    if (next_vertex_ == vertices_.size()) {
        vertices_.clear();
        repeat_path = false;
        return nullptr;
    }
    const Placed_vertex& vertex = vertices_[next_vertex_++];
    // The rotation is set first because the vertex position is added to the shift it leaves.
    transformation->set_rotate(vertex.angle);
    transformation->xd += vertex.x;
    transformation->yd += vertex.y;
    return transformation;
}

} // namespace Vexa_runtimecore::Cim_rasterizer
