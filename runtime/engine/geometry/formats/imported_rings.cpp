#include "geometry/formats/imported_rings.h"

#include "geometry/base/Point_2D.h"
#include "geometry/formats/format_flags.h"
#include "geometry/multi_vertex/Multi_path_impl.h"
#include "geometry/multi_vertex/is_path_clockwise.h"
#include "geometry/storage/Attribute_stream_of_int_8.h"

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

int imported_ring_turn(const double* xy, int count)
{
    // The first of the highest vertices, the rightmost among equals, as
    // Multi_path_impl::find_top_vertex picks it.
    int top = 0;
    double top_x = xy[0];
    double top_y = xy[1];
    for (int v = 1; v < count; ++v) {
        const double x = xy[2 * v];
        const double y = xy[2 * v + 1];
        // Without branches: whether a vertex is higher is a coin toss.
        const bool higher = (y > top_y) | ((y == top_y) & (x > top_x));
        top = higher ? v : top;
        top_x = higher ? x : top_x;
        top_y = higher ? y : top_y;
    }
    const int before = top == 0 ? count - 1 : top - 1;
    const int after = top == count - 1 ? 0 : top + 1;
    const auto point = [xy](int v) { return Point_2D(xy[2 * v], xy[2 * v + 1]); };
    return Point_2D::orientation_2D(point(before), point(top), point(after));
}

void record_imported_polygon(Multi_path_impl& polygon, int import_flags)
{
    if ((import_flags & skip_simplicity_record) == 0)
        polygon.set_is_known_simple(1, 0.0);
    polygon.keep_ring_flags();
}

} // namespace Vexa_runtimecore::Geometry
