// Runs the geodesic cases of a C++ source of the geodesy peer's test suite
// (its "testcases" table: lat1, lon1, azi1, lat2, lon2, azi2, s12 and five
// quantities this engine does not compute, in degrees and metres) through
// geodesic_inverse and geodesic_direct on WGS 84. Usage:
//   engine_projection_geodesic_runner <file>
// Prints each failing case and "N passed, M failed"; exits 1 when a case
// failed, 2 when the file holds no table.

#include "projection/curves/geodesic.h"
#include "projection/math/pe_angles.h"
#include "projection/math/pe_closeness.h"
#include "support/geographiclib_testcase_runner.h"

#include <cmath>
#include <vector>

namespace {

using Vexa_runtimecore::Geometry::geodesic_direct;
using Vexa_runtimecore::Geometry::geodesic_inverse;

constexpr double wgs84_a = 6378137.0;
constexpr double wgs84_f = 1.0 / 298.257223563;
constexpr double wgs84_e2 = (2.0 - wgs84_f) * wgs84_f;
constexpr double degree = PE_PI / 180.0;
constexpr double distance_tolerance = 1e-4; // metres
constexpr double azimuth_tolerance = 1e-8; // degrees
constexpr double position_tolerance = 3e-9; // degrees

double angle_difference(double a, double b)
{
    return std::fabs(pe_normalize_angle((a - b) * degree)) / degree;
}

} // namespace

int main(int argc, char** argv)
{
    return run_geographiclib_testcases(argc, argv, [](const double* c) {
        const double lat1 = c[0], lon1 = c[1], azi1 = c[2], lat2 = c[3], lon2 = c[4], azi2 = c[5], s12 = c[6];
        double distance = 0.0;
        double az12 = 0.0;
        double az21 = 0.0;
        geodesic_inverse(
            wgs84_a, wgs84_e2, lon1 * degree, lat1 * degree, lon2 * degree, lat2 * degree, &distance, &az12, &az21);
        double lon_end = 0.0;
        double lat_end = 0.0;
        geodesic_direct(wgs84_a, wgs84_e2, lon1 * degree, lat1 * degree, s12, azi1 * degree, &lon_end, &lat_end);
        return std::vector<Geographiclib_testcase_check> {
            { "distance (m)", std::fabs(distance - s12), distance_tolerance },
            { "azimuth 1 (deg)", angle_difference(az12 / degree, azi1), azimuth_tolerance },
            { "back azimuth 2 (deg)", angle_difference(az21 / degree, azi2 + 180.0), azimuth_tolerance },
            { "direct longitude (deg)", angle_difference(lon_end / degree, lon2), position_tolerance },
            { "direct latitude (deg)", std::fabs(lat_end / degree - lat2), position_tolerance },
        };
    });
}
