// The dash effect, the path walker's point at a distance and the reverse
// effect beside GEOS (libgeos-dev, linked into this test only): seeded
// random open and closed polylines of 2 to 200 vertices with integer or real
// coordinates, under random templates.

#include "cim_rasterizer/model/Geometric_effect.h"
#include "cim_rasterizer/operators/Operator_dash_cursor.h"
#include "cim_rasterizer/operators/Operator_reverse_cursor.h"
#include "cim_rasterizer/operators/Path_walker.h"
#include "cim_rasterizer/operators/path_helpers.h"

#include "carto_shapes.h"
#include "walked_points.h"

#include "geometry/model/Simple_geometry_cursor.h"

#include "support/Geos_context.h"
#include "support/Geos_geometry.h"
#include "support/geos_shapes.h"

#include <geos_c.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <random>
#include <vector>

namespace dash_geos_oracle_test {

using namespace Vexa_runtimecore;
using namespace Vexa_runtimecore::Cim_rasterizer;
using Geometry::Point_2D;
using Testing::Paths;

using Geometry::Testing::Geos_geometry;

// All values come from one generator, so the seed and the order of the calls together fix the
// data. An extra draw anywhere changes every later line, template and offset of a test.
class Random_lines
{
public:
    explicit Random_lines(unsigned seed)
        : random_(seed)
    { }

    // A random walk without repeated vertices; integer steps or real ones.
    std::shared_ptr<Geometry::Polyline> line(bool integer, bool closed)
    {
        Testing::Path path { { integer ? double(whole(-50, 50)) : real(-50, 50),
            integer ? double(whole(-50, 50)) : real(-50, 50) } };
        // A closed path needs three vertices to enclose anything; an open one needs two.
        const int count = whole(closed ? 3 : 2, 200);
        while (int(path.size()) < count) {
            const Point_2D step = integer ? Point_2D { double(whole(-10, 10)), double(whole(-10, 10)) }
                                          : Point_2D { real(-10, 10), real(-10, 10) };
            // A zero step is dropped and drawn again, since the loop counts vertices and not
            // attempts. Consecutive vertices therefore differ, though the walk may cross itself.
            if (step.x != 0 || step.y != 0)
                path.push_back({ path.back().x + step.x, path.back().y + step.y });
        }
        return Testing::polyline_of({ path }, closed);
    }

    // Between one and six steps, so odd templates occur too. Every step is positive, which keeps
    // the total that template_dashes divides by above 0.
    std::vector<double> dash_template(bool integer)
    {
        std::vector<double> steps(std::size_t(whole(1, 6)));
        for (double& step : steps)
            step = integer ? double(whole(1, 20)) : real(0.5, 20);
        return steps;
    }

