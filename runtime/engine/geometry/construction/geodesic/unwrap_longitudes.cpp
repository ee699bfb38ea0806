/*
 * Rewrites the longitudes of a multi-path so that consecutive vertices no longer jump across the
 * seam. A cheap envelope test and a scan of the segments come first, and input without a jump is
 * returned as the same object. Otherwise each path is walked on its own, carrying a whole-turn
 * offset and the last output position from segment to segment. Work is done in radians and written
 * back in the input's unit.
 */
#include "geometry/construction/geodesic/unwrap_longitudes.h"

#include "geometry/base/Envelope_2D.h"
#include "geometry/base/Vertex_description.h"
#include "geometry/construction/geodesic/geodetic_pole_rules.h"
#include "geometry/math/math_constants.h"
#include "geometry/model/Point.h"
#include "geometry/multi_vertex/Multi_path.h"
#include "geometry/multi_vertex/Multi_path_impl.h"

#include <cmath>
#include <limits>

namespace Vexa_runtimecore::Geometry {

namespace {

Point_2D scaled(const Point_2D& p, double f)
{
    return Point_2D(p.x * f, p.y * f);
}

// The index of the vertex after i in path p (closed paths wrap).
int next_vertex(const Multi_path& path, int p, int i)
{
    return i + 1 < path.get_path_end(p) ? i + 1 : path.get_path_start(p);
}

bool needs_unwrapping(const Multi_path& geometry, double f)
{
    for (int p = 0; p < geometry.get_path_count(); ++p) {
        const int start = geometry.get_path_start(p);
        const int end = geometry.get_path_end(p);
        // A closed path has one more segment, from its last vertex back to its first.
        const int last = geometry.has_closed_flag(p) ? end : end - 1;
        for (int i = start; i < last; ++i) {
            const Point_2D s = scaled(geometry.get_xy(i), f);
            const Point_2D e = scaled(geometry.get_xy(next_vertex(geometry, p, i)), f);
            const double jump = std::fabs(s.x - e.x);
            // A segment along a pole may span a whole turn without being a jump, since longitude
            // has no extent there.
            if (is_pole_segment(s, e) ? jump > two_pi : jump > pi)
                return true;
        }
    }
    return false;
}

// The result lies in [-π, π): 190° becomes -170°, and 180° becomes -180°.
double normalized(double x)
{
    x = std::remainder(x, two_pi);
    return x == pi ? -pi : x;
}

} // namespace

std::shared_ptr<Geometry> unwrap_longitudes(const std::shared_ptr<Geometry>& geometry, double unit_to_radians)
{
    const double f = unit_to_radians;
    const auto& input = static_cast<const Multi_path&>(*geometry);
    Envelope_2D envelope;
    input.query_loose_envelope_2D(envelope);
    // No segment can jump half a turn in a narrower envelope. The negated test also returns the
    // input when the width is NaN.
    if (!(envelope.get_width() * f >= pi) || !needs_unwrapping(input, f))
        return geometry;

    std::shared_ptr<Geometry> result(input.create_instance());
    auto& output = static_cast<Multi_path&>(*result);
    output.assign_vertex_description(input.get_description());
    output.reserve(input.get_point_count());
    Point vertex(input.get_description());
    for (int p = 0; p < input.get_path_count(); ++p) {
        const int start = input.get_path_start(p);
        const int end = input.get_path_end(p);
        const bool closed = input.has_closed_flag(p);
        const int last = closed ? end : end - 1;
        if (last <= start) {
            // A lone vertex has no segment to unwrap: it is kept as it is.
            input.get_point(start, vertex);
            output.start_path(vertex);
            continue;
        }
        double offset = 0.0;
        Point_2D output_start;
        for (int i = start; i < last; ++i) {
            const Point_2D s = scaled(input.get_xy(i), f);
            const int j = next_vertex(input, p, i);
            const Point_2D e = scaled(input.get_xy(j), f);
            if (i == start) {
                // The first vertex keeps its own longitude, and the rest of the path is placed
                // relative to it.
                output_start = s;
                wrap_longitude_offset(offset, s.x, std::numeric_limits<double>::quiet_NaN());
            }
            Point_2D output_end;
            // The half-turn rule would fold a pole line from -180° to 180° to zero length, so here
            // the end is only brought within a whole turn of the start. The offset is then rebuilt
            // from x for the vertices that follow.
            if (is_pole_segment(s, e)) {
                double x = e.x;
                while (x - s.x > two_pi)
                    x -= two_pi;
                while (s.x - x > two_pi)
                    x += two_pi;
                offset = 0.0;
                wrap_longitude_offset(offset, x, std::numeric_limits<double>::quiet_NaN());
                output_end = Point_2D(x, e.y);
            } else {
                const double x = normalized(e.x);
                // From 170° to -170° the gap is 340°, so offset grows by a turn and the end is
                // placed at 190°.
                if (x + offset - output_start.x > pi)
                    offset -= two_pi;
                else if (output_start.x - (x + offset) > pi)
                    offset += two_pi;
                output_end = Point_2D(x + offset, e.y);
                // The two values differ by whole turns plus rounding, so a gap this small means no
                // turn at all, and the exact input value is taken.
                if (std::fabs(output_end.x - e.x) < 0.5)
                    output_end.x = e.x;
            }
            // Reading the whole point first carries its other attributes over; only x and y are
            // replaced.
            input.get_point(i, vertex);
            vertex.set_xy(output_start.x / f, output_start.y / f);
            if (i == start)
                output.start_path(vertex);
            else
                output.line_to(vertex);
            // Each pass writes the start of its segment, so an open path still lacks its final
            // vertex here. In a closed path that end is the first vertex, already written.
            if (!closed && i == last - 1) {
                input.get_point(j, vertex);
                vertex.set_xy(output_end.x / f, output_end.y / f);
                output.line_to(vertex);
            }
            output_start = output_end;
        }
    }
    return result;
}

} // namespace Vexa_runtimecore::Geometry
