/*
 * Tests the search for the point where a curve between two positions meets a meridian, and the
 * insertion of that point as a vertex into lines and rings. The latitudes are checked against an
 * oracle that bisects along GeographicLib's own geodesic or rhumb line. Angles are radians in
 * longitude_between and geodetic_curve_meridian_crossing, but insert_meridian_crossings takes the
 * meridian in the units of the spatial reference, degrees for 4326 and metres for 3857. Curve 0 is
 * the geodesic and 1 the rhumb line.
 */
#include "geometry/projecting/helpers/meridian_crossings.h"

#include "common/errors/Exception.h"
#include "geometry/base/vertex_semantics.h"
#include "geometry/multi_vertex/Polygon.h"
#include "geometry/multi_vertex/Polyline.h"
#include "geometry/spatial_reference/Spatial_reference.h"

#include <GeographicLib/Geodesic.hpp>
#include <GeographicLib/GeodesicLine.hpp>
#include <GeographicLib/Rhumb.hpp>
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace meridian_crossings_test {

using namespace Vexa_runtimecore;
using namespace Vexa_runtimecore::Geometry;

constexpr double pi = 3.141592653589793;
constexpr double degree = pi / 180.0;
constexpr double wgs84_a = 6378137.0;
constexpr double wgs84_f = 1.0 / 298.257223563;
const double wgs84_e2 = (2.0 - wgs84_f) * wgs84_f;

// GeographicLib's latitude where the geodesic (or rhumb line) from point 1
// towards point 2 reaches the meridian, by bisection on the distance, in
// degrees.
template <typename Line>
double bisect(const Line& line, double total, double lon1, double lon2, double meridian)
{
    double lo = 0, hi = total;
    double lat = 0, lon = 0;
    // 200 halvings shrink the interval to the resolution of a double, so no tolerance is needed to
    // stop.
    for (int i = 0; i < 200; ++i) {
        double mid = 0.5 * (lo + hi);
        line.Position(mid, lat, lon);
        // The product is positive while the meridian is still ahead in the direction of travel.
        // From 170 to 190 with meridian 180: at 175 it is 5 * 20, so lo moves; at 185 the library
        // reports -175, remainder(355, 360) is -5, and hi moves. The ends must be less than half a
        // turn apart for the signs to hold.
        if (std::remainder(meridian - lon, 360.0) * std::remainder(lon2 - lon1, 360.0) > 0)
            lo = mid;
        else
            hi = mid;
    }
    return lat;
}

// Takes and returns degrees. The rhumb branch first solves for distance and azimuth and builds its
// line from them, whereas InverseLine returns a line that knows its own length; both end in
// bisect.
double oracle_crossing(bool rhumb, double lon1, double lat1, double lon2, double lat2, double meridian)
{
    if (rhumb) {
        const GeographicLib::Rhumb& rhumb_lines = GeographicLib::Rhumb::WGS84();
        double s12 = 0, azi = 0;
        rhumb_lines.Inverse(lat1, lon1, lat2, lon2, s12, azi);
        return bisect(rhumb_lines.Line(lat1, lon1, azi), s12, lon1, lon2, meridian);
    }
    GeographicLib::GeodesicLine line = GeographicLib::Geodesic::WGS84().InverseLine(lat1, lon1, lat2, lon2);
    return bisect(line, line.Distance(), lon1, lon2, meridian);
}

std::shared_ptr<Polyline> segment(double x1, double y1, double x2, double y2)
{
    auto line = std::make_shared<Polyline>();
    line->start_path(x1, y1);
    line->line_to(x2, y2);
    return line;
}

TEST(Meridian_crossings, longitude_between_takes_the_short_arc)
{
    struct Case
    {
        double lon1, lon2, lon;
        bool expected;
    };
    // -170 and 170 have 180 between them but not 0, because the arc of 20 degrees counts and not
    // the one of 340. Both ends count as between, equal ends contain just their own meridian, and
    // 720 + 170 is treated as 170.
    const Case cases[] = {
        { 170, -170, 180, true },
        { -170, 170, 0, false },
        { -170, 170, 180, true },
        { 10, 20, 10, true },
        { 10, 20, 20, true },
        { 10, 20, 21, false },
        { 20, 10, 15, true },
        { 0, 0, 0, true },
        { 0, 0, 1, false },
        { 720.0 + 170, 190, 180, true },
    };
    for (const Case& c : cases)
        EXPECT_EQ(longitude_between(c.lon1 * degree, c.lon2 * degree, c.lon * degree), c.expected)
            << c.lon1 << " " << c.lon2 << " " << c.lon;
}

// The range is half open, min included and max not. For 35 in [0, 10) the result is 35 - 3 * 10 =
// 5, and for -190 in [-180, 180) it is -190 + 360 = 170.
TEST(Meridian_crossings, wrap_x_into_range_sends_max_and_max_plus_width_to_min)
{
    EXPECT_EQ(wrap_x_into_range(-180, 180, 180), -180);
    EXPECT_EQ(wrap_x_into_range(-180, 180, 540), -180);
    EXPECT_EQ(wrap_x_into_range(-180, 180, -180), -180);
    EXPECT_EQ(wrap_x_into_range(-180, 180, 190), -170);
    EXPECT_EQ(wrap_x_into_range(-180, 180, -190), 170);
    EXPECT_EQ(wrap_x_into_range(0, 10, 35), 5);
}

TEST(Meridian_crossings, curve_crossings_match_geographiclib)
{
    struct Case
    {
        double lon1, lat1, lon2, lat2, meridian;
    };
    // From 100 to 150 along 45 degrees north the rhumb line stays at 45 while the geodesic bulges
    // poleward, so that case would expose the two curve types being swapped. The second case runs
    // westward, with its meridian given as -180.
    const Case cases[] = {
        { 170, 10, 190, 20, 180 },
        { -170, 20, -190, 10, -180 },
        { -10, -40, 30, 60, 0 },
        { 179.5, -70, 180.5, 80, 180 },
        { 100, 45, 150, 45, 120 },
    };
    for (bool rhumb : { false, true }) {
        for (const Case& c : cases) {
            const double lat = geodetic_curve_meridian_crossing(rhumb ? 1 : 0, wgs84_a, wgs84_e2, c.lon1 * degree,
                c.lat1 * degree, c.lon2 * degree, c.lat2 * degree, c.meridian * degree);
            EXPECT_NEAR(lat / degree, oracle_crossing(rhumb, c.lon1, c.lat1, c.lon2, c.lat2, c.meridian), 1e-8)
                << (rhumb ? "rhumb " : "geodesic ") << c.lon1 << " " << c.lat1 << " -> " << c.lon2 << " " << c.lat2;
        }
    }
}

TEST(Meridian_crossings, degenerate_and_non_crossing_curves)
{
    const double m = 180 * degree;
    // Identical points on the meridian: the first latitude at once.
    EXPECT_EQ(geodetic_curve_meridian_crossing(0, wgs84_a, wgs84_e2, m, 0.3, m, 0.3, m), 0.3);
    // Identical points off it, a meridian outside the segment, half a turn
    // or more between the ends: no crossing.
    EXPECT_TRUE(std::isnan(geodetic_curve_meridian_crossing(0, wgs84_a, wgs84_e2, 1.0, 0.3, 1.0, 0.3, m)));
    EXPECT_TRUE(std::isnan(geodetic_curve_meridian_crossing(0, wgs84_a, wgs84_e2, 0.1, 0.3, 0.2, 0.3, m)));
    EXPECT_TRUE(std::isnan(geodetic_curve_meridian_crossing(0, wgs84_a, wgs84_e2, -2.0, 0.0, 2.0, 0.0, 0.0)));
    EXPECT_TRUE(std::isnan(geodetic_curve_meridian_crossing(
        0, wgs84_a, wgs84_e2, std::numeric_limits<double>::quiet_NaN(), 0.0, 0.1, 0.0, 0.05)));
}

TEST(Meridian_crossings, a_segment_across_180_gets_a_vertex_on_the_curve)
{
    auto wgs84 = Spatial_reference::create(4326);
    for (int curve : { 0, 1 }) {
        auto input = segment(170, 10, 190, 20);
        input->add_attribute(Semantics::m);
        input->set_attribute(Semantics::m, 0, 0, 0.0);
        input->set_attribute(Semantics::m, 1, 0, 100.0);
        auto result = insert_meridian_crossings(input, wgs84, curve, 0.0, 180.0);
        const auto& line = static_cast<const Polyline&>(*result);
        ASSERT_EQ(line.get_point_count(), 3);
        // The vertex takes the meridian's own x, so it compares equal exactly; the latitude is
        // what the curve supplies.
        EXPECT_EQ(line.get_xy(1).x, 180.0);
        EXPECT_NEAR(line.get_xy(1).y, oracle_crossing(curve == 1, 170, 10, 190, 20, 180), 1e-8);
        // The other attributes follow the geodesic fraction, near the middle.
        const double m = line.get_attribute_as_dbl(Semantics::m, 1, 0);
        EXPECT_GT(m, 40.0);
        EXPECT_LT(m, 60.0);
    }
}

TEST(Meridian_crossings, wrapping_segments_and_ends_near_the_meridian_are_left_alone)
{
    auto wgs84 = Spatial_reference::create(4326);
    const std::shared_ptr<Polyline> unchanged[] = {
        segment(170, 10, -170, 20), // 340 degrees apart: the segment wraps
        segment(170, 10, 180, 20), // an end on the meridian
        segment(179.9999999999, 10, 190, 20), // an end within the tolerance
        segment(10, 10, 20, 20),
    };
    for (const auto& line : unchanged) {
        auto result = insert_meridian_crossings(line, wgs84, 0, 0.0, 180.0);
        EXPECT_EQ(static_cast<const Polyline&>(*result).get_point_count(), 2) << line->get_xy(0).x;
    }
}

TEST(Meridian_crossings, every_crossing_ring_edge_is_split_in_a_projected_system)
{
    auto mercator = Spatial_reference::create(3857);
    // Half the width of the Web Mercator world, pi * 6378137 m, which is the x of the 180 degree
    // meridian.
    const double w = 20037508.342789244;
    auto ring = std::make_shared<Polygon>();
    ring->start_path(w - 100000, 1000000);
    ring->line_to(w + 100000, 1000000);
    ring->line_to(w + 100000, -1000000);
    ring->line_to(w - 100000, -1000000);
    auto result = insert_meridian_crossings(ring, mercator, 0, 0.0, w);
    const auto& polygon = static_cast<const Polygon&>(*result);
    // The left edge is implied by closing the ring. The top and bottom edges cross x = w and gain
    // a vertex, the vertical ones do not: 4 + 2 = 6.
    ASSERT_EQ(polygon.get_point_count(), 6);
    int on_meridian = 0;
    for (int i = 0; i < polygon.get_point_count(); ++i) {
        if (polygon.get_xy(i).x == w) {
            ++on_meridian;
            // A geodesic bulges poleward of the straight Mercator segment.
            EXPECT_GT(std::fabs(polygon.get_xy(i).y), 1000000.0);
        }
    }
    EXPECT_EQ(on_meridian, 2);
}

TEST(Meridian_crossings, a_reference_that_cannot_pan_is_an_invalid_call)
{
    // A UTM zone does not wrap round in x, so the call ends in an exception with code 16 and not
    // in an unchanged result.
    auto utm = Spatial_reference::create(32633);
    try {
        insert_meridian_crossings(segment(0, 0, 1, 1), utm, 0, 0.0, 0.0);
        FAIL() << "no exception";
    } catch (const Common::Exception& e) {
        EXPECT_EQ(e.code(), 16);
    }
}

} // namespace meridian_crossings_test