    double real(double low, double high) { return std::uniform_real_distribution<double>(low, high)(random_); }
    int whole(int low, int high) { return std::uniform_int_distribution<int>(low, high)(random_); }

private:
    // The standard fixes this engine's sequence but not how the distributions map it, so one seed
    // can give other shapes with another standard library.
    std::mt19937_64 random_;
};

// A stretch of the path between two distances from its start, with from below to.
struct Interval
{
    double from;
    double to;
};

// The dashes of a template laid from the phase the offset gives, clipped to
// [0, length]. The first is flagged when it covers the path's start.
std::vector<Interval> template_dashes(std::vector<double> steps, double offset, double length, bool& covers_start)
{
    // An odd template is repeated once so that even indexes are dashes and odd ones gaps
    // throughout: { a, b, c } becomes a, b, c, a, b, c, where the second a is a gap.
    if (steps.size() % 2 == 1)
        steps.insert(steps.end(), steps.begin(), steps.end());
    double total = 0;
    for (const double step : steps)
        total += step;
    const double m = -offset;
    // Taking the floor brings the phase into one template length for negative values too. With
    // total 15 and offset 4, m / total is about -0.267, its fractional part 0.733 and the phase
    // 11, so repeats begin at -11, 4, 19 and so on.
    const double phase = total * (m / total - std::floor(m / total));
    std::vector<Interval> dashes;
    covers_start = false;
    // Starting at or before 0 takes in a repeat that began ahead of the path and reaches into it.
    for (double base = -phase; base < length; base += total) {
        double u = base;
        for (std::size_t i = 0; i < steps.size(); u += steps[i], ++i) {
            // Skips gaps and dashes wholly outside the path. The loop header still adds the step
            // to u, so the following steps keep their places.
            if (i % 2 == 1 || u + steps[i] <= 0 || u >= length)
                continue;
            // A gap that ends within the walker's tolerance of the end ends
            // the path there.
            if (u > length - Path_walker::tolerance)
                continue;
            // At most one dash begins at or before 0 and ends after it, and it is the first one
            // stored; the caller relies on this when it moves expected[0].
            if (u <= 0)
                covers_start = true;
            dashes.push_back({ std::max(u, 0.0), std::min(u + steps[i], length) });
        }
    }
    return dashes;
}

// With no constraint on the line ends the template keeps its own lengths, so template_dashes can
// predict the dashes by adding steps alone.
std::shared_ptr<Geometric_effect> no_constraint_dashes(const std::vector<double>& steps, double offset)
{
    auto effect = Geometric_effect::create();
    effect->type = Geometric_effect::dashes;
    effect->set_vector(Operator_dash_cursor::dash_template_property, steps);
    effect->set_int(Operator_dash_cursor::line_dash_ending_property, Operator_dash_cursor::no_constraint);
    effect->set_double(Operator_dash_cursor::offset_along_line_property, offset);
    return effect;
}

TEST(Operator_dash_geos_oracle, no_constraint_dashes_lie_where_geos_interpolates_the_template)
{
    const Geometry::Testing::Geos_context geos_context;
    GEOSContextHandle_t context = geos_context.get();
    Random_lines random(134);
    int checked = 0;
    int failures = 0;
    // Stops after five failures to keep the report short.
    for (int round = 0; round < 1500 && failures < 5; ++round) {
        // Parity picks the number kind and every third round is closed, so six rounds in a row
        // cover all four combinations.
        const bool integer = round % 2 == 0;
        const bool closed = round % 3 == 0;
        const auto line = random.line(integer, closed);
        const auto steps = random.dash_template(integer);
        const double offset = integer ? double(random.whole(-40, 40)) : random.real(-40, 40);
        const Geos_geometry geos_line(context, Geometry::Testing::to_geos_lines(context, *line));
        const double length = geos_line.length();
        double total = 0;
        for (const double step : steps)
            total += steps.size() % 2 == 1 ? 2 * step : step;
        // Closed paths hold back their first dash: give them room for it.
        if (length < (closed ? 2 * total : 0.1 * total))
            continue;
        // Rounding grows with the distance walked, so the tolerance scales with the length but
        // does not fall below 1e-9.
        const double tolerance = 1e-9 * std::max(1.0, length);
        bool covers_start = false;
        auto expected = template_dashes(steps, offset, length, covers_start);
        const auto vertices = Testing::vertex_distances(Testing::paths_of(*line), closed);

        Operator_dash_cursor cursor(
            std::make_shared<Geometry::Simple_geometry_cursor>(line), *no_constraint_dashes(steps, offset), 1);
        std::vector<Paths> results;
        double dashed_length = 0;
        while (const auto dash = cursor.next()) {
            // Each dash is copied into plain points before the cursor moves on.
            results.push_back(Testing::paths_of(static_cast<const Geometry::Multi_path&>(*dash)));
            const Geos_geometry geos_dash(context, Geometry::Testing::to_geos_lines(context, *dash));
            dashed_length += geos_dash.length();
        }
        // On a closed path the dash over the start comes last, joined.
        std::vector<std::vector<Interval>> pieces;
        // With dashes 0 to 3, 8 to 13 and 18 to 20 on a closed path of 20, the pieces are 8 to 13,
        // then 18 to 20 and 0 to 3 together as two paths of one geometry.
        for (std::size_t i = closed && covers_start ? 1 : 0; i < expected.size(); ++i)
            pieces.push_back({ expected[i] });
        // The skip above leaves closed paths with at least two template lengths, so another dash
        // exists and back() has an element to return.
        if (closed && covers_start)
            pieces.back().push_back(expected[0]);

        double expected_length = 0;
        bool agree = results.size() == pieces.size();
        for (std::size_t i = 0; i < pieces.size(); ++i) {
            // The loop goes on after a mismatch because the expected length is still needed for
            // the message; the index check keeps results[i] within range when dashes are missing.
            agree = agree && i < results.size() && results[i].size() == pieces[i].size();
            for (std::size_t p = 0; p < pieces[i].size(); ++p) {
                const Interval piece = pieces[i][p];
                double start_overshoot = 0;
                double end_overshoot = 0;
                const Point_2D from = Testing::walked_point(geos_line, vertices, piece.from, start_overshoot);
                const Point_2D to = Testing::walked_point(geos_line, vertices, piece.to, end_overshoot);
                // A dash starting just past a corner first goes back to it.
                const bool turns_back = start_overshoot > 0 && piece.to - piece.from > Path_walker::tolerance;
                // Going back to the corner and forward again covers the overshoot twice, so the
                // dash is longer than its interval by that much.
                expected_length += piece.to - piece.from + (turns_back ? 2 * start_overshoot : 0);
                if (!agree)
                    continue;
                // Only the two ends are compared point by point. What lies between them is checked
                // through the summed length after the loop.
                const Point_2D first = results[i][p].front();
                const Point_2D last = results[i][p].back();
                agree = std::abs(first.x - from.x) <= tolerance && std::abs(first.y - from.y) <= tolerance
                    && std::abs(last.x - to.x) <= tolerance && std::abs(last.y - to.y) <= tolerance;
            }
        }
        agree = agree && std::abs(dashed_length - expected_length) <= tolerance;
        ++checked;
        if (!agree) {
            ++failures;
            ADD_FAILURE() << "round " << round << ": " << results.size() << " dashes, " << pieces.size()
                          << " expected; length " << dashed_length << ", expected " << expected_length;
        }
    }
    // Rounds skipped for their length are not counted, so this fails if the skip leaves too few
    // lines for the comparison to mean anything.
    EXPECT_GT(checked, 1000);
}

TEST(Path_walker_geos_oracle, points_at_distances_are_where_geos_interpolates)
{
    const Geometry::Testing::Geos_context geos_context;
    GEOSContextHandle_t context = geos_context.get();
    Random_lines random(1340);
    int failures = 0;
    for (int round = 0; round < 500 && failures < 5; ++round) {
        const auto line = random.line(round % 2 == 0, round % 3 == 0);
        const Geos_geometry geos_line(context, Geometry::Testing::to_geos_lines(context, *line));
        const double length = geos_line.length();
        const double tolerance = 1e-9 * std::max(1.0, length);
        // The limit of five is checked per round only, so one bad line can report up to 20
        // distances.
        for (int i = 0; i < 20; ++i) {
            // The distribution leaves out its upper bound, which fits point_at_distance: it gives
            // no point at the full length.
            const double distance = random.real(0, length);
            Point_2D point;
            const Point_2D expected = geos_line.interpolate(distance);
            const bool found = point_at_distance(*line, 0, distance, point);
            // The coordinates are looked at only when a point was found.
            if (!found || std::abs(point.x - expected.x) > tolerance || std::abs(point.y - expected.y) > tolerance) {
                ++failures;
                ADD_FAILURE() << "round " << round << " at " << distance;
            }
        }
    }
}

TEST(Operator_reverse_geos_oracle, reverses_like_geos)
{
    const Geometry::Testing::Geos_context geos_context;
    GEOSContextHandle_t context = geos_context.get();
    Random_lines random(13400);
    for (int round = 0; round < 200; ++round) {
        const auto line = random.line(round % 2 == 0, false);
        // Adds a second path of the other number kind, so the comparison covers a geometry of
        // several paths and not just a single line.
        line->add_path(*random.line(round % 2 == 1, false), 0, true);
        Operator_reverse_cursor cursor(std::make_shared<Geometry::Simple_geometry_cursor>(line), true);
        const auto reversed = cursor.next();
        ASSERT_TRUE(reversed);
        const Geos_geometry ours(context, Geometry::Testing::to_geos_lines(context, *reversed));
        const Geos_geometry geos_line(context, Geometry::Testing::to_geos_lines(context, *line));
        const Geos_geometry theirs(context, GEOSReverse_r(context, geos_line.get()));
        // The tolerance is 0 because reversing only reorders stored vertices and computes no new
        // coordinates. The comparison goes vertex by vertex in order, so a path left unreversed
        // would fail.
        ASSERT_EQ(GEOSEqualsExact_r(context, ours.get(), theirs.get(), 0), 1) << round;
    }
}

} // namespace dash_geos_oracle_test
