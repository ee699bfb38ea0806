/*
 * Measures and cuts a path by walking its segments from the start while keeping the length passed
 * so far. Each walk gets its own iterator from path_iterator, so calls share no state, and each
 * costs time in proportion to the segments it passes.
 */
#include "cim_rasterizer/operators/path_helpers.h"

#include "geometry/base/vertex_semantics.h"
#include "geometry/multi_vertex/Multi_path_impl_Segment_iterator_impl.h"
#include "geometry/multi_vertex/Polyline.h"
#include "geometry/segments/Segment.h"
#include "geometry/segments/Segment_buffer.h"

#include <cmath>

namespace Vexa_runtimecore::Cim_rasterizer {

std::shared_ptr<Geometry::Multi_path_impl::Segment_iterator_impl> path_iterator(
    const Geometry::Multi_path& geometry, int path_index)
{
    auto iterator = geometry.query_segment_iterator();
    iterator->reset_to_path(path_index);
    // Choosing the path is not enough: next_path has to enter it before next_segment is called.
    iterator->next_path();
    return iterator;
}

bool point_at_distance(const Geometry::Multi_path& geometry, int path_index, double distance, Geometry::Point_2D& point)
{
    const auto iterator = path_iterator(geometry, path_index);
    double sum = 0;
    while (const Geometry::Segment* segment = iterator->next_segment()) {
        const double length = segment->calculate_length_2D();
        if (length == 0)
            continue;
        // The strict test gives a joint to the segment that starts there. A negative distance
        // yields a parameter below 0 on the first segment, and NaN matches nothing.
        if (distance < sum + length) {
            point = segment->get_coord_2D((distance - sum) / length);
            return true;
        }
        sum += length;
    }
    return false;
}

bool append_subcurve(
    Geometry::Multi_path& out, const Geometry::Multi_path& geometry, int path_index, double from, double to)
{
    auto& target = static_cast<Geometry::Multi_path_impl&>(*out.get_impl());
    const auto iterator = path_iterator(geometry, path_index);
    Geometry::Segment_buffer cut;
    bool inside = false;
    double sum = 0;
    while (const Geometry::Segment* segment = iterator->next_segment()) {
        const double length = segment->calculate_length_2D();
        if (length == 0)
            continue;
        // With segments of length 3 and 4, from 2 to 5 cuts the first from 2/3 to 1 and opens the
        // new path, then cuts the second from 0 to 0.5 and returns. A `to` at or beyond the path's
        // length never ends the walk early, so the part runs to the path's end.
        const bool ends_here = to < sum + length;
        if (!inside) {
            if (sum + length > from) {
                segment->cut((from - sum) / length, ends_here ? (to - sum) / length : 1, cut);
                target.add_segment(*cut.get(), true);
                if (ends_here)
                    return true;
                inside = true;
            }
        } else if (ends_here) {
            segment->cut(0, (to - sum) / length, cut);
            target.add_segment(*cut.get(), false);
            return true;
        } else {
            target.add_segment(*segment, false);
        }
        sum += length;
    }
    return true;
}

std::shared_ptr<Geometry::Polyline> extract_subcurve(
    const Geometry::Multi_path& geometry, int path_index, double from, double to)
{
    auto polyline = std::make_shared<Geometry::Polyline>();
    // The result carries no news, being true in every case; callers have to test the polyline for
    // emptiness.
    append_subcurve(*polyline, geometry, path_index, from, to);
    return polyline;
}

double segment_chord_angle(const Geometry::Segment& segment)
{
    const auto& start = segment.get_start_xy();
    const auto& end = segment.get_end_xy();
    // A segment that ends where it starts has no chord direction and gives 0.
    return std::atan2(end.y - start.y, end.x - start.x);
}

void mark_control_point(Geometry::Multi_path& geometry, int vertex)
{
    // The attribute has to exist before a vertex value can be set.
    if (!geometry.has_attribute(Geometry::Semantics::id))
        geometry.add_attribute(Geometry::Semantics::id);
    geometry.set_attribute(Geometry::Semantics::id, vertex, 0, 1);
}

} // namespace Vexa_runtimecore::Cim_rasterizer
