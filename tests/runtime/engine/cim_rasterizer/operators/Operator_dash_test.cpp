// The dash effect: the six line endings on lines along the x axis, closed
// rings, control points, and effect properties that outside JSON may hold.

#include "cim_rasterizer/model/Geometric_effect.h"
#include "cim_rasterizer/operators/Carto_operator_factory.h"
#include "cim_rasterizer/operators/Operator_dash.h"
#include "cim_rasterizer/operators/Operator_dash_cursor.h"

#include "carto_shapes.h"

#include "geometry/base/vertex_semantics.h"
#include "geometry/model/Simple_geometry_cursor.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cmath>
#include <limits>
#include <string>
#include <vector>

namespace Operator_dash_test {

using namespace Vexa_runtimecore;
using namespace Vexa_runtimecore::Cim_rasterizer;
using Geometry::Point_2D;
using Testing::Paths;

// These two are fed to the last test as steps, offset and scale, the values that a JSON source can
// leave in an effect's properties.
constexpr double nan = std::numeric_limits<double>::quiet_NaN();
constexpr double inf = std::numeric_limits<double>::infinity();

// Filled by position in the test tables: template, ending, offset along the line, custom ending
// offset. An entry that names just the template, such as { { 10, 5 } }, therefore runs as
// half_pattern with both offsets 0, so reordering the fields or changing a default changes what
// the tables test.
struct Dash_settings
{
    std::vector<double> dash_template;
    int ending = Operator_dash_cursor::half_pattern;
    double offset_along_line = 0;
    double custom_ending_offset = 0;
};

// Writes all four properties, also where the ending makes no use of the custom offset, so no case
// depends on what the cursor assumes for a property that was never set.
std::shared_ptr<Geometric_effect> dashes_effect(const Dash_settings& settings)
{
    auto effect = Geometric_effect::create();
    effect->type = Geometric_effect::dashes;
    effect->set_vector(Operator_dash_cursor::dash_template_property, settings.dash_template);
    effect->set_int(Operator_dash_cursor::line_dash_ending_property, settings.ending);
    effect->set_double(Operator_dash_cursor::offset_along_line_property, settings.offset_along_line);
    effect->set_double(Operator_dash_cursor::custom_ending_offset_property, settings.custom_ending_offset);
    return effect;
}

// Every result's paths, copied before the next result rewrites them.
std::vector<Paths> dash(
    const std::shared_ptr<Geometry::Geometry>& geometry, const Dash_settings& settings, double scale = 1)
{
    // The downcast below is unchecked. The first test covers it by asking with dynamic_cast
    // whether code 5 yields an Operator_dash.
    const auto op = Carto_operator_factory::instance()->get_operator(Operator_dash::type);
    // The effect passed here is a temporary whose pointer this function drops at the end of the
    // statement. The cursor is read after that, so it must have taken its settings during
    // create_cursor and not rely on a bare reference.
    const auto cursor = static_cast<const Operator_dash&>(*op).create_cursor(
        std::make_shared<Geometry::Simple_geometry_cursor>(geometry), *dashes_effect(settings), scale);
    std::vector<Paths> results;
    while (const auto result = cursor->next())
        results.push_back(Testing::paths_of(static_cast<const Geometry::Multi_path&>(*result)));
    return results;
}

// The test lines lie on the x axis and run to the right, so two x values describe a dash
// completely.
struct Interval
{
    double from;
    double to;
};

// Dashes [from, to] in pattern units, stretched by `scale`.
std::vector<Interval> stretched(std::vector<Interval> intervals, double scale)
{
    // Both ends take the same factor because a fitted pattern stretches dashes and gaps alike.
    // With 100 / 105 the dash { 10, 20 } becomes about { 9.52, 19.05 }: it starts earlier and is
    // also shorter.
    for (auto& interval : intervals)
        interval = { interval.from * scale, interval.to * scale };
    return intervals;
}

// Pins the numeric code 5 and the sharing of the operator: two lookups must return the same
// pointer, so an operator cannot hold the state of one run. That state belongs in the cursor.
TEST(Operator_dash, is_one_shared_operator_that_makes_dash_cursors)
{
    const auto factory = Carto_operator_factory::instance();
    const auto op = factory->get_operator(5);
    EXPECT_EQ(op, factory->get_operator(5));
    ASSERT_TRUE(dynamic_cast<const Operator_dash*>(op.get()));
    EXPECT_EQ(op->get_type(), 5);
    // The input holds a null geometry and the effect has no property set. Building the cursor must
    // still work, and its first result must be the null that ends a run.
    const auto cursor = static_cast<const Operator_dash&>(*op).create_cursor(
        std::make_shared<Geometry::Simple_geometry_cursor>(std::shared_ptr<Geometry::Geometry>()), Geometric_effect(),
        1);
    EXPECT_TRUE(dynamic_cast<Operator_dash_cursor*>(cursor.get()));
    EXPECT_EQ(cursor->next(), nullptr);
}

// Each row makes one line, runs the effect and compares the results in order along the line. One
// dash is one result with a single path.
TEST(Operator_dash, meets_the_line_ends_as_each_ending_asks)
{
    struct Case
    {
        const char* name;
        // An ending other than no_constraint fits a whole number of repeats to the line, so its
        // expected dashes are written in unstretched pattern units and passed through stretched(),
        // unless the factor is 1.
        Dash_settings settings;
        // Vertices along the x axis; the listed ones are control points.
        std::vector<double> xs;
        // Indices into xs, not positions: { 1 } with xs { 0, 50, 110 } marks the vertex at x = 50.
        std::vector<int> control_points;
        // Expected dashes in the order the cursor must give them; their number is also the
        // expected number of results.
        std::vector<Interval> dashes;
        // The vertex count of each dash (0: two each).
        std::vector<int> vertex_counts;
        // Multiplies the template while xs stays as written: steps of 8 at 4/3 become 10.67, so
        // the first half dash ends at 16/3 = 5.33.
        double scale = 1;
    };
    // The factor is the line length over the fitted pattern length. HalfPattern on 100 with a
    // period of 15 has 100 / 15 = 6.67, rounded to 7 repeats, hence 100 / 105. no_constraint never
    // stretches but cuts: offset -3 leaves 7 of the first 10, and on a line of 30 the dash from 27
    // stops at 30. A template of one step uses it as dash and as gap, and a dash of 0 is raised to
    // 1e-7, which also lengthens the period. At a control point the runs are fitted separately, so
    // the dash over x = 50 reaches back 5.56 and forward 5.
    const Case cases[] = {
        { "NoConstraint", { { 10, 5 }, Operator_dash_cursor::no_constraint }, { 0, 100 }, {},
            { { 0, 10 }, { 15, 25 }, { 30, 40 }, { 45, 55 }, { 60, 70 }, { 75, 85 }, { 90, 100 } }, {} },
        // m = -3, v = 12: two units into the first gap, three left.
        { "NoConstraint offset 3", { { 10, 5 }, Operator_dash_cursor::no_constraint, 3 }, { 0, 100 }, {},
            { { 3, 13 }, { 18, 28 }, { 33, 43 }, { 48, 58 }, { 63, 73 }, { 78, 88 }, { 93, 100 } }, {} },
        { "NoConstraint offset -3", { { 10, 5 }, Operator_dash_cursor::no_constraint, -3 }, { 0, 30 }, {},
            { { 0, 7 }, { 12, 22 }, { 27, 30 } }, {} },
        // Seven repeats of 15 on 100 and a half dash to begin with.
        { "HalfPattern", { { 10, 5 }, Operator_dash_cursor::half_pattern }, { 0, 100 }, {},
            stretched(
                { { 0, 5 }, { 10, 20 }, { 25, 35 }, { 40, 50 }, { 55, 65 }, { 70, 80 }, { 85, 95 }, { 100, 105 } },
                100.0 / 105),
            {} },
        // A line of exactly one period holds one repeat, unstretched: half
        // a dash at each end, which join into whole dashes where such lines
        // are laid end to end (a tile).
        { "HalfPattern on one period", { { 8, 8, 0.01, 7.99 }, Operator_dash_cursor::half_pattern }, { 0, 24 }, {},
            { { 0, 4 }, { 12, 12.01 }, { 20, 24 } }, {} },
        // 112 holds round(112 / 24) = 5 repeats: each is 22.4 long.
        { "HalfPattern on 4.67 periods", { { 8, 8, 0.01, 7.99 }, Operator_dash_cursor::half_pattern }, { 0, 112 }, {},
            stretched({ { 0, 4 }, { 12, 12.01 }, { 20, 28 }, { 36, 36.01 }, { 44, 52 }, { 60, 60.01 }, { 68, 76 },
                          { 84, 84.01 }, { 92, 100 }, { 108, 108.01 }, { 116, 120 } },
                112.0 / 120),
            {} },
        // Points to pixels at 96 dpi: a period of 16 becomes 21.33, one
        // period stays whole and 112 holds 5 repeats of 22.4.
        { "HalfPattern scaled, one period", { { 8, 8 }, Operator_dash_cursor::half_pattern }, { 0, 64.0 / 3 }, {},
            { { 0, 16.0 / 3 }, { 16, 64.0 / 3 } }, {}, 4.0 / 3 },
        { "HalfPattern scaled, 5.25 periods", { { 8, 8 }, Operator_dash_cursor::half_pattern }, { 0, 112 }, {},
            stretched({ { 0, 4 }, { 12, 20 }, { 28, 36 }, { 44, 52 }, { 60, 68 }, { 76, 80 } }, 22.4 / 16), {},
            4.0 / 3 },
        { "unknown ending as HalfPattern", { { 10, 5 }, 9 }, { 0, 100 }, {},
            stretched(
                { { 0, 5 }, { 10, 20 }, { 25, 35 }, { 40, 50 }, { 55, 65 }, { 70, 80 }, { 85, 95 }, { 100, 105 } },
                100.0 / 105),
            {} },
        // End gaps of 5: n = floor((110 - 10) / 15 + 0.5) = 7, a full dash at both ends.
        { "FullPattern", { { 10, 5 }, Operator_dash_cursor::full_pattern }, { 0, 110 }, {},
            stretched(
                { { 0, 10 }, { 15, 25 }, { 30, 40 }, { 45, 55 }, { 60, 70 }, { 75, 85 }, { 90, 100 }, { 105, 115 } },
                110.0 / 115),
            {} },
        { "HalfGap", { { 10, 5 }, Operator_dash_cursor::half_gap }, { 0, 100 }, {},
            stretched({ { 2.5, 12.5 }, { 17.5, 27.5 }, { 32.5, 42.5 }, { 47.5, 57.5 }, { 62.5, 72.5 }, { 77.5, 87.5 },
                          { 92.5, 102.5 } },
                100.0 / 105),
            {} },
        // End gaps of 2.5: six repeats and a full gap at both ends.
        { "FullGap", { { 10, 5 }, Operator_dash_cursor::full_gap }, { 0, 100 }, {},
            stretched({ { 5, 15 }, { 20, 30 }, { 35, 45 }, { 50, 60 }, { 65, 75 }, { 80, 90 } }, 100.0 / 95), {} },
        // End gaps of 2 and the offset's phase: the last dash stops at the fitted end.
        { "Custom", { { 10, 5 }, Operator_dash_cursor::custom, 3, 4 }, { 0, 100 }, {},
            stretched(
                { { 3, 13 }, { 18, 28 }, { 33, 43 }, { 48, 58 }, { 63, 73 }, { 78, 88 }, { 93, 94 } }, 100.0 / 94),
            {} },
        { "odd template", { { 10 }, Operator_dash_cursor::no_constraint }, { 0, 50 }, {},
            { { 0, 10 }, { 20, 30 }, { 40, 50 } }, {} },
        // 1.4 < 0.1 x 15: the path itself.
        { "short path", { { 10, 5 }, Operator_dash_cursor::full_pattern }, { 0, 1.4 }, {}, { { 0, 1.4 } }, {} },
        { "dash of 0", { { 0, 5 }, Operator_dash_cursor::no_constraint }, { 0, 12 }, {},
            { { 0, 1e-7 }, { 5 + 1e-7, 5 + 2e-7 }, { 10 + 2e-7, 10 + 3e-7 } }, {} },
        // Runs of 50 and 60, fitted by 50 / 45 and 1: the dash at the
        // control point has half its pattern on each side.
        { "control point", { { 10, 5 }, Operator_dash_cursor::half_pattern }, { 0, 50, 110 }, { 1 },
            { { 0, 5 * 50.0 / 45 }, { 10 * 50.0 / 45, 20 * 50.0 / 45 }, { 25 * 50.0 / 45, 35 * 50.0 / 45 },
                { 40 * 50.0 / 45, 55 }, { 60, 70 }, { 75, 85 }, { 90, 100 }, { 105, 110 } },
            { 2, 2, 2, 3, 2, 2, 2, 2 } },
    };
    for (const auto& c : cases) {
        Testing::Path path;
        for (const double x : c.xs)
            path.push_back({ x, 0 });
        auto line = Testing::polyline_of({ path });
        // Lines without control points keep no id attribute at all, so the plain cases also cover
        // geometry that lacks it.
        if (!c.control_points.empty()) {
            // The attribute has to exist on the line before single vertices can be given a value.
            // A 1 marks the vertex as a control point, and the others keep the attribute's
            // default.
            line->add_attribute(Geometry::Semantics::id);
            for (const int v : c.control_points)
                line->set_attribute(Geometry::Semantics::id, v, 0, 1);
        }
        const auto results = dash(line, c.settings, c.scale);
        // Must be an ASSERT: the loop indexes c.dashes by the result number, so a surplus result
        // would read past its end. A failure here also leaves the remaining rows unrun.
        ASSERT_EQ(results.size(), c.dashes.size()) << c.name;
        for (std::size_t i = 0; i < results.size(); ++i) {
            // Guards results[i][0] below. On these open lines a dash never consists of two paths.
            ASSERT_EQ(results[i].size(), 1u) << c.name << " " << i;
            const auto& vertices = results[i][0];
            // The tolerance lies far below the 1e-7 of the shortest dash, so a dash of the wrong
            // minimal length still fails.
            EXPECT_NEAR(vertices.front().x, c.dashes[i].from, 1e-12) << c.name << " " << i;
            EXPECT_NEAR(vertices.back().x, c.dashes[i].to, 1e-12) << c.name << " " << i;
            // Only the end positions are compared above, so the count is what reveals a stray or a
            // lost vertex. The dash over the control point has 3, since it keeps the vertex at x =
            // 50.
            EXPECT_EQ(int(vertices.size()), c.vertex_counts.empty() ? 2 : c.vertex_counts[i]) << c.name << " " << i;
        }
    }
}

// The perimeter of 60 holds exactly 4 repeats of 15, so nothing is stretched. HalfPattern puts
// half a dash, 5 long, on either side of the start, and the corners at 15, 30 and 45 fall in the
// middle of a dash.
TEST(Operator_dash, joins_the_dash_across_a_closed_path_start_in_its_last_result)
{
    // A square of side 15 walked from (0, 0) up, right, down and back.
    const Paths square = { { { 0, 0 }, { 0, 15 }, { 15, 15 }, { 15, 0 } } };
    // The same ring as a polygon and as a closed polyline must give equal dashes, including the
    // closing side from (15, 0) back to (0, 0), which has no vertex of its own at its end.
    for (const auto& ring : { std::shared_ptr<Geometry::Geometry>(Testing::polygon_of(square)),
             std::shared_ptr<Geometry::Geometry>(Testing::polyline_of(square, true)) }) {
        const auto results = dash(ring, { { 10, 5 }, Operator_dash_cursor::half_pattern });
        // The dash at the start is not given first. It comes last as one result of two paths, the
        // end of the ring and then its beginning, so there are 4 results and not 5.
        const std::vector<Paths> expected = {
            { { { 0, 10 }, { 0, 15 }, { 5, 15 } } },
            { { { 10, 15 }, { 15, 15 }, { 15, 10 } } },
            { { { 15, 5 }, { 15, 0 }, { 10, 0 } } },
            { { { 5, 0 }, { 0, 0 } }, { { 0, 0 }, { 0, 5 } } },
        };
        ASSERT_EQ(results.size(), expected.size());
        for (std::size_t i = 0; i < results.size(); ++i)
            EXPECT_TRUE(Testing::paths_near(results[i], expected[i], 1e-12)) << ring->get_type() << " " << i;
    }
}

// The first path is 30 long and gives dashes at 0 and 15. The second is 12 long: its dash covers 0
// to 10 and the rest falls into the gap, which yields no empty result.
TEST(Operator_dash, each_path_of_a_multipart_line_starts_the_pattern_afresh)
{
    const auto lines = Testing::polyline_of({ { { 0, 0 }, { 30, 0 } }, { { 0, 1 }, { 12, 1 } } });
    const auto results = dash(lines, { { 10, 5 }, Operator_dash_cursor::no_constraint });
    const std::vector<Paths> expected = {
        { { { 0, 0 }, { 10, 0 } } },
        { { { 15, 0 }, { 25, 0 } } },
        { { { 0, 1 }, { 10, 1 } } },
    };
    // Exact comparison is possible because no_constraint leaves the steps unstretched and the
    // positions are whole numbers.
    EXPECT_EQ(results, expected);
}

// Values that cannot make a pattern must give back the path itself, not an empty result, while
// usable ones must still be dashed in full.
TEST(Operator_dash, outside_properties_end_in_bounded_time_and_output)
{
    const auto short_line = Testing::polyline_of({ { { 0, 0 }, { 200, 0 } } });
    const auto long_line = Testing::polyline_of({ { { 0, 0 }, { 1e6, 0 } } });
    const std::vector<Paths> short_whole = { Testing::paths_of(*short_line) };
    const std::vector<Paths> long_whole = { Testing::paths_of(*long_line) };
    struct Case
    {
        const char* name;
        std::shared_ptr<Geometry::Polyline> line;
        Dash_settings settings;
        // Passed separately from the settings because create_cursor takes it as its own argument.
        // Zero, negative and NaN must all give the path unchanged.
        double scale;
        // The path whole, or this many dashes.
        bool whole;
        // Compared only where whole is false; the rows with whole set write 0 here.
        std::size_t dashes;
    };
    // On 200 units, steps of 1e-3 make 200 / 0.002 = 100'000 dashes, so just a fifth of the
    // million steps is reached. Fourteen is the count for { 10, 5 }: dashes begin at 0, 15 and so
    // on up to 195, the last cut to 5. The rows with a NaN step or an extreme offset must reach
    // that same count.
    const Case cases[] = {
        { "a million steps", short_line, { std::vector<double>(1'000'000, 1e-3), 0 }, 1, false, 100'000 },
        { "NaN and infinite steps", short_line, { { nan, inf, -inf } }, 1, true, 0 },
        { "finite steps among NaN", short_line, { { 10, nan, 5 }, 0 }, 1, false, 14 },
        { "offset 1e300", short_line, { { 10, 5 }, 0, 1e300 }, 1, false, 14 },
        { "offset NaN", short_line, { { 10, 5 }, 0, nan }, 1, false, 14 },
        { "scale 0", short_line, { { 10, 5 } }, 0, true, 0 },
        { "scale NaN", short_line, { { 10, 5 } }, nan, true, 0 },
        { "scale -1", short_line, { { 10, 5 } }, -1, true, 0 },
        // Steps clamped to 1e-7 on 1e6 would make 5e12 dashes.
        { "steps clamped on a long path", long_line, { { 0, 0 } }, 1, true, 0 },
    };
    for (const auto& c : cases) {
        // The measured time covers building the effect, making the cursor and copying the results,
        // so the limit applies to the whole run of a row.
        const auto start = std::chrono::steady_clock::now();
        const auto results = dash(c.line, c.settings, c.scale);
        EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(20)) << c.name;
        // The line's pointer picks which untouched path to expect. The vertices must be exactly
        // equal, as the path is handed back and not recomputed.
        if (c.whole)
            EXPECT_EQ(results, c.line == long_line ? long_whole : short_whole) << c.name;
        else
            EXPECT_EQ(results.size(), c.dashes) << c.name;
    }
}

} // namespace Operator_dash_test
