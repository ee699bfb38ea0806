// The cheap proof that lets crack and cluster skip the simplicity test after
// a crack: whenever it holds, the test's sweeps must find the shape simple.
#include "geometry/topology/segment_separation.h"

#include "geometry/base/Point_2D.h"
#include "geometry/multi_vertex/Polygon.h"
#include "geometry/multi_vertex/Polyline.h"
#include "geometry/support/multi_path_of.h"
#include "geometry/topology/Clusterer.h"
#include "geometry/topology/Edit_shape.h"
#include "geometry/topology/Segment_cracker.h"
#include "geometry/topology/Sweep_comparator.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <memory>
#include <random>
#include <string>
#include <vector>

namespace crack_test_proof_test {

using namespace Vexa_runtimecore::Geometry;
using Testing::multi_path_of;

using Path = std::vector<Point_2D>;

struct Tally
{
    int proved = 0;
    int declined = 0;
};

// The proof against the test it stands for, on the shape as it is. Given
// the clustering's sort, the proof read in that order must come to the same
// answer as the proof that walks the paths: a segment it lost or doubled
// would show as a pair proved apart or not.
void expect_proof_holds(Edit_shape& shape, double tolerance, Tally& tally, const std::vector<int>* sorted = nullptr)
{
    const bool proved = crack_test_ruled_out(shape, tolerance);
    if (sorted && !sorted->empty()) {
        EXPECT_EQ(crack_test_ruled_out(shape, tolerance, sorted), proved);
    }
    if (proved) {
        ++tally.proved;
        EXPECT_FALSE(Segment_cracker::test_non_simple(true, shape, nullptr, nullptr, tolerance));
    } else {
        ++tally.declined;
    }
}

// Rings around a centre with radii on a coarse grid, some rounded to whole
// numbers (shared vertices, overlapping sides), some left at arbitrary
// positions (crossings at any angle).
Path ring(std::mt19937& random, int vertices, double cx, double cy, bool rounded)
{
    std::uniform_real_distribution<double> radius(2, 6);
    Path ring;
    for (int k = 0; k < vertices; ++k) {
        const double angle = -2 * M_PI * k / vertices;
        const double r = radius(random);
        Point_2D p { cx + r * std::cos(angle), cy + r * std::sin(angle) };
        if (rounded)
            p = { std::round(p.x), std::round(p.y) };
        ring.push_back(p);
    }
    return ring;
}

// Two shapes loaded together and cracked pass by pass, as crack and cluster
// does, with the proof held to the test before every crack after the first.
TEST(Crack_test_proof, holds_on_random_shapes_between_cracks)
{
    std::mt19937 random(20261219);
    std::uniform_int_distribution<int> size(6, 20);
    std::uniform_real_distribution<double> offset(0, 5);
    const double tolerance = 1e-9;
    Tally tally;
    for (int round = 0; round < 600; ++round) {
        SCOPED_TRACE("round " + std::to_string(round));
        const bool rounded = round % 2 == 0;
        const std::vector<Path> a { ring(random, size(random), 10, 10, rounded) };
        const std::vector<Path> b { ring(random, size(random), 10 + offset(random), 10 + offset(random), rounded) };
        auto shape = std::make_shared<Edit_shape>();
        if (round % 3 == 0) {
            shape->add_geometry(*multi_path_of<Polyline>(a));
            shape->add_geometry(*multi_path_of<Polyline>(b));
        } else {
            shape->add_geometry(*multi_path_of<Polygon>(a));
            shape->add_geometry(*multi_path_of<Polygon>(b));
        }
        std::vector<int> sorted;
        for (int pass = 0; pass < 5; ++pass) {
            Clusterer::execute(*shape, 2 * tolerance, &sorted);
            if (shape->filter_close_points(2 * tolerance, true) != 0)
                sorted.clear();
            if (pass != 0)
                expect_proof_holds(*shape, tolerance, tally, &sorted);
            if (!Segment_cracker::crack(*shape, nullptr, tolerance))
                break;
        }
    }
    // Both outcomes were met, or the test shows nothing.
    EXPECT_GT(tally.proved, 200);
    EXPECT_GT(tally.declined, 50);
}

// Two segments leaving one position from two vertices there, the far end of
// the second a given number of tolerances off the first's line: within the
// comparator's reach the proof declines, well beyond it the proof holds.
TEST(Crack_test_proof, touching_ends_are_apart_only_beyond_the_comparators_reach)
{
    const double tolerance = 1e-6;
    const Point_2D p { 1000, 1000 };
    for (const bool leaving : { true, false }) {
        for (const double tolerances : { 0.0, 0.5, 1.0, 5.0, 10.0, 14.0, 16.0, 20.0, 100.0, 1e6 }) {
            SCOPED_TRACE(std::to_string(tolerances) + (leaving ? " leaving" : " arriving"));
            const Point_2D a { 1005, 1003 };
            const double length = std::hypot(a.x - p.x, a.y - p.y);
            const double off = tolerances * tolerance;
            const Point_2D b { a.x - off * (a.y - p.y) / length, a.y + off * (a.x - p.x) / length };
            // Both from p, or both into p.
            const std::vector<Path> paths
                = leaving ? std::vector<Path> { { p, a }, { p, b } } : std::vector<Path> { { a, p }, { b, p } };
            Edit_shape shape;
            shape.add_geometry(*multi_path_of<Polyline>(paths));
            const bool proved = crack_test_ruled_out(shape, tolerance);
            if (tolerances <= Sweep_comparator::reach) {
                EXPECT_FALSE(proved);
            } else if (tolerances >= 20.0) {
                EXPECT_TRUE(proved);
            }
            if (proved) {
                EXPECT_FALSE(Segment_cracker::test_non_simple(true, shape, nullptr, nullptr, tolerance));
            }
        }
    }
}

// A crossing split as a crack splits it, each path through its own vertex at
// the crossing, is plainly apart. The same segment twice (which the test
// allows) and a third path along one of them (which it reports) are left to
// the test.
TEST(Crack_test_proof, a_split_crossing_passes_and_doubled_segments_do_not)
{
    const double tolerance = 1e-9;
    const Point_2D x { 2, 2 };
    struct Case
    {
        const char* name;
        std::vector<Path> paths;
        bool proved;
        bool non_simple;
    };
    const Case cases[] = {
        { "split crossing", { { { 0, 0 }, x, { 4, 4 } }, { { 0, 4 }, x, { 4, 0 } } }, true, false },
        { "doubled segment", { { { 0, 0 }, x }, { { 0, 0 }, x } }, false, false },
        { "doubled reversed", { { { 0, 0 }, x }, { x, { 0, 0 } } }, false, false },
        { "along one side", { { { 0, 0 }, x, { 4, 4 } }, { x, { 3, 3 } } }, false, true },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Edit_shape shape;
        shape.add_geometry(*multi_path_of<Polyline>(c.paths));
        EXPECT_EQ(crack_test_ruled_out(shape, tolerance), c.proved);
        EXPECT_EQ(Segment_cracker::test_non_simple(true, shape, nullptr, nullptr, tolerance), c.non_simple);
    }
}

// A side that a crack split at a vertex rounded off its line bends there by
// 1e-17: the proof passes it whichever way the side runs and the vertex
// leans, as long as both halves are longer than the comparator's reach. A
// half within reach, or a path doubling back, is left to the test.
TEST(Crack_test_proof, a_side_bent_by_a_rounding_at_its_split_passes)
{
    const double tolerance = 1e-9;
    const double bend = 6.9e-17;
    struct Case
    {
        const char* name;
        Path path;
        bool proved;
    };
    const Case cases[] = {
        { "upward, leaning right", { { 0, 0 }, { bend, 14.99 }, { 0, 30 } }, true },
        { "upward, leaning left", { { 0, 0 }, { -bend, 14.99 }, { 0, 30 } }, true },
        { "downward", { { 0, 30 }, { bend, 14.99 }, { 0, 0 } }, true },
        { "rightward", { { 0, 0 }, { 14.99, bend }, { 30, 0 } }, true },
        { "leftward", { { 30, 0 }, { 14.99, -bend }, { 0, 0 } }, true },
        { "slanted", { { 0, 0 }, { 10 + bend, 10 }, { 30, 30 } }, true },
        { "a half within reach", { { 0, 0 }, { bend, 5e-9 }, { 0, 30 } }, false },
        { "doubling back", { { 0, 0 }, { bend, 14.99 }, { 2 * bend, 0.5 } }, false },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Edit_shape shape;
        shape.add_geometry(*multi_path_of<Polyline>({ c.path }));
        EXPECT_EQ(crack_test_ruled_out(shape, tolerance), c.proved);
        if (c.proved) {
            EXPECT_FALSE(Segment_cracker::test_non_simple(true, shape, nullptr, nullptr, tolerance));
        }
    }
}

// Closed paths of nearly straight runs, every vertex pushed off its side by
// a few roundings and the runs' lengths around the comparator's reach:
// whenever the proof holds, the test agrees.
TEST(Crack_test_proof, nearly_straight_runs_pass_only_where_the_test_agrees)
{
    const double tolerance = 1e-9;
    std::mt19937 random(77);
    std::uniform_real_distribution<double> wobble(-3e-16, 3e-16);
    // Every run beyond reach in half the trials, any length in the others.
    std::uniform_real_distribution<double> long_step(1.6e-8, 6e-8);
    std::uniform_real_distribution<double> any_step(2e-9, 6e-8);
    Tally tally;
    for (int trial = 0; trial < 300; ++trial) {
        // Along the sides of a square, corners kept exact.
        Path ring;
        const Point_2D corners[] = { { 0, 0 }, { 0, 1e-6 }, { 1e-6, 1e-6 }, { 1e-6, 0 } };
        for (int side = 0; side < 4; ++side) {
            const Point_2D a = corners[side];
            const Point_2D b = corners[(side + 1) % 4];
            ring.push_back(a);
            auto& step = trial % 2 == 0 ? long_step : any_step;
            for (double t = step(random); t < 1e-6 - 2e-8; t += step(random)) {
                const double f = t / 1e-6;
                ring.push_back({ a.x + f * (b.x - a.x) + wobble(random), a.y + f * (b.y - a.y) + wobble(random) });
            }
        }
        Edit_shape shape;
        shape.add_geometry(*multi_path_of<Polygon>({ ring }));
        expect_proof_holds(shape, tolerance, tally);
    }
    EXPECT_GT(tally.proved, 20);
    EXPECT_GT(tally.declined, 20);
}

// A coordinate that is not a number, at either end and on either axis, is no
// proof in either scan: a NaN hides from a box's min or max at one end.
TEST(Crack_test_proof, segments_with_a_coordinate_not_finite_are_not_apart)
{
    const std::vector<Segment_ends> segments { { 0, 1 }, { 2, 3 } };
    const std::vector<Point_2D> apart { { 0, 0 }, { 1, 0 }, { 0, 5 }, { 1, 6 } };
    EXPECT_TRUE(segments_clearly_apart(apart, segments, 1e-6));
    EXPECT_TRUE(rising_segments_clearly_apart(apart, segments, 1e-6));
    for (const double bad : { std::numeric_limits<double>::quiet_NaN(), std::numeric_limits<double>::infinity(),
             -std::numeric_limits<double>::infinity() }) {
        for (std::size_t vertex = 0; vertex < apart.size(); ++vertex) {
            for (const bool on_x : { true, false }) {
                SCOPED_TRACE(std::to_string(bad) + " at vertex " + std::to_string(vertex) + (on_x ? " x" : " y"));
                std::vector<Point_2D> xy = apart;
                (on_x ? xy[vertex].x : xy[vertex].y) = bad;
                EXPECT_FALSE(segments_clearly_apart(xy, segments, 1e-6));
                EXPECT_FALSE(rising_segments_clearly_apart(xy, segments, 1e-6));
            }
        }
    }
}

} // namespace crack_test_proof_test
