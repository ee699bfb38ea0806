// Markers along lines and rings by a template of intervals: the endings
// rules, the fit, the frame and the cap on tiny steps.

#include "cim_rasterizer/operators/Operator_along_line_cursor.h"

#include "../carto_shapes.h"
#include "placed_markers.h"

#include "geometry/model/Simple_geometry_cursor.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cmath>
#include <limits>
#include <string>
#include <vector>

namespace Operator_along_line_test {

using namespace Vexa_runtimecore;
using namespace Vexa_runtimecore::Cim_rasterizer;
using Geometry::Point_2D;
using Cursor = Operator_along_line_cursor;

struct Along_line_settings
{
    std::vector<double> steps;
    int endings = Cursor::with_markers;
    double offset_along_line = 0;
    double custom_ending_offset = 0;
};

std::unique_ptr<Marker_placement> along_line(const Along_line_settings& settings)
{
    return Testing::placement_of(Marker_placement::along_line_same_size, [&](Marker_placement& placement) {
        placement.set_vector(Cursor::template_property, settings.steps);
        placement.set_int(Cursor::endings_property, settings.endings);
        placement.set_double(Cursor::offset_along_line_property, settings.offset_along_line);
        placement.set_double(Cursor::custom_ending_offset_property, settings.custom_ending_offset);
    });
}

// Points on the x axis.
Testing::Path along_x(const std::vector<double>& xs)
{
    Testing::Path points;
    for (const double x : xs)
        points.push_back({ x, 0 });
    return points;
}

// from × step + shift, ..., to × step + shift.
std::vector<double> multiples(double step, int from, int to, double shift = 0)
{
    std::vector<double> values;
    for (int k = from; k <= to; ++k)
        values.push_back(k * step + shift);
    return values;
}

struct Line_case
{
    std::string name;
    Along_line_settings settings;
    double length;
    std::vector<double> expected;
};

TEST(Operator_along_line, endings_on_a_straight_line)
{
    std::vector<double> no_constraint_pairs;
    for (int k = 0; k < 10; ++k) {
        no_constraint_pairs.push_back(10.0 * k + 5);
        no_constraint_pairs.push_back(10.0 * k + 7);
    }
    const std::vector<Line_case> cases = {
        // Fitting stretches ten intervals to 9.5; the last vertex has one.
        { "WithMarkers", { { 10 } }, 95, multiples(9.5, 0, 10) },
        // A full gap at both ends and none on the last vertex.
        { "WithFullGap", { { 10 }, Cursor::with_full_gap }, 100, multiples(10, 1, 9) },
        { "WithHalfGap", { { 10 }, Cursor::with_half_gap }, 100, multiples(10, 0, 9, 5) },
        { "an unknown ending as WithHalfGap", { { 10 }, 7 }, 100, multiples(10, 0, 9, 5) },
        { "NoConstraint offset 3", { { 10 }, Cursor::no_constraint, 3 }, 100, multiples(10, 0, 9, 3) },
        // The start loop passes the step 2 and stops inside the step 8.
        { "NoConstraint [2, 8] offset 5", { { 2, 8 }, Cursor::no_constraint, 5 }, 100, no_constraint_pairs },
        // Four kept free at the end: 11 markers over 100 - 4 fitted to 10.4
        // intervals of 10.
        { "Custom", { { 10 }, Cursor::custom, 0, 4 }, 100, multiples(1000.0 / 104, 0, 10) },
        { "an empty template", { {} }, 100, {} },
    };
    for (const auto& c : cases) {
        const auto cursor
            = along_line(c.settings)->create_cursor(Testing::polyline_of({ { { 0, 0 }, { c.length, 0 } } }), 1);
        EXPECT_TRUE(
            Testing::paths_near({ Testing::origins_of(Testing::frames_of(*cursor)) }, { along_x(c.expected) }, 1e-9))
            << c.name;
    }
}

TEST(Operator_along_line, rings_have_no_marker_on_the_closing_vertex)
{
    // Perimeters of 95 and 100.
    const auto ring_95 = Testing::polygon_of({ { { 0, 0 }, { 0, 20 }, { 27.5, 20 }, { 27.5, 0 } } });
    const auto square_100 = Testing::polygon_of({ { { 0, 0 }, { 0, 25 }, { 25, 25 }, { 25, 0 } } });
    const auto with_markers = along_line({ { 10 } });
    EXPECT_EQ(Testing::frames_of(*with_markers->create_cursor(ring_95, 1)).size(), 10u);
    // A full gap on a ring places as WithMarkers: the first on the start.
    const auto origins = Testing::origins_of(
        Testing::frames_of(*along_line({ { 10 }, Cursor::with_full_gap })->create_cursor(square_100, 1)));
    ASSERT_EQ(origins.size(), 10u);
    EXPECT_EQ(origins.front(), (Point_2D { 0, 0 }));
    EXPECT_EQ(origins[3], (Point_2D { 5, 25 }));
}

TEST(Operator_along_line, frame_follows_the_line_with_the_offset_to_its_left_and_the_scale)
{
    const auto up = Testing::polyline_of({ { { 0, 0 }, { 0, 30 } } });
    for (const bool angle_to_line : { false, true }) {
        const auto placement = along_line({ { 5 } });
        placement->set_bool(Cursor::angle_to_line_property, angle_to_line);
        placement->set_double(Cursor::offset_property, 1);
        // Scale 2: steps of 10 and an offset of 2.
        const auto frames = Testing::frames_of(*placement->create_cursor(up, 2));
        ASSERT_EQ(frames.size(), 4u) << angle_to_line;
        for (std::size_t k = 0; k < frames.size(); ++k) {
            const Point_2D on_line { 0, 10.0 * double(k) };
            const Point_2D expected = on_line + (angle_to_line ? Point_2D { -2, 0 } : Point_2D { 0, 2 });
            EXPECT_EQ(frames[k].transform_xy(0, 0), expected) << angle_to_line << " " << k;
            // The marker's x axis: up the line, or upright.
            EXPECT_EQ(frames[k].transform_xy(1, 0) - expected, angle_to_line ? Point_2D(0, 1) : Point_2D(1, 0));
        }
    }
}

TEST(Operator_along_line, each_path_starts_the_template_again)
{
    const auto two = Testing::polyline_of({ { { 0, 0 }, { 12, 0 } }, { { 0, 5 }, { 12, 5 } } });
    const auto cursor = along_line({ { 2, 4 }, Cursor::no_constraint })->create_cursor(two, 1);
    EXPECT_TRUE(Testing::paths_near({ Testing::origins_of(Testing::frames_of(*cursor)) },
        { { { 0, 0 }, { 2, 0 }, { 6, 0 }, { 8, 0 }, { 12, 0 }, { 0, 5 }, { 2, 5 }, { 6, 5 }, { 8, 5 }, { 12, 5 } } },
        1e-9));
}

TEST(Operator_along_line, hostile_values_finish_in_bounded_time)
{
    const double inf = std::numeric_limits<double>::infinity();
    const auto long_line = Testing::polyline_of({ { { 0, 0 }, { 1e6, 0 } } });
    const auto short_line = Testing::polyline_of({ { { 0, 0 }, { 10, 0 } } });
    const auto start = std::chrono::steady_clock::now();
    // Steps of 1e-300 count as 1e-7: 10^13 markers asked on each line, the
    // cap given on each.
    const auto tiny = along_line({ { 1e-300 } });
    Operator_along_line_cursor cursor(std::make_shared<Geometry::Simple_geometry_cursor>(
                                          Geometry::Simple_geometry_cursor::Geometry_vector { long_line, long_line }),
        *tiny, 1);
    std::size_t count = 0;
    while (cursor.next())
        ++count;
    EXPECT_EQ(count, 2 * std::size_t(Transformation_cursor::max_markers_per_geometry));
    // A template of 10^6 entries, too long to fit: walked unfitted.
    EXPECT_EQ(
        Testing::frames_of(*along_line({ std::vector<double>(1'000'000, 1.0) })->create_cursor(short_line, 1)).size(),
        11u);
    // Infinite offsets place from the start or not at all.
    EXPECT_EQ(
        Testing::frames_of(*along_line({ { 5 }, Cursor::no_constraint, inf })->create_cursor(short_line, 1)).size(),
        3u);
    EXPECT_EQ(
        Testing::frames_of(*along_line({ { 5 }, Cursor::custom, -inf, inf })->create_cursor(short_line, 1)).size(), 3u);
    const auto far = along_line({ { 5 } });
    far->set_double(Cursor::offset_property, inf);
    EXPECT_TRUE(Testing::frames_of(*far->create_cursor(short_line, 1)).empty());
    EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(30));
}

} // namespace Operator_along_line_test
