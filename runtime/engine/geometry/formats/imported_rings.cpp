#include "geometry/formats/imported_rings.h"

#include "geometry/base/Point_2D.h"
#include "geometry/formats/format_flags.h"
#include "geometry/multi_vertex/Multi_path_impl.h"
#include "geometry/multi_vertex/is_path_clockwise.h"
#include "geometry/storage/Attribute_stream_of_int_8.h"

#include <algorithm>
#include <cmath>

namespace Vexa_runtimecore::Geometry {

void orient_imported_rings(Multi_path_impl& polygon)
{
    const int rings = polygon.get_path_count();
    for (int p = 0; p < rings; ++p)
        orient_imported_ring(polygon, p);
}

void orient_imported_ring(Multi_path_impl& polygon, int path)
{
    const bool exterior = (polygon.get_path_flags_stream_ref()->read(path) & Multi_path_impl::exterior_flag) != 0;
    if (exterior != is_path_clockwise(polygon, path))
        polygon.reverse_path(path);
}

namespace {

// The first of the highest vertices, the rightmost among equals, as
// Multi_path_impl::find_top_vertex picks it comparing each vertex with the
// best so far. That is the first vertex at the greatest y with the greatest
// x among those: a NaN y is never higher and never the best once the first
// vertex is not one, and a NaN x loses every comparison of x, as in order.
// The greatest y is found in four runs that do not wait on one another, as
// comparisons in order would.
int top_vertex(const double* xy, int count)
{
    if (std::isnan(xy[1]))
        return 0;
    double high[4] = { xy[1], xy[1], xy[1], xy[1] };
    int v = 1;
    for (; v + 4 <= count; v += 4) {
        for (int k = 0; k < 4; ++k) {
            const double y = xy[2 * (v + k) + 1];
            high[k] = y > high[k] ? y : high[k];
        }
    }
    for (; v < count; ++v) {
        const double y = xy[2 * v + 1];
        high[0] = y > high[0] ? y : high[0];
    }
    const double top_y = std::max(std::max(high[0], high[1]), std::max(high[2], high[3]));
    int top = -1;
    double top_x = 0.0;
    for (v = 0; v < count; ++v) {
        if (xy[2 * v + 1] == top_y && (top < 0 || xy[2 * v] > top_x)) {
            top = v;
            top_x = xy[2 * v];
        }
    }
    return top;
}

} // namespace

int imported_ring_turn(const double* xy, int count)
{
    const int top = top_vertex(xy, count);
    const int before = top == 0 ? count - 1 : top - 1;
    const int after = top == count - 1 ? 0 : top + 1;
    const auto point = [xy](int v) { return Point_2D(xy[2 * v], xy[2 * v + 1]); };
    return Point_2D::orientation_2D(point(before), point(top), point(after));
}

void record_imported_polygon(Multi_path_impl& polygon, int import_flags)
{
    if ((import_flags & skip_simplicity_record) == 0)
        polygon.set_is_known_simple_unshared(1, 0.0);
    else
        polygon.keep_ring_flags();
}

} // namespace Vexa_runtimecore::Geometry
