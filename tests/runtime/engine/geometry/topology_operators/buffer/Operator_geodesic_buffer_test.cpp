/*
 * Checks the geodesic buffer operator on WGS84 by measuring its polygons with GeographicLib
 * instead of comparing coordinates. Points go in through a counting cursor, the operator wraps
 * that cursor in one of its own, and polygons come out as next() is called. The call counter on
 * the input shows when the operator reads: not during execute, and only as results are asked for.
 * The distances have a tolerance of one or two percent, because a polygon only approximates the
 * geodesic circle.
 */
#include "geometry/geodetic/geodetic_test_support.h"

#include "geometry/base/Geometry_type.h"
#include "geometry/model/Point.h"
#include "geometry/spatial_reference/Spatial_reference.h"
#include "geometry/topology_operators/buffer/Operator_geodesic_buffer.h"

#include <GeographicLib/Geodesic.hpp>

#include <cmath>

namespace Operator_geodesic_buffer_test {

using namespace Vexa_runtimecore::Geometry;
using namespace geodetic_test;

// The largest and smallest geodesic distance of the polygon's vertices from
// the point.
std::pair<double, double> radius_range(const Geometry& polygon, const Point_2D& center)
{
    // Inverse takes latitude before longitude, so y is passed before x. A polygon without vertices
    // would give { INFINITY, 0 }, which fails the checks made on the range.
    const GeographicLib::Geodesic geodesic(wgs84_a, wgs84_f);
    const auto& ring = static_cast<const Polygon&>(polygon);
    double low = INFINITY, high = 0;
    for (int i = 0; i < ring.get_point_count(); ++i) {
        double s = 0;
        geodesic.Inverse(center.y, center.x, ring.get_xy(i).y, ring.get_xy(i).x, s);
        low = std::min(low, s);
        high = std::max(high, s);
    }
    return { low, high };
}

TEST(Operator_geodesic_buffer, distances_are_taken_in_turn_with_the_input_ids)
{
    auto wgs84 = Spatial_reference::create(4326);
    std::vector<std::shared_ptr<Geometry>> points;
    for (int i = 0; i < 3; ++i)
        points.push_back(std::make_shared<Point>(i * 10.0, 45.0));
    auto input = std::make_shared<Counting_cursor>(points);
    const auto cursor
        = Operator_geodesic_buffer::local()->execute(input, wgs84, 0, { 1000.0, 5000.0 }, 0.0, true, false, nullptr);
    // execute only sets up the cursor; no input has been read yet.
    EXPECT_EQ(input->calls, 0);
    // Two distances serve three points: the first takes 1000, the second 5000, and the third
    // reuses the last one, 5000.
    const double expected[] = { 1000, 5000, 5000 };
    for (int i = 0; i < 3; ++i) {
        const auto polygon = cursor->next();
        ASSERT_TRUE(polygon);
        EXPECT_EQ(polygon->get_type(), Geometry_type::Polygon);
        EXPECT_EQ(cursor->get_geometry_id(), 10 + i);
        const auto range = radius_range(*polygon, Point_2D(i * 10.0, 45.0));
        EXPECT_NEAR(range.second, expected[i], expected[i] * 0.01) << i;
        // The nearest vertex is checked as well as the farthest, so a lopsided polygon with one
        // vertex at the right distance would not pass.
        EXPECT_GT(range.first, expected[i] * 0.98) << i;
    }
    EXPECT_EQ(cursor->next(), nullptr);
    EXPECT_EQ(cursor->next(), nullptr);
    // Three calls returned points and two more came from asking past the end, so this cursor
    // passes calls after the end on to its input.
    EXPECT_EQ(input->calls, 5);
}

TEST(Operator_geodesic_buffer, merge_gives_one_polygon_and_the_single_form_buffers_one_geometry)
{
    auto wgs84 = Spatial_reference::create(4326);
    // On the equator 0.01 degrees is about 1.1 km, far less than the two radii of 2 km together,
    // so the discs must merge into one ring.
    auto input = std::make_shared<Counting_cursor>(
        std::vector<std::shared_ptr<Geometry>> { std::make_shared<Point>(0, 0), std::make_shared<Point>(0.01, 0) });
    const auto merged
        = Operator_geodesic_buffer::local()->execute(input, wgs84, 0, { 2000.0 }, 0.0, false, true, nullptr);
    const auto one = merged->next();
    ASSERT_TRUE(one);
    EXPECT_EQ(static_cast<const Polygon&>(*one).get_path_count(), 1) << "the two discs overlap";
    EXPECT_EQ(merged->next(), nullptr);

    const auto single = Operator_geodesic_buffer::local()->execute(
        std::make_shared<Point>(5, 5), wgs84, 0, 3000.0, 0.0, false, nullptr);
    EXPECT_NEAR(radius_range(*single, Point_2D(5, 5)).second, 3000, 30);
}

TEST(Operator_geodesic_buffer, refuses_a_missing_reference_and_an_empty_distance_list_before_reading)
{
    auto op = Operator_geodesic_buffer::local();
    auto input
        = std::make_shared<Counting_cursor>(std::vector<std::shared_ptr<Geometry>> { std::make_shared<Point>() });
    // The lambdas never call next(), so the error has to come from execute itself. The input
    // cursor is shared by the three attempts, and its count must still be zero after them.
    expect_engine_error(
        [&] { op->execute(input, nullptr, 0, { 1.0 }, 0, false, false, nullptr); }, invalid_argument, "");
    expect_engine_error(
        [&] { op->execute(input, Spatial_reference::create_local(), 0, { 1.0 }, 0, false, true, nullptr); },
        invalid_argument, "");
    expect_engine_error([&] { op->execute(input, Spatial_reference::create(4326), 0, {}, 0, false, false, nullptr); },
        invalid_argument, "");
    EXPECT_EQ(input->calls, 0);
}

} // namespace Operator_geodesic_buffer_test
