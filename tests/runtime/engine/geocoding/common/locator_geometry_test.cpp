/*
 * Checks how a locator measures shapes, places points and houses along them, projects its output
 * and finds the nearest location. Expected results are worked out by hand or come from a second,
 * slower computation in this file: length_by_formula and place_by_formula redo the placement over
 * plain vertex lists, and nearest_by_walk tries each house of a range in turn. Both sides of a
 * comparison are fed from the same vertex lists, which line_of turns into a polyline. The random
 * rounds use fixed seeds, so a failing round number can be run again.
 */
#include "geocoding/common/Distance_unit.h"
#include "geocoding/common/Output_projection.h"
#include "geocoding/common/nearest_location.h"
#include "geocoding/common/shape_placement.h"
#include "geocoding/common/unit_facts.h"

#include "geometry/model/Point.h"
#include "geometry/multi_vertex/Polygon.h"
#include "geometry/multi_vertex/Polyline.h"
#include "geometry/spatial_reference/Spatial_reference.h"
#include "geometry/spatial_reference/make_wgs84_spatial_reference.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <random>
#include <stdexcept>
#include <vector>

namespace Vexa_runtimecore::Geocoding {
namespace locator_geometry_test {

using Geometry::Point_2D;

// Each inner list becomes a path of its own, so two parts are not joined by a segment. A part
// needs at least one vertex, because front() on an empty vector is undefined.
std::shared_ptr<Geometry::Polyline> line_of(const std::vector<std::vector<Point_2D>>& parts)
{
    auto line = std::make_shared<Geometry::Polyline>();
    for (const auto& part : parts) {
        line->start_path(part.front().x, part.front().y);
        for (std::size_t i = 1; i < part.size(); ++i)
            line->line_to(part[i].x, part[i].y);
    }
    return line;
}

TEST(Locator_geometry, output_projection_is_a_no_op_for_one_reference_and_projects_between_two)
{
    std::shared_ptr<Geometry::Spatial_reference> wgs84;
    Geometry::make_wgs84_spatial_reference(wgs84);
    ASSERT_NE(wgs84, nullptr);
    EXPECT_EQ(wgs84->get_wkid(), 4326);
    EXPECT_EQ(wgs84->get_coordinate_system_type(), 1);

    std::shared_ptr<Geometry::Geometry> point = std::make_shared<Geometry::Point>(10.0, 20.0);
    Output_projection projection;
    projection.set_spatial_references(Geometry::Spatial_reference::create(4326), wgs84);
    EXPECT_FALSE(projection.is_projecting());
    // This compares pointers, so the projection that has nothing to do must hand back the very
    // same object and not an equal copy.
    EXPECT_EQ(projection.project(point, Output_projection::Direction::forward), point);
    projection.set_spatial_references(nullptr, wgs84);
    EXPECT_FALSE(projection.is_projecting());
    // The inner catch checks the message and throws again; without the second throw EXPECT_THROW
    // would see no exception. A null geometry is refused even though nothing would be projected
    // here.
    EXPECT_THROW(
        try { projection.project(nullptr, Output_projection::Direction::forward); } catch (
            const std::invalid_argument& e) {
            EXPECT_STREQ(e.what(), "geometry");
            throw;
        },
        std::invalid_argument);

    // Forward runs from the second reference to the first: the point in degrees comes out in the
    // metres of 3857, and inverse brings it back.
    projection.set_spatial_references(Geometry::Spatial_reference::create(3857), wgs84);
    ASSERT_TRUE(projection.is_projecting());
    const auto mercator = projection.project(point, Output_projection::Direction::forward);
    const auto& projected = static_cast<const Geometry::Point&>(*mercator);
    // Web Mercator's x is the earth radius times the longitude in radians, so 10 degrees give
    // about 1113194.908 m.
    EXPECT_NEAR(projected.get_x(), 6378137.0 * 10 * M_PI / 180, 1e-3);
    const auto back = projection.project(mercator, Output_projection::Direction::inverse);
    EXPECT_NEAR(static_cast<const Geometry::Point&>(*back).get_y(), 20.0, 1e-9);
}

TEST(Locator_geometry, unit_facts_and_meters_per_unit)
{
    // Without a reference the data count as geographic: the factor is pi / 180, the radians in one
    // degree, while kind 0 still tells this case from a real geographic reference.
    const Unit_facts none = get_unit_facts(nullptr);
    EXPECT_EQ(none.kind, 0);
    EXPECT_EQ(none.unit_factor, 0.017453292519943295);
    EXPECT_TRUE(none.geographic);
    const auto wgs84 = Geometry::Spatial_reference::create(4326);
    const Unit_facts geographic = get_unit_facts(wgs84.get());
    EXPECT_EQ(geographic.kind, 1);
    EXPECT_NEAR(geographic.unit_factor, 0.0174532925199433, 1e-16);
    EXPECT_TRUE(geographic.geographic);
    const auto mercator = Geometry::Spatial_reference::create(3857);
    const Unit_facts projected = get_unit_facts(mercator.get());
    EXPECT_EQ(projected.kind, 2);
    EXPECT_EQ(projected.unit_factor, 1.0);
    EXPECT_FALSE(projected.geographic);

    // The US survey inch, 1200/3937 m divided by 12, which is slightly longer than the
    // international 0.0254 m.
    const double inch = 0.025400050800101603;
    // Each expected value is for a distance of 2, so a conversion that ignored its distance would
    // fail. Code 3, for example, gives 2 * 12 * 0.0254000508 = 0.6096012 m. Codes 13 and 255 leave
    // the distance unchanged, as 0 and 9 do.
    const std::vector<std::pair<std::uint8_t, double>> meters
        = { { 0, 2.0 }, { 1, 2 * inch }, { 2, 2 * inch / 72 }, { 3, 2 * 12 * inch }, { 4, 2 * 36 * inch },
              { 5, 2 * 63360 * inch }, { 6, 2 * 72963.24 * inch }, { 7, 0.002 }, { 8, 0.02 }, { 9, 2.0 },
              { 10, 2000.0 }, { 11, 2 * 111194.87222222223 }, { 12, 0.2 }, { 13, 2.0 }, { 255, 2.0 } };
    for (const auto& [unit, expected] : meters)
        EXPECT_DOUBLE_EQ(distance_to_meters(2, unit), expected) << int(unit);
    // The survey nautical mile, 1.27 m longer than the international one.
    EXPECT_NEAR(distance_to_meters(1, 6), 1853.27, 0.001);
}

TEST(Locator_geometry, point_along_a_line_with_side_and_end_offsets)
{
    // The line runs 10 units along x, so a fraction f without offsets lands on x = 10 * f and a
    // side offset shows up in y alone.
    const auto line = line_of({ { { 0, 0 }, { 10, 0 } } });
    struct Case
    {
        double fraction;
        Shape_offsets offsets;
        Point_2D expected;
    };
    // A positive side lies to the left of the line's direction: going towards +x, side 1 gives y =
    // 1. An end offset of 2 moves fraction 0 to x = 2. Given as a fraction, 0.1 means 0.1 * 10 = 1
    // unit, so fraction 1 stops at x = 9. A fraction of 2 is held at the line's end.
    const std::vector<Case> cases = {
        { 0.5, { 1, 0, false, false }, { 5, 1 } },
        { 0.5, { -1, 0, false, false }, { 5, -1 } },
        // An end offset of 6 leaves no usable stretch: always the middle.
        { 0.0, { 0, 6, false, false }, { 5, 0 } },
        { 0.3, { 0, 6, false, false }, { 5, 0 } },
        { 1.0, { 0, 6, false, false }, { 5, 0 } },
        { 0.0, { 0, 2, false, false }, { 2, 0 } },
        { 1.0, { 0, 0.1, true, false }, { 9, 0 } },
        { 2.0, { 0, 0, false, false }, { 10, 0 } },
    };
    for (const Case& c : cases) {
        const auto point = point_along_shape(*line, c.fraction, c.offsets);
        ASSERT_NE(point, nullptr);
        EXPECT_NEAR(point->get_x(), c.expected.x, 1e-12) << c.fraction;
        EXPECT_NEAR(point->get_y(), c.expected.y, 1e-12) << c.fraction;
    }
    // A point has no length to walk, so it is returned whatever the fraction. A polyline without
    // vertices gives null, which callers have to check before they use the result.
    const Geometry::Point single(3, 4);
    EXPECT_EQ(point_along_shape(single, 0.7, {})->get_xy(), (Point_2D { 3, 4 }));
    EXPECT_EQ(point_along_shape(Geometry::Polyline(), 0.5, {}), nullptr);
    // A fraction that is not a number lands on the line's end, not outside it.
    const auto nan_point = point_along_shape(*line, std::nan(""), {});
    EXPECT_EQ(nan_point->get_x(), 10);
}

// The formulas of the placement, written out again over plain vertex lists.
double length_by_formula(const std::vector<std::vector<Point_2D>>& parts, double s)
{
    // The factor s shrinks only the x differences, as a degree of longitude shrinks with latitude;
    // 1 leaves the plane as it is. The inner index starts at 1 in each part, so the gap between
    // two parts adds nothing.
    double length = 0;
    for (const auto& part : parts)
        for (std::size_t i = 1; i < part.size(); ++i)
            length += std::hypot(s * (part[i].x - part[i - 1].x), part[i].y - part[i - 1].y);
    return length;
}

Point_2D place_by_formula(const std::vector<std::vector<Point_2D>>& parts, double f, double side, double s)
{
    const double length = length_by_formula(parts, s);
    // Fractions above 1 stop at the line's end. Both functions add the same segment lengths in the
    // same order, so the last segment with a length reaches the target even at fraction 1, in
    // spite of rounding.
    const double target = std::min(length * f, length);
    double walked = 0;
    for (const auto& part : parts)
        for (std::size_t i = 1; i < part.size(); ++i) {
            const double dx = part[i].x - part[i - 1].x;
            const double dy = part[i].y - part[i - 1].y;
            const double k = std::hypot(s * dx, dy);
            walked += k;
            // Segments of zero length are passed over, since k divides below. The first other
            // segment whose end reaches the target holds the point.
            if (k == 0 || walked < target)
                continue;
            // The share of the segment to go back from its end. For a segment from (0, 0) to (10,
            // 0) and target 4, walked is 10, t is 0.6 and x becomes 10 - 6 = 4.
            const double t = (walked - target) / k;
            // The side offset is perpendicular in the scaled plane, where the segment is (s * dx,
            // dy) and its left normal (-dy, s * dx) / k. Going back to unscaled coordinates
            // divides the x part by s, which leaves y with the factor s.
            return { part[i].x - t * dx - dy * side / k / s, part[i].y - t * dy + dx * side / k * s };
        }
    // Reached only when the line has no segment with a length.
    return {};
}

TEST(Locator_geometry, length_and_placement_agree_with_the_formulas_on_random_lines)
{
    std::mt19937 random(182);
    std::uniform_real_distribution<double> coordinate(-60, 60);
    std::uniform_real_distribution<double> unit(0, 1);
    for (int round = 0; round < 300; ++round) {
        // Rounds cycle through one, two and three parts, each with 2 to 7 vertices, so targets
        // also fall behind a gap between parts.
        std::vector<std::vector<Point_2D>> parts(1 + round % 3);
        for (auto& part : parts) {
            part.resize(2 + random() % 6);
            for (auto& vertex : part)
                vertex = { coordinate(random), coordinate(random) };
        }
        const auto line = line_of(parts);
        const bool geographic = round % 2 == 1;
        // The cosine of the mean latitude of the line's first and last vertex. Latitudes stay
        // within 60 degrees, so s is never below about 0.5 and the division by s in
        // place_by_formula is well behaved.
        const double s
            = geographic ? std::cos((parts.back().back().y + parts.front().front().y) / 2 * 0.017453292519943295) : 1.0;
        EXPECT_NEAR(shape_length(*line, s), length_by_formula(parts, s), 1e-9);
        const double f = unit(random);
        const double side = unit(random) - 0.5;
        const auto point = point_along_shape(*line, f, { side, 0, false, geographic });
        const Point_2D expected = place_by_formula(parts, f, side, s);
        EXPECT_NEAR(point->get_x(), expected.x, 1e-9) << round;
        EXPECT_NEAR(point->get_y(), expected.y, 1e-9) << round;
    }
    EXPECT_EQ(shape_length(Geometry::Point(1, 2), 1), 0);
}

// The geometry stores its vertices in blocks of 16384; a line this long has
// segments and a part that begin in one block and end in the next.
TEST(Locator_geometry, placement_reads_across_the_storage_blocks_of_a_long_line)
{
    // The first part takes vertices 0 to 16379 and the second the remaining 23620, so the second
    // part begins four vertices before the first block ends.
    std::vector<std::vector<Point_2D>> parts(2);
    // The largest k * k is 39999 squared, just under 1.6 billion, which fits a 32-bit int. The
    // remainder by 7 makes y vary, so segments differ in length and direction.
    for (int k = 0; k < 40000; ++k)
        parts[k < 16380 ? 0 : 1].push_back({ k * 0.5, double(k * k % 7) });
    const auto line = line_of(parts);
    const double length = length_by_formula(parts, 1);
    EXPECT_NEAR(shape_length(*line, 1), length, 1e-6);
    // Halfway along the segment from vertex v to v + 1 of the second part.
    const auto middle_of_segment = [&](std::size_t v) {
        // The whole first part counts as walked before the second part starts; the jump between
        // them does not.
        double walked = length_by_formula({ parts[0] }, 1);
        for (std::size_t i = 1; i <= v; ++i)
            walked += std::hypot(parts[1][i].x - parts[1][i - 1].x, parts[1][i].y - parts[1][i - 1].y);
        return walked + std::hypot(parts[1][v + 1].x - parts[1][v].x, parts[1][v + 1].y - parts[1][v].y) / 2;
    };
    // Vertices 16383 and 16384 are the second part's 3 and 4.
    for (const double target :
        { 100.0, middle_of_segment(2), middle_of_segment(3), middle_of_segment(4), middle_of_segment(20000), length }) {
        // The targets cover the first part, the segments just before, across and just after the
        // first block boundary, a segment in the third block (vertex 16380 + 20000 = 36380) and
        // the line's very end.
        const double f = target / length;
        const auto point = point_along_shape(*line, f, { 0.25, 0, false, false });
        const Point_2D expected = place_by_formula(parts, f, 0.25, 1);
        EXPECT_NEAR(point->get_x(), expected.x, 1e-6) << target;
        EXPECT_NEAR(point->get_y(), expected.y, 1e-6) << target;
    }
}

TEST(Locator_geometry, nearest_house_walks_by_the_parity_of_the_range)
{
    // 1 to 9 on a line of length 8 puts house h at x = h - 1; 1 to 10 on a
    // line of length 9 likewise, every number.
    const auto odd_line = line_of({ { { 0, 0 }, { 8, 0 } } });
    // The range 1 to 9 holds odd houses only, at x = 0, 2, 4, 6 and 8. For h = 2 the location is x
    // = 1.4, which is 0.6 from house 3 and 1.4 from house 1, so the next odd number wins. For h =
    // 3 it is x = 2.4, still closest to house 3.
    for (int h = 1; h <= 9; ++h) {
        const Nearest_house found = nearest_house_on_shape(1, 9, { h - 1.0 + 0.4, 0.3 }, *odd_line, {});
        EXPECT_EQ(found.house, h % 2 == 1 ? h : h + 1) << h;
    }
    const auto all_line = line_of({ { { 0, 0 }, { 9, 0 } } });
    // The ends differ in parity, so the step is 1. For h = 10 the location x = 9.2 lies past the
    // line, and the distance is still measured to the house at x = 9.
    for (int h = 1; h <= 10; ++h) {
        const Nearest_house found = nearest_house_on_shape(1, 10, { h - 1.0 + 0.2, -0.3 }, *all_line, {});
        EXPECT_EQ(found.house, h);
        EXPECT_DOUBLE_EQ(found.fraction, (h - 1) / 9.0);
        EXPECT_NEAR(found.distance, std::hypot(0.2, 0.3), 1e-12);
    }
    // A descending range walks down; equal distances keep the first house.
    const Nearest_house down = nearest_house_on_shape(10, 2, { 4, 1 }, *odd_line, {});
    EXPECT_EQ(down.house, 6);
    // Houses 2 and 4 stand at x = 0 and x = 8, both the square root of 41 away from (4, 5).
    const Nearest_house tie = nearest_house_on_shape(2, 4, { 4, 5 }, *odd_line, {});
    EXPECT_EQ(tie.house, 2);
}

// Every house of the range placed one by one: what the search must equal.
Nearest_house nearest_by_walk(
    std::int64_t from, std::int64_t to, const Point_2D& location, const Geometry::Geometry& shape, Shape_offsets o)
{
    // Ends of equal parity mean one side of the street, in steps of 2; mixed parity means every
    // number. Either step divides the range evenly, so the walk lands exactly on its last house.
    const std::int64_t step = (from - to) % 2 == 0 ? 2 : 1;
    Nearest_house best;
    best.distance = std::numeric_limits<double>::max();
    for (std::int64_t h = from;; h += to >= from ? step : -step) {
        // A range of a single house is placed in the middle of the line; the division would be 0 /
        // 0 for it.
        const double f = to == from ? 0.5 : static_cast<double>(h - from) / static_cast<double>(to - from);
        const auto point = point_along_shape(shape, f, o);
        const double d = o.geographic ? distance_geographic(location, point->get_xy())
                                      : distance_planar(location, point->get_xy());
        // The strict comparison keeps the earlier house on a tie, and a distance that is not a
        // number never replaces the best.
        if (d < best.distance)
            best = { h, point, f, d };
        // The test comes after the house was measured, so the last house takes part and a
        // single-house range ends after one turn.
        if (h == to || (to >= from ? h + step > to : h - step < to))
            break;
    }
    return best;
}

TEST(Locator_geometry, nearest_house_equals_the_walk_over_every_house)
{
    std::mt19937 random(1820);
    std::uniform_real_distribution<double> coordinate(0, 100);
    std::uniform_int_distribution<int> number(0, 10000);
    for (int round = 0; round < 400; ++round) {
        std::vector<std::vector<Point_2D>> parts(1 + round % 2);
        for (auto& part : parts) {
            part.resize(2 + random() % 5);
            for (auto& vertex : part)
                vertex = { coordinate(random), coordinate(random) };
        }
        const auto line = line_of(parts);
        // Every seventh round is a single-house range. In rounds divisible by 3 the far end is
        // below 50, which makes many descending ranges; elsewhere the remainder by 10001 leaves
        // the number as drawn.
        const std::int64_t from = round % 7 == 0 ? 10 : number(random);
        const std::int64_t to = round % 7 == 0 ? 10 : number(random) % (round % 3 == 0 ? 50 : 10001);
        Shape_offsets offsets;
        offsets.side = round % 4 == 0 ? 0.0 : coordinate(random) / 20 - 2.5;
        // Odd rounds give the end offset as a fraction of up to 0.25, even rounds as a length of
        // up to 10, which can exceed what a short line has to offer. This has to agree with
        // end_is_fraction in the next line.
        offsets.end = round % 5 == 0 ? 0.0 : (round % 2 ? coordinate(random) / 400 : coordinate(random) / 10);
        offsets.end_is_fraction = round % 2 == 1;
        const Point_2D location { coordinate(random), coordinate(random) };
        const Nearest_house walked = nearest_by_walk(from, to, location, *line, offsets);
        const Nearest_house found = nearest_house_on_shape(from, to, location, *line, offsets);
        ASSERT_NE(found.point, nullptr);
        EXPECT_EQ(found.house, walked.house) << round << ": " << from << "-" << to;
        // Distance and fraction must be equal to the last bit, so the search has to compute them
        // in the same way as the placement of a single house does.
        EXPECT_EQ(found.distance, walked.distance) << round;
        EXPECT_EQ(found.fraction, walked.fraction) << round;
    }
}

TEST(Locator_geometry, nearest_house_of_a_broken_four_billion_range_places_a_few_houses)
{
    // The line is as long as the range, so house h stands at x = h. Visiting them all, as
    // nearest_by_walk does, would mean two billion placements, and the numbers no longer fit a
    // signed 32-bit integer.
    const auto line = line_of({ { { 0, 0 }, { 4e9, 0 } } });
    const Nearest_house found = nearest_house_on_shape(0, 4000000000, { 1234567.3, 2 }, *line, {});
    // Only even houses exist here: 1234568 is 0.7 away along the line and 1234566 is 1.3 away.
    EXPECT_EQ(found.house, 1234568);
    EXPECT_NEAR(found.point->get_x(), 1234568, 1e-6);
    const Nearest_house odd = nearest_house_on_shape(1, 3999999999, { 1234566.3, 2 }, *line, {});
    EXPECT_EQ(odd.house, 1234567);
    // Coordinates that are not numbers place nothing nearer than the start.
    const double nan = std::numeric_limits<double>::quiet_NaN();
    EXPECT_EQ(nearest_house_on_shape(0, 4000000000, { nan, nan }, *line, {}).point, nullptr);
}

TEST(Locator_geometry, nearest_location_updates_the_best_distance)
{
    const auto wgs84 = Geometry::Spatial_reference::create(4326);
    std::shared_ptr<Geometry::Point> nearest;
    // Across the 180° meridian when the radius reaches over it.
    const std::shared_ptr<Geometry::Geometry> west = std::make_shared<Geometry::Point>(-179.9, 0.0);
    // The best distance is both input and output: a geometry counts only if it is nearer than
    // this. It is therefore set back to the maximum before each independent check.
    double best = std::numeric_limits<double>::max();
    // The radius reaches 179.9 + 0.5 = 180.4, past the meridian, so the distance is 0.2 degrees
    // the short way round. With 0.05 below it ends at 179.95, and the long way of 359.8 is
    // measured.
    EXPECT_TRUE(update_nearest(1, west, { 179.9, 0 }, wgs84, best, nearest, 0.5));
    EXPECT_NEAR(best, 0.2, 1e-9);
    best = std::numeric_limits<double>::max();
    EXPECT_TRUE(update_nearest(1, west, { 179.9, 0 }, wgs84, best, nearest, 0.05));
    EXPECT_NEAR(best, 359.8, 1e-9);
    // A farther geometry leaves the best as it is.
    best = 5;
    EXPECT_FALSE(
        update_nearest(1, std::make_shared<Geometry::Point>(170.0, 0.0), { 179.9, 0 }, wgs84, best, nearest, 0));
    EXPECT_EQ(best, 5);
    // Planar on projected data, degrees scaled by the latitude elsewhere.
    best = std::numeric_limits<double>::max();
    // Differences of 3 and 4 give 5 without scaling, although the y values would pass for
    // latitudes.
    update_nearest(2, std::make_shared<Geometry::Point>(3.0, 64.0), { 0, 60 }, nullptr, best, nearest, 0);
    EXPECT_DOUBLE_EQ(best, 5);
    best = std::numeric_limits<double>::max();
    // Two degrees of longitude at latitude 60 count as 2 * cos(60°) = 1.
    update_nearest(1, std::make_shared<Geometry::Point>(2.0, 60.0), { 0, 60 }, wgs84, best, nearest, 0);
    EXPECT_NEAR(best, 1, 1e-12);

    auto square = std::make_shared<Geometry::Polygon>();
    square->start_path(0, 0);
    square->line_to(0, 10);
    square->line_to(10, 10);
    square->line_to(10, 0);
    const auto mercator = Geometry::Spatial_reference::create(3857);
    best = std::numeric_limits<double>::max();
    // A location inside a polygon is at distance 0 and is itself the nearest point. Outside, the
    // boundary is measured: (13, 14) is 3 and 4 away from the corner (10, 10), which gives 5.
    EXPECT_TRUE(update_nearest(2, square, { 4, 3 }, mercator, best, nearest, 0));
    EXPECT_EQ(best, 0);
    EXPECT_EQ(nearest->get_xy(), (Point_2D { 4, 3 }));
    best = std::numeric_limits<double>::max();
    EXPECT_TRUE(update_nearest(2, square, { 13, 14 }, mercator, best, nearest, 0));
    EXPECT_DOUBLE_EQ(best, 5);
    EXPECT_EQ(nearest->get_xy(), (Point_2D { 10, 10 }));
    const auto street = line_of({ { { 0, 0 }, { 10, 0 } } });
    best = std::numeric_limits<double>::max();
    EXPECT_TRUE(update_nearest(2, street, { 4, -2 }, mercator, best, nearest, 0));
    EXPECT_DOUBLE_EQ(best, 2);
    // An empty or null geometry reports no improvement and leaves the best at 2, which the last
    // line of the test confirms.
    EXPECT_FALSE(update_nearest(2, std::make_shared<Geometry::Polyline>(), { 4, -2 }, mercator, best, nearest, 0));
    EXPECT_FALSE(update_nearest(2, nullptr, { 4, -2 }, mercator, best, nearest, 0));
    // A location that is not a number is measured by no operator.
    const double nan = std::numeric_limits<double>::quiet_NaN();
    EXPECT_FALSE(update_nearest(2, street, { nan, nan }, mercator, best, nearest, 0));
    EXPECT_DOUBLE_EQ(best, 2);
}

} // namespace locator_geometry_test
} // namespace Vexa_runtimecore::Geocoding
