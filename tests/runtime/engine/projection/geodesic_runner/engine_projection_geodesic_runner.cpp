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
#include "support/geographiclib_testcases.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace {

using Vexa_runtimecore::Geometry::geodesic_direct;
using Vexa_runtimecore::Geometry::geodesic_inverse;

constexpr int columns = geographiclib_testcase_columns;
constexpr double wgs84_a = 6378137.0;
constexpr double wgs84_f = 1.0 / 298.257223563;
constexpr double degree = PE_PI / 180.0;
constexpr double distance_tolerance = 1e-4; // metres
constexpr double azimuth_tolerance = 1e-8;  // degrees
constexpr double position_tolerance = 3e-9; // degrees

double angle_difference(double a, double b)
{
    return std::fabs(pe_normalize_angle((a - b) * degree)) / degree;
}

} // namespace

int main(int argc, char** argv)
{
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s <file>\n", argv[0]);
        return 2;
    }
    std::ifstream file(argv[1]);
    std::stringstream text;
    text << file.rdbuf();
    const std::vector<double> numbers = geographiclib_testcase_numbers(text.str());
    if (numbers.empty() || numbers.size() % columns != 0) {
        std::fprintf(stderr, "%s: no table of %d columns\n", argv[1], columns);
        return 2;
    }
    const double e2 = (2.0 - wgs84_f) * wgs84_f;
    int passed = 0;
    int failed = 0;
    for (std::size_t row = 0; row < numbers.size() / columns; ++row) {
        const double* c = &numbers[row * columns];
        const double lat1 = c[0], lon1 = c[1], azi1 = c[2], lat2 = c[3], lon2 = c[4], azi2 = c[5], s12 = c[6];
        double distance = 0.0;
        double az12 = 0.0;
        double az21 = 0.0;
        geodesic_inverse(wgs84_a, e2, lon1 * degree, lat1 * degree, lon2 * degree, lat2 * degree, &distance, &az12, &az21);
        double lon_end = 0.0;
        double lat_end = 0.0;
        geodesic_direct(wgs84_a, e2, lon1 * degree, lat1 * degree, s12, azi1 * degree, &lon_end, &lat_end);
        const double errors[] = { std::fabs(distance - s12), angle_difference(az12 / degree, azi1),
            angle_difference(az21 / degree, azi2 + 180.0), angle_difference(lon_end / degree, lon2),
            std::fabs(lat_end / degree - lat2) };
        const double tolerances[] = { distance_tolerance, azimuth_tolerance, azimuth_tolerance, position_tolerance,
            position_tolerance };
        const char* names[] = { "distance (m)", "azimuth 1 (deg)", "back azimuth 2 (deg)", "direct longitude (deg)",
            "direct latitude (deg)" };
        bool ok = true;
        for (int i = 0; i < 5; ++i) {
            if (!(errors[i] <= tolerances[i])) {
                std::printf("case %zu: %s off by %.3g (tolerance %.3g)\n", row, names[i], errors[i], tolerances[i]);
                ok = false;
            }
        }
        ok ? ++passed : ++failed;
    }
    std::printf("%d passed, %d failed\n", passed, failed);
    return failed == 0 ? 0 : 1;
}
