// The path walker: template loading, the fit per run between control points,
// the end modes, the piece polyline and the stateless path helpers.

#include "cim_rasterizer/operators/Path_walker.h"
#include "cim_rasterizer/operators/path_helpers.h"

#include "carto_shapes.h"

#include "geometry/base/vertex_semantics.h"
#include "geometry/multi_vertex/Multi_path_impl.h"
#include "geometry/segments/Cubic_bezier.h"
#include "geometry/segments/Elliptic_arc.h"
#include "geometry/segments/Line.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <vector>

namespace Path_walker_test {

using namespace Vexa_runtimecore;
using namespace Vexa_runtimecore::Cim_rasterizer;
using Geometry::Point_2D;
using Testing::Paths;

// Non-finite lengths for the load cases: { nan, 4, inf, -inf } leaves only the step 4.
constexpr double nan = std::numeric_limits<double>::quiet_NaN();
constexpr double inf = std::numeric_limits<double>::infinity();

Pattern_template pattern_of(std::vector<double> steps, double end_gap = 0)
{
    Pattern_template pattern;
    pattern.load(steps, false, false);
    // Set after load, which puts end_gap back to 0; in the other order the gap would be lost.
    pattern.end_gap = end_gap;
    return pattern;
}

// Marks the listed vertices as control points.
void set_control_points(Geometry::Multi_path& geometry, std::vector<int> vertices)
{
    // The attribute is added to the whole geometry first, then the value 1 marks the chosen
    // vertices; the others keep the default and do not split the path.
    geometry.add_attribute(Geometry::Semantics::id);
    for (const int v : vertices)
        geometry.set_attribute(Geometry::Semantics::id, v, 0, 1);
}

TEST(Pattern_template, loads_absolute_finite_steps_doubling_odd_and_clamping_small_ones)
{
    struct Case
    {
        std::vector<double> lengths;
        bool double_odd;
        bool clamp_small;
        bool loaded;
        std::vector<double> steps;
        double total;
    };
    // Doubling an odd list changes only the total: { 10 } keeps its single step but counts 20. A
    // zero step becomes 1e-7 when clamped. Without clamping it stays, and a template whose total
    // is then 0, like one with no finite step, is refused.
    const Case cases[] = {
        { { 10 }, true, false, true, { 10 }, 20 },
        { { 10 }, false, false, true, { 10 }, 10 },
        { { 10, 5 }, true, false, true, { 10, 5 }, 15 },
        { { -3, 2 }, false, false, true, { 3, 2 }, 5 },
        { { 0, 5 }, false, true, true, { 1e-7, 5 }, 5 + 1e-7 },
        { { 0, 5 }, false, false, true, { 0, 5 }, 5 },
        { { 0 }, false, false, false, { 0 }, 0 },
        { {}, true, true, false, {}, 0 },
        { { nan, 4, inf, -inf }, false, true, true, { 4 }, 4 },
        { { nan, inf }, true, true, false, {}, 0 },
    };
    for (const auto& c : cases) {
        Pattern_template pattern;
        // Values that differ from what load leaves behind, so the checks for 0 and -1 below show
        // that it resets both, even when it refuses the template.
        pattern.end_gap = 3;
        pattern.index = 2;
        EXPECT_EQ(pattern.load(c.lengths, c.double_odd, c.clamp_small), c.loaded) << c.lengths.size();
        EXPECT_EQ(pattern.steps, c.steps);
        EXPECT_DOUBLE_EQ(pattern.total_length, c.total);
        EXPECT_EQ(pattern.end_gap, 0);
        EXPECT_EQ(pattern.index, -1);
    }
    Pattern_template pattern;
    pattern.load({ 1, 2, 3 }, false, false);
    // The index starts at -1, so the first call moves to step 0 and the fourth wraps round to it.
    // The braced list evaluates left to right, which keeps the four calls in order.
    EXPECT_EQ(
        (std::vector<double> { pattern.next_step(), pattern.next_step(), pattern.next_step(), pattern.next_step() }),
        (std::vector<double> { 1, 2, 3, 1 }));
}

// With m for the two end gaps together and n repeats, the scale is run length / (m + n * total).
// For a run of 110, steps { 10, 5 } and end gap 5, m is 10, n = floor(100 / 15 + 0.5) = 7, and the
// scale is 110 / (10 + 105) = 110 / 115.
TEST(Path_walker, fits_a_whole_number_of_repeats_into_each_run)
{
    struct Case
    {
        double run_length;
        std::vector<double> steps;
        double end_gap;
        double fit_scale;
    };
    const Case cases[] = {
        // n = floor(9.5 + 0.5) = 10.
        { 95, { 10 }, 0, 0.95 },
        // n = 0 becomes 1: one repeat fills the run.
        { 4, { 10 }, 0, 0.4 },
        // Below 0.01: not fitted.
        { 0.05, { 10 }, 0, 1 },
        // Two end gaps of 5 and n = floor((100 - 10) / 15 + 0.5) = 6.
        { 100, { 10, 5 }, 5, 1 },
        { 110, { 10, 5 }, 5, 110.0 / 115 },
        // An end gap that leaves m + n total at -2: walked unfitted.
        { 1, { 10 }, -6, 1 },
    };
    for (const auto& c : cases) {
        // The middle vertex is no control point, so the run length has to be summed over both
        // segments before the fit.
        const auto line = Testing::polyline_of({ { { 0, 0 }, { c.run_length / 2, 0 }, { c.run_length, 0 } } });
        Path_walker walker;
        ASSERT_TRUE(walker.reset(0, pattern_of(c.steps, c.end_gap), true, line));
        EXPECT_DOUBLE_EQ(walker.fit_scale(), c.fit_scale) << c.run_length;
        // The same template without fitting keeps scale 1, whatever the run length.
        ASSERT_TRUE(walker.reset(0, pattern_of(c.steps, c.end_gap), false, line));
        EXPECT_EQ(walker.fit_scale(), 1);
    }
    const auto line = Testing::polyline_of({ { { 0, 0 }, { 95, 0 } } });
    Path_walker walker;
    walker.reset(0, pattern_of({ 10 }), true, line);
    Point_2D point;
    // Distances are given in template units and multiplied by the fit scale: 10 * 0.95 = 9.5 along
    // the line.
    ASSERT_TRUE(walker.point_at(10, point));
    EXPECT_DOUBLE_EQ(point.x, 9.5);
}

TEST(Path_walker, splits_the_path_into_runs_at_control_points)
{
    auto line = Testing::polyline_of({ { { 0, 0 }, { 10, 0 }, { 20, 0 }, { 30, 0 } } });
    set_control_points(*line, { 1 });
    Path_walker walker;
    // Runs of 10 and 20, each fitted to repeats of 4: 2.5 -> 3 and 5.
    ASSERT_TRUE(walker.reset(0, pattern_of({ 4 }), true, line));
    EXPECT_FALSE(walker.run_reaches_path_end());
    // Counts the segments of the run after the current one; the first run has a single segment,
    // from x = 0 to 10.
    EXPECT_EQ(walker.segments_left(), 0);
    EXPECT_DOUBLE_EQ(walker.fit_scale(), 10.0 / 12);
    Point_2D point;
    ASSERT_TRUE(walker.point_at(6, point));
    // 6 template units at 10 / 12 are 5 units of the line, which leaves the walker halfway through
    // the first run.
    EXPECT_DOUBLE_EQ(point.x, 5);
    // Across the control point the rest of the distance takes the new run's scale.
    ASSERT_TRUE(walker.point_at(9, point));
    // The 5 units left in the first run use up 6 of the 9 template units. The other 3 are walked
    // at the second run's scale of 20 / 20 = 1, ending at 10 + 3 = 13.
    EXPECT_DOUBLE_EQ(walker.fit_scale(), 1);
    EXPECT_TRUE(walker.run_reaches_path_end());
    EXPECT_DOUBLE_EQ(point.x, 13);

    // A ring whose only control point is its third vertex: the second run
    // goes through the closing segment back to the start.
    auto ring = Testing::polygon_of({ { { 0, 0 }, { 0, 10 }, { 10, 10 }, { 10, 0 } } });
    set_control_points(*ring, { 2 });
    ASSERT_TRUE(walker.reset(0, pattern_of({ 5 }), false, ring));
    EXPECT_FALSE(walker.run_reaches_path_end());
    // The first run has the two sides up to the third vertex, so one side is left after the
    // current one.
    EXPECT_EQ(walker.segments_left(), 1);
    // Two sides of 10 end exactly on the control point. The walker rests at the end of the first
    // run and enters the second only with the next step.
    ASSERT_TRUE(walker.step(20));
    EXPECT_TRUE(walker.position().at_run_end);
    EXPECT_FALSE(walker.position().at_path_end);
    ASSERT_TRUE(walker.step(1));
    EXPECT_TRUE(walker.run_reaches_path_end());
    // The walker is on the third side, and the closing segment is the one left.
    EXPECT_EQ(walker.segments_left(), 1);
    // 20 + 1 + 19 is the whole perimeter of 40, so the walker is back at the start vertex and even
    // a tiny further step fails.
    ASSERT_TRUE(walker.step(19));
    EXPECT_TRUE(walker.position().at_path_end);
    EXPECT_FALSE(walker.step(1e-3));
}

TEST(Path_walker, past_the_end_fails_stops_or_overshoots_by_end_mode)
{
    const auto line = Testing::polyline_of({ { { 0, 0 }, { 4, 0 }, { 10, 0 } } });
    Path_walker walker;
    Walk_position position;
    // Each mode gets its own reset, so that the same 15 is measured from the start of a path only
    // 10 long.
    walker.reset(0, pattern_of({ 1 }), false, line);
    EXPECT_FALSE(walker.advance(position, nullptr, Path_walker::fail_past_end, 15));

    walker.reset(0, pattern_of({ 1 }), false, line);
    ASSERT_TRUE(walker.advance(position, nullptr, Path_walker::stop_at_end, 15));
    // The position is counted from the start of the current segment, not of the path: the last
    // segment begins at x = 4, so the end of the path is 10 - 4 = 6.
    EXPECT_EQ(position.position, 6);
    EXPECT_TRUE(position.at_path_end);
    EXPECT_TRUE(position.at_run_end);

    walker.reset(0, pattern_of({ 1 }), false, line);
    ASSERT_TRUE(walker.advance(position, nullptr, Path_walker::overshoot_end, 15));
    // The distance runs on along the last segment: 15 - 4 = 11, beyond its length of 6. The run
    // counts as ended but the path end is not reported, which lets a caller tell an overshoot from
    // a stop.
    EXPECT_EQ(position.position, 11);
    EXPECT_EQ(position.segment_length, 6);
    EXPECT_FALSE(position.at_path_end);
    EXPECT_TRUE(position.at_run_end);

    // The last vertex counts as reached within 1e-4, and nothing follows it.
    for (const double short_by : { 5e-5, 2e-4 }) {
        walker.reset(0, pattern_of({ 1 }), false, line);
        ASSERT_TRUE(walker.step(10 - short_by));
        EXPECT_EQ(walker.position().at_path_end, short_by < Path_walker::tolerance) << short_by;
        // Stopping 5e-5 short is already the end, so the next step fails. Stopping 2e-4 short
        // leaves path to walk, and a step of 1e-5 succeeds.
        EXPECT_EQ(walker.step(1e-5), short_by > Path_walker::tolerance) << short_by;
    }
}

TEST(Path_walker, pieces_overwrite_one_polyline_with_the_walked_points)
{
    const auto line = Testing::polyline_of({ { { 0, 0 }, { 10, 0 }, { 10, 10 } } });
    Path_walker walker;
    walker.reset(0, pattern_of({ 1 }), false, line);
    const auto first = walker.extract_piece(15);
    ASSERT_TRUE(first);
    // A piece carries the vertices passed on the way as well as its two ends, so the corner at
    // (10, 0) is part of it.
    EXPECT_EQ(Testing::paths_of(*first), (Paths { { { 0, 0 }, { 10, 0 }, { 10, 5 } } }));
    const auto second = walker.extract_piece(2);
    // Both pointers name the same polyline. The contents of a piece must be read or copied before
    // the next one is extracted, as the order of the checks here does.
    EXPECT_EQ(second, first);
    EXPECT_EQ(Testing::paths_of(*second), (Paths { { { 10, 5 }, { 10, 7 } } }));
    // A piece of length 0 is null and does not move the walker: the next piece still starts at
    // (10, 7).
    EXPECT_EQ(walker.extract_piece(0), nullptr);
    // Up to the end, then nothing.
    EXPECT_EQ(Testing::paths_of(*walker.extract_piece(50)), (Paths { { { 10, 7 }, { 10, 10 } } }));
    // A request longer than the rest of the path was cut at the end above; only a request made at
    // the end itself gives null.
    EXPECT_EQ(walker.extract_piece(1), nullptr);
}

TEST(Path_walker, points_directions_and_angles_along_lines_and_curves)
{
    // A line of 4, a quarter circle of radius 4 (length 2 pi) and a Bezier.
    auto path = std::make_shared<Geometry::Polyline>();
    // Curved segments are added through the implementation object. The flag is true for the line,
    // which opens the path, and false for the two curves that continue it.
    auto& impl = static_cast<Geometry::Multi_path_impl&>(*path->get_impl());
    Geometry::Line line(0, 0, 0, 4);
    impl.add_segment(line, true);
    Geometry::Elliptic_arc arc;
    // The arc runs from (0, 4) to (4, 8) round the centre (4, 4). The third point is the one at
    // half its sweep and picks which way round the arc goes.
    arc.construct_three_point({ 0, 4 }, { 4, 8 }, { 4 - 4 * std::sqrt(0.5), 4 + 4 * std::sqrt(0.5) });
    impl.add_segment(arc, false);
    Geometry::Cubic_bezier bezier;
    bezier.set_start_xy(4, 8);
    bezier.set_end_xy(8, 12);
    bezier.set_control_points({ 4, 10 }, { 6, 12 });
    impl.add_segment(bezier, false);

    Path_walker walker;
    ASSERT_TRUE(walker.reset(0, pattern_of({ 1 }), false, path));
    Point_2D point;
    double angle = 0;
    ASSERT_TRUE(walker.point_and_angle(1, point, angle));
    EXPECT_EQ(point, (Point_2D { 0, 1 }));
    EXPECT_DOUBLE_EQ(angle, std::atan2(1, 0));
    double dx = 0;
    double dy = 0;
    // Reads the current place without walking: the next step still needs 3 units to finish the
    // line of 4.
    ASSERT_TRUE(walker.current_point_and_direction(point, dx, dy));
    EXPECT_EQ(dx, 0);
    EXPECT_EQ(dy, 1);
    // A quarter of the arc by its parameter: 22.5 degrees round.
    ASSERT_TRUE(walker.point_and_angle(3 + M_PI / 2, point, angle));
    // On curves the walker reports angle 0 and direction (1, 0) rather than the tangent. The angle
    // was a quarter turn after the line, so this also shows that it is overwritten.
    EXPECT_EQ(angle, 0);
    EXPECT_NEAR(point.x, 4 - 4 * std::cos(M_PI / 8), 1e-9);
    EXPECT_NEAR(point.y, 4 + 4 * std::sin(M_PI / 8), 1e-9);
    ASSERT_TRUE(walker.point_and_direction(0.5, point, dx, dy, Path_walker::fail_past_end));
    EXPECT_EQ(dx, 1);
    EXPECT_EQ(dy, 0);
    // The walker was pi / 2 + 0.5 into the arc of length 2 pi. This step ends 0.5 into the Bezier,
    // where the angle is 0 again.
    ASSERT_TRUE(walker.point_and_angle(2 * M_PI - M_PI / 2, point, angle));
    EXPECT_EQ(angle, 0);
    // The helper takes the straight line from start to end, whatever the curve does between: both
    // curves go 4 right and 4 up.
    EXPECT_DOUBLE_EQ(segment_chord_angle(bezier), std::atan2(4, 4));
    EXPECT_DOUBLE_EQ(segment_chord_angle(arc), std::atan2(4, 4));
}

TEST(path_helpers, measure_one_path_by_distance)
{
    // The second path repeats (10, 0), which gives a segment of length 0 in the middle of a path
    // 20 long. The first path is there so that the path index matters.
    const auto line = Testing::polyline_of({ { { 0, 0 }, { 1, 1 } }, { { 0, 0 }, { 10, 0 }, { 10, 0 }, { 10, 10 } } });
    Point_2D point;
    ASSERT_TRUE(point_at_distance(*line, 1, 12, point));
    EXPECT_EQ(point, (Point_2D { 10, 2 }));
    ASSERT_TRUE(point_at_distance(*line, 1, 0, point));
    EXPECT_EQ(point, (Point_2D { 0, 0 }));
    // The full length is already out of range, while 0 gives the start vertex: valid distances run
    // from 0 up to but not including 20.
    EXPECT_FALSE(point_at_distance(*line, 1, 20, point));

    EXPECT_EQ(Testing::paths_of(*extract_subcurve(*line, 1, 2, 3)), (Paths { { { 2, 0 }, { 3, 0 } } }));
    // The repeated vertex appears once in the subcurve.
    EXPECT_EQ(Testing::paths_of(*extract_subcurve(*line, 1, 5, 15)), (Paths { { { 5, 0 }, { 10, 0 }, { 10, 5 } } }));
    auto out = Testing::polyline_of({ { { 0, 0 }, { 1, 0 } } });
    // A range that starts past the end succeeds and appends nothing, so the result alone does not
    // tell whether a path was added.
    EXPECT_TRUE(append_subcurve(*out, *line, 1, 25, 30));
    EXPECT_EQ(out->get_point_count(), 2);
    // The end distance is cut to the path's length, and the subcurve is added as a path of its own
    // after the existing one.
    EXPECT_TRUE(append_subcurve(*out, *line, 1, 9, 40));
    EXPECT_EQ(Testing::paths_of(*out), (Paths { { { 0, 0 }, { 1, 0 } }, { { 9, 0 }, { 10, 0 }, { 10, 10 } } }));
}

} // namespace Path_walker_test
