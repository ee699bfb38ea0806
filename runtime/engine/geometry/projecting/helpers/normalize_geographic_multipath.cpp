#include "geometry/projecting/helpers/normalize_geographic_multipath.h"

#include "geometry/base/Geometry_type.h"
#include "geometry/clipping/clip_to_envelope.h"
#include "geometry/errors/geometry_errors.h"
#include "geometry/math/math_constants.h"
#include "geometry/multi_vertex/Multi_path.h"
#include "geometry/multi_vertex/Multi_vertex_geometry_impl.h"
#include "geometry/operators/point_in_polygon/point_in_polygon.h"
#include "geometry/projecting/helpers/coordinate_system_parts.h"
#include "geometry/projecting/helpers/fold_into_x_range.h"
#include "geometry/simplify/Operator_simplify.h"

#include <cmath>
#include <limits>

namespace Vexa_runtimecore::Geometry {

namespace {

// Moves of one hole towards its exterior before the polygon is simplified.
constexpr int max_ring_moves = 20;

struct Turn
{
    double turn; // 360 degrees in the system's unit
    double jump; // 210 degrees: more than that between two vertices is a wrap
    double seam; // 2e-7 radians
    double start; // where the range begins
};

void move_path(Multi_vertex_geometry_impl& impl, int from, int to, double dx)
{
    for (int i = from; i < to; ++i) {
        const Point_2D& xy = impl.get_xy_unchecked(i);
        impl.set_xy(i, xy.x + dx, xy.y);
    }
}

// Unwraps one path: every vertex after a jump moves against it. A polygon
// ring whose only jump is matched by its closing edge keeps its vertices.
void make_continuous(Multi_path& multipath, int path, bool ring, const Turn& turn)
{
    Multi_vertex_geometry_impl& impl = *multipath.get_impl();
    const int first = multipath.get_path_start(path);
    const int end = multipath.get_path_end(path);
    if (end - first < 2)
        return;
    const double x0 = impl.get_xy_unchecked(first).x;
    double previous = x0;
    double shift = 0.0;
    int jumps = 0;
    int first_jump = -1;
    for (int i = first + 1; i < end; ++i) {
        const Point_2D xy = impl.get_xy_unchecked(i);
        const double d = xy.x - previous;
        previous = xy.x;
        if (std::fabs(d) > turn.jump) {
            shift -= std::copysign(turn.turn, d);
            ++jumps;
            if (first_jump < 0)
                first_jump = i;
        }
        if (shift != 0.0)
            impl.set_xy(i, xy.x + shift, xy.y);
    }
    if (!ring || jumps == 0)
        return;
    const double closing = std::fabs(impl.get_xy_unchecked(end - 1).x - x0);
    const int count = jumps + (closing > turn.jump ? 1 : 0);
    if (count == 1 && closing <= turn.seam) {
        // The path walks along the seam and back: the jump and the closing
        // edge make one ring, which unwrapping would fold onto itself.
        for (int i = first_jump; i < end; ++i) {
            const Point_2D& xy = impl.get_xy_unchecked(i);
            impl.set_xy(i, xy.x - shift, xy.y);
        }
    }
}

// Whole turns that bring the path's smallest x into [start, start + turn).
void shift_into_range(Multi_path& multipath, int path, const Turn& turn)
{
    Multi_vertex_geometry_impl& impl = *multipath.get_impl();
    const int first = multipath.get_path_start(path);
    const int end = multipath.get_path_end(path);
    double min_x = std::numeric_limits<double>::infinity();
    for (int i = first; i < end; ++i)
        min_x = std::fmin(min_x, impl.get_xy_unchecked(i).x);
    const double dx = std::ceil((turn.start - min_x) / turn.turn) * turn.turn;
    if (dx != 0.0 && std::isfinite(dx))
        move_path(impl, first, end, dx);
}

// Holes put back into the exterior before them, a turn east at a time. A
// hole that finds none goes back where it was, and the polygon is simplified
// and walked once more.
std::shared_ptr<Geometry> put_holes_in_exteriors(std::shared_ptr<Geometry> polygon,
    const std::shared_ptr<Spatial_reference>& spatial_reference, double tolerance, const Turn& turn)
{
    for (int pass = 0; pass < 2; ++pass) {
        auto& rings = static_cast<Multi_path&>(*polygon);
        Multi_vertex_geometry_impl& impl = *rings.get_impl();
        int exterior = 0;
        bool failed = false;
        for (int r = 1, n = rings.get_path_count(); r < n && !failed; ++r) {
            if (rings.calculate_ring_area_2D(r) > 0) {
                exterior = r;
                continue;
            }
            const int first = rings.get_path_start(r);
            const int end = rings.get_path_end(r);
            int moves = 0;
            while (!is_path_inside_path(rings, r, tolerance, exterior)) {
                if (moves == max_ring_moves) {
                    move_path(impl, first, end, -max_ring_moves * turn.turn);
                    failed = true;
                    break;
                }
                move_path(impl, first, end, turn.turn);
                ++moves;
            }
        }
        impl.notify_modified(Multi_vertex_geometry_impl::coordinates_changed);
        if (!failed)
            break;
        polygon = Operator_simplify::local()->execute(polygon, spatial_reference, true, nullptr);
    }
    return polygon;
}

} // namespace

std::shared_ptr<Geometry> normalize_geographic_multipath(const std::shared_ptr<Geometry>& geometry,
    const std::shared_ptr<Spatial_reference>& spatial_reference, int mode, double central_longitude, double tolerance)
{
    const int type = geometry->get_type();
    if (type != Geometry_type::Polyline && type != Geometry_type::Polygon)
        throw_invalid_argument();
    if (geometry->is_empty())
        return geometry;
    if (!std::isfinite(central_longitude))
        central_longitude = 0.0;
    const double u = units_per_degree(geographic_system(*spatial_reference));
    const Turn turn { 360.0 * u, 210.0 * u, 2e-7 * 180.0 * u / pi, central_longitude - 180.0 * u };
    const bool polygon = type == Geometry_type::Polygon;

    std::shared_ptr<Geometry> work(geometry->clone());
    auto& paths = static_cast<Multi_path&>(*work);
    for (int p = 0, n = paths.get_path_count(); p < n; ++p) {
        make_continuous(paths, p, polygon, turn);
        shift_into_range(paths, p, turn);
    }
    paths.get_impl()->notify_modified(Multi_vertex_geometry_impl::coordinates_changed);

    if (mode != 0) {
        std::shared_ptr<Geometry> folded
            = fold_into_longitude_range(work, spatial_reference, true, central_longitude, tolerance);
        if (!polygon)
            return folded;
        const Envelope_2D box(central_longitude - 180.0 * u, -90.0 * u, central_longitude + 180.0 * u, 90.0 * u);
        return clip_to_envelope(folded, box, 0.0);
    }
    if (polygon && paths.get_path_count() >= 2)
        return put_holes_in_exteriors(work, spatial_reference, tolerance, turn);
    return work;
}

} // namespace Vexa_runtimecore::Geometry
