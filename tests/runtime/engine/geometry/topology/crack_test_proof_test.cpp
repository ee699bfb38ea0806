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
#include <memory>
#include <random>
#include <string>
#include <vector>

namespace {

using namespace Vexa_runtimecore::Geometry;
using Testing::multi_path_of;

using Path = std::vector<Point_2D>;

struct Tally
{
    int proved = 0;
    int declined = 0;
};

// The proof against the test it stands for, on the shape as it is.
void expect_proof_holds(Edit_shape& shape, double tolerance, Tally& tally)
{
    if (crack_test_ruled_out(shape, tolerance)) {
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
        for (int pass = 0; pass < 5; ++pass) {
            Clusterer::execute(*shape, 2 * tolerance);
            shape->filter_close_points(2 * tolerance, true);
            if (pass != 0)
                expect_proof_holds(*shape, tolerance, tally);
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

} // namespace
