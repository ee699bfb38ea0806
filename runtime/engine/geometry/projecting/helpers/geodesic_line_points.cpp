#include "geometry/projecting/helpers/geodesic_line_points.h"

#include "projection/curves/geodesic_line_points.h"

#include <type_traits>

namespace Vexa_runtimecore::Geometry {

// The projection engine's densifier writes x, y pairs of doubles, which is
// the layout of Point_2D.
static_assert(std::is_standard_layout_v<Point_2D> && sizeof(Point_2D) == 2 * sizeof(double));

int geodesic_line_points(Point_2D* points, int max_points, double a, double e2, double lon1, double lat1, double lon2,
    double lat2, double step)
{
    return geodesic_line_points(reinterpret_cast<double*>(points), max_points, a, e2, lon1, lat1, lon2, lat2, step);
}

} // namespace Vexa_runtimecore::Geometry
