/*
 * Checks the transverse Mercator series against GeographicLib and its inverse against its forward
 * direction. The functions take radians and work in metres on the unscaled projection without a
 * false origin, so the scale of 0.9996 and the UTM offsets are applied here, just for the
 * comparison. The unscaled x and y go back into tm_inverse as they came.
 */
#include "map_renderer/grids/transverse_mercator_series.h"

#include <GeographicLib/TransverseMercator.hpp>
#include <GeographicLib/UTMUPS.hpp>
#include <gtest/gtest.h>

#include <cmath>
#include <random>

namespace transverse_mercator_series_test {

using namespace Vexa_runtimecore;

constexpr double degree = M_PI / 180;

TEST(transverse_mercator_series, origin_and_meridian_arc)
{
    // Nonzero at first, so the zeros below must have been written by the call.
    double x = 1;
    double y = 1;
    Map_renderer::tm_forward(0, 9 * degree, 9 * degree, x, y);
    EXPECT_EQ(x, 0);
    EXPECT_EQ(y, 0);
    EXPECT_NEAR(Map_renderer::tm_meridian_arc(M_PI / 2), 10001965, 1);
    // The footpoint latitude undoes the meridian arc.
    EXPECT_NEAR(Map_renderer::tm_footpoint_latitude(Map_renderer::tm_meridian_arc(0.7)), 0.7, 1e-12);
}

// Scaled by 0.9996 with the UTM false origin, the series gives GeographicLib's
// UTM coordinates to a centimetre within 3° of the central meridian, and the
// inverse brings the point back to a millimetre.
TEST(transverse_mercator_series, matches_geographiclib_utm_and_inverts)
{
    std::mt19937 random(9996);
    std::uniform_real_distribution<double> latitude(-84, 84);
    std::uniform_real_distribution<double> offset(-3, 3);
    std::uniform_int_distribution<int> zone_of(1, 60);
    for (int i = 0; i < 5000; ++i) {
        const int zone = zone_of(random);
        const double lat = latitude(random);
        // The zone's central meridian: zone 31 gives 3°, zone 1 gives -177°.
        const double lon0 = zone * 6 - 183;
        const double lon = lon0 + offset(random);
        double x = 0;
        double y = 0;
        Map_renderer::tm_forward(lat * degree, lon * degree, lon0 * degree, x, y);
        // UTM proper ends at 80°S; beyond it the same scaled projection.
        double easting = 0;
        double northing = 0;
        if (lat >= -80) {
            int zone_used = 0;
            bool north = false;
            // The zone is forced. Left to choose, the library could pick a neighbour for a point
            // on the zone's edge or in the irregular zones around Norway and Svalbard.
            GeographicLib::UTMUPS::Forward(lat, lon, zone_used, north, easting, northing, zone);
        } else {
            // This projection includes the 0.9996 but no false origin. Latitudes here are below
            // -80, so the southern northing offset always applies.
            GeographicLib::TransverseMercator::UTM().Forward(lon0, lat, lon, easting, northing);
            easting += 500000;
            northing += 10000000;
        }
        EXPECT_NEAR(x * 0.9996 + 500000, easting, 0.01) << lat << ' ' << lon;
        EXPECT_NEAR(y * 0.9996 + (lat < 0 ? 10000000 : 0), northing, 0.01) << lat << ' ' << lon;

        double phi = 0;
        double lambda = 0;
        Map_renderer::tm_inverse(x, y, lon0 * degree, phi, lambda);
        // Turns radians into metres with a rounded earth radius, near enough for a millimetre
        // bound. The longitude error shrinks with the cosine of the latitude.
        const double north_error = (phi - lat * degree) * 6.4e6;
        const double east_error = (lambda - lon * degree) * 6.4e6 * std::cos(lat * degree);
        EXPECT_LT(std::hypot(north_error, east_error), 1e-3) << lat << ' ' << lon;
    }
}

} // namespace transverse_mercator_series_test
