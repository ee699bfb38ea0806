// Projects a point from geographic coordinates to Web Mercator through the
// installed API and prints it beside the sphere's own formula:
// x = R·λ, y = R·ln(tan(π/4 + φ/2)), R = 6378137 m.
#include "geometry/GeometryEngine.h"
#include "geometry/Point.h"
#include "geometry/SpatialReference.h"

#include <cmath>
#include <cstdio>

int main()
{
    const double longitude = 10.0, latitude = 45.0;
    const VexaRuntimeQt::Point geographic(longitude, latitude, VexaRuntimeQt::SpatialReference(4326));
    const VexaRuntimeQt::Point projected(
        VexaRuntimeQt::GeometryEngine::project(geographic, VexaRuntimeQt::SpatialReference(3857)));

    const double radius = 6378137.0, pi = std::acos(-1.0);
    const double x = radius * longitude * pi / 180.0;
    const double y = radius * std::log(std::tan(pi / 4.0 + latitude * pi / 360.0));
    std::printf("%.6f %.6f (expected %.6f %.6f)\n", projected.x(), projected.y(), x, y);
    return std::fabs(projected.x() - x) < 1e-6 && std::fabs(projected.y() - y) < 1e-6 ? 0 : 1;
}
