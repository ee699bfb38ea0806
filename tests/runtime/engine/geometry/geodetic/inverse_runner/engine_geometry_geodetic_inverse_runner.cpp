// Runs the geodesic inverse cases of a C++ source of the geodesy peer's test
// suite (its "testcases" table) through geodetic_two_point_distance and the
// geodetic distance operator on WGS 84 degrees (4326). Usage:
//   engine_geometry_geodetic_inverse_runner <file>
// Prints each failing case and "N passed, M failed"; exits 1 when a case
// failed, 2 when the file holds no table.

#include "geometry/geodetic/distance/Operator_geodetic_distance.h"
#include "geometry/geodetic/ellipse_and_sector/geodetic_two_point_distance.h"
#include "geometry/model/Point.h"
#include "geometry/spatial_reference/Spatial_reference.h"
#include "support/geographiclib_testcase_runner.h"

#include <cmath>
#include <vector>

using namespace Vexa_runtimecore::Geometry;

namespace {

constexpr double degree = 3.14159265358979323846 / 180.0;
constexpr double distance_tolerance = 1e-4; // metres
constexpr double azimuth_tolerance = 1e-8; // degrees

double angle_difference(double a, double b)
{
    return std::fabs(std::remainder(a - b, 360.0));
}

} // namespace

int main(int argc, char** argv)
{
    const auto wgs84 = Spatial_reference::create(4326);
    const auto distance_operator = Operator_geodetic_distance::local();
    return run_geographiclib_testcases(argc, argv, [&](const double* c) {
        const double lat1 = c[0], lon1 = c[1], azi1 = c[2], lat2 = c[3], lon2 = c[4], azi2 = c[5], s12 = c[6];
        double az12 = 0.0;
        double az21 = 0.0;
        const double two_point = geodetic_two_point_distance(wgs84, { lon1, lat1 }, { lon2, lat2 }, 0, &az12, &az21);
        const double between_points
            = distance_operator->execute(Point(lon1, lat1), Point(lon2, lat2), wgs84, 0, nullptr);
        return std::vector<Geographiclib_testcase_check> {
            { "two-point distance (m)", std::fabs(two_point - s12), distance_tolerance },
            { "azimuth 1 (deg)", angle_difference(az12 / degree, azi1), azimuth_tolerance },
            { "back azimuth 2 (deg)", angle_difference(az21 / degree, azi2 + 180.0), azimuth_tolerance },
            { "operator distance (m)", std::fabs(between_points - s12), distance_tolerance },
        };
    });
}
