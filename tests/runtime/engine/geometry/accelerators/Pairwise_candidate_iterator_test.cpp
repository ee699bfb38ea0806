#include "geometry/accelerators/Pairwise_candidate_iterator.h"

#include "geometry/multi_vertex/Multi_path_impl.h"
#include "geometry/multi_vertex/Multi_path_impl_Segment_iterator_impl.h"
#include "geometry/multi_vertex/Polygon.h"
#include "geometry/multi_vertex/Polyline.h"
#include "geometry/segments/Segment.h"
#include "support/Random_shapes.h"

#include "common/errors/Common_exceptions.h"

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <random>
#include <set>
#include <utility>

namespace Pairwise_candidate_iterator_test {

using namespace Vexa_runtimecore::Geometry;
using Pair = std::pair<int, int>; // a's element, b's element

Multi_path_impl& impl_of(Geometry& geometry)
{
    return static_cast<Multi_path_impl&>(*geometry.get_impl());
}

// Which geometry carries the tree of the mode.
enum class Route { a_tree, b_tree, intersector };

// Fresh copies of a and b, so each route sees only its own tree.
struct Routed
{
    std::unique_ptr<Geometry> a;
    std::unique_ptr<Geometry> b;
};

Routed routed(const Geometry& a, const Geometry& b, Route route, bool path_mode)
{
    Routed copies { a.clone(), b.clone() };
    Geometry* owner = route == Route::a_tree ? copies.a.get() : route == Route::b_tree ? copies.b.get() : nullptr;
    if (owner && path_mode)
        impl_of(*owner).build_path_quad_tree();
    else if (owner)
        impl_of(*owner).build_segment_quad_tree();
    return copies;
}

// The pairs, with in path mode a check that the envelopes reported are those
// of the pair's paths.
std::set<Pair> pairs_of(Geometry& a, Geometry& b, bool path_mode, double tolerance, Route route)
{
    Pairwise_candidate_iterator iterator(impl_of(a), impl_of(b), path_mode, tolerance);
    EXPECT_EQ(iterator.is_accelerated(), route != Route::intersector);
    std::set<Pair> pairs;
    while (iterator.next()) {
        const Pair pair(iterator.get_red_element(), iterator.get_blue_element());
        EXPECT_TRUE(pairs.insert(pair).second) << "reported twice: " << pair.first << ", " << pair.second;
        if (path_mode) {
            Envelope_2D red;
            Envelope_2D blue;
            impl_of(a).query_path_envelope_2D(pair.first, red);
            impl_of(b).query_path_envelope_2D(pair.second, blue);
            EXPECT_TRUE(iterator.get_red_envelope().equals(red));
            EXPECT_TRUE(iterator.get_blue_envelope().equals(blue));
        }
    }
    EXPECT_FALSE(iterator.next()) << "the end stays the end";
    return pairs;
}

// Element -> envelope of every path, or of every segment by start vertex.
std::map<int, Envelope_2D> parts_of(Geometry& geometry, bool path_mode)
{
    std::map<int, Envelope_2D> parts;
    const Multi_path_impl& impl = impl_of(geometry);
    if (path_mode) {
        for (int p = 0; p < impl.get_path_count(); ++p)
            impl.query_path_envelope_2D(p, parts[p]);
        return parts;
    }
    Multi_path_impl::Segment_iterator_impl segments(impl);
    while (segments.next_path())
        while (const Segment* segment = segments.next_segment())
            segment->query_envelope_2D(parts[segments.get_path_first_vertex() + segments.get_segment_index()]);
    return parts;
}

std::set<Pair> brute_force(Geometry& a, Geometry& b, bool path_mode, double tolerance)
{
    std::set<Pair> pairs;
    for (const auto& [red, red_box] : parts_of(a, path_mode))
        for (const auto& [blue, blue_box] : parts_of(b, path_mode))
            if (red_box.get_inflated(tolerance, tolerance).intersects(blue_box))
                pairs.emplace(red, blue);
    return pairs;
}

// Random walks of axis-parallel steps on a coarse grid: a segment's line
// passes through every box its envelope meets, so even the segment queries
// of a tree find exactly the envelope pairs.
std::unique_ptr<Polyline> rectilinear_walks(std::mt19937_64& random, int paths, int steps)
{
    std::uniform_int_distribution<int> start(0, 40);
    std::uniform_int_distribution<int> step(-6, 6);
    auto polyline = std::make_unique<Polyline>();
    for (int p = 0; p < paths; ++p) {
        double x = start(random);
        double y = start(random);
        polyline->start_path(x, y);
        for (int s = 0; s < steps; ++s) {
            (s % 2 == 0 ? x : y) += step(random);
            polyline->line_to(x, y);
        }
    }
    return polyline;
}

const Route routes[] = { Route::a_tree, Route::b_tree, Route::intersector };

TEST(Pairwise_candidate_iterator, path_pairs_are_the_same_through_either_tree_or_the_intersector)
{
    Testing::Random_shapes shapes(74);
    int rounds_with_pairs = 0;
    for (int round = 0; round < 20; ++round) {
        const Envelope_2D area(0, 0, 100, 100);
        const auto a = shapes.polyline(area, shapes.integer(1, 40), 4, 8.0);
        const auto b = shapes.polyline(area, shapes.integer(1, 40), 4, 8.0);
        const double tolerance = round % 2 == 0 ? 0.0 : 1.5;
        const std::set<Pair> expected = brute_force(*a, *b, true, tolerance);
        rounds_with_pairs += expected.empty() ? 0 : 1;
        for (Route route : routes) {
            Routed copies = routed(*a, *b, route, true);
            EXPECT_EQ(pairs_of(*copies.a, *copies.b, true, tolerance, route), expected)
                << "round " << round << ", route " << int(route);
        }
    }
    // The random fixture meets often enough to mean something.
    EXPECT_GT(rounds_with_pairs, 10);
}

TEST(Pairwise_candidate_iterator, segment_pairs_are_the_same_through_either_tree_or_the_intersector)
{
    std::mt19937_64 random(741);
    int rounds_with_pairs = 0;
    for (int round = 0; round < 20; ++round) {
        const auto a = rectilinear_walks(random, 1 + round % 4, 3 + round * 3);
        const auto b = rectilinear_walks(random, 1 + round % 3, 30 - round);
        const double tolerance = round % 2 == 0 ? 0.0 : 0.5;
        const std::set<Pair> expected = brute_force(*a, *b, false, tolerance);
        rounds_with_pairs += expected.empty() ? 0 : 1;
        for (Route route : routes) {
            Routed copies = routed(*a, *b, route, false);
            EXPECT_EQ(pairs_of(*copies.a, *copies.b, false, tolerance, route), expected)
                << "round " << round << ", route " << int(route);
        }
    }
    // The random fixture meets often enough to mean something.
    EXPECT_GT(rounds_with_pairs, 10);
}

// Slanted segments: a tree drops the envelope pairs whose querying segment
// misses the entry's box, never a pair of segments that cross.
TEST(Pairwise_candidate_iterator, a_tree_keeps_every_crossing_of_slanted_segments)
{
    Polyline a;
    a.start_path(0, 0);
    a.line_to(10, 10); // crosses b's first segment, near b's second one
    Polyline b;
    b.start_path(0, 10);
    b.line_to(10, 0);
    b.start_path(1, 8);
    b.line_to(2, 9); // its envelope meets a's, the lines keep apart
    const std::set<Pair> envelope_pairs { { 0, 0 }, { 0, 2 } };
    EXPECT_EQ(brute_force(a, b, false, 0.0), envelope_pairs);
    {
        Routed copies = routed(a, b, Route::intersector, false);
        EXPECT_EQ(pairs_of(*copies.a, *copies.b, false, 0.0, Route::intersector), envelope_pairs);
    }
    // b's short segment lies inside a's segment's box: queried against a's
    // tree it stays a candidate.
    {
        Routed copies = routed(a, b, Route::a_tree, false);
        EXPECT_EQ(pairs_of(*copies.a, *copies.b, false, 0.0, Route::a_tree), envelope_pairs);
    }
    // a's diagonal misses the short segment's box: queried against b's tree
    // only the crossing is left.
    Routed copies = routed(a, b, Route::b_tree, false);
    EXPECT_EQ(pairs_of(*copies.a, *copies.b, false, 0.0, Route::b_tree), (std::set<Pair> { { 0, 0 } }));
}

TEST(Pairwise_candidate_iterator, envelopes_outside_path_mode_are_an_invalid_call)
{
    Polyline a;
    a.start_path(0, 0);
    a.line_to(5, 5);
    for (Route route : routes) {
        Routed copies = routed(a, a, route, false);
        Pairwise_candidate_iterator iterator(impl_of(*copies.a), impl_of(*copies.b), false, 0.0);
        ASSERT_TRUE(iterator.next());
        for (auto accessor :
            { &Pairwise_candidate_iterator::get_red_envelope, &Pairwise_candidate_iterator::get_blue_envelope }) {
            try {
                (iterator.*accessor)();
                ADD_FAILURE() << "route " << int(route) << " answered";
            } catch (const Vexa_runtimecore::Common::Invalid_call_exception& e) {
                EXPECT_EQ(e.code(), 16);
            }
        }
    }
}

TEST(Pairwise_candidate_iterator, a_side_without_paths_gives_no_pair)
{
    Polyline lines;
    lines.start_path(0, 0);
    lines.line_to(5, 5);
    Polyline empty;
    for (bool path_mode : { true, false }) {
        for (Route route : routes) {
            for (bool empty_is_a : { true, false }) {
                Polyline& a = empty_is_a ? empty : lines;
                Polyline& b = empty_is_a ? lines : empty;
                Routed copies = routed(a, b, route, path_mode);
                Pairwise_candidate_iterator iterator(impl_of(*copies.a), impl_of(*copies.b), path_mode, 1.0);
                EXPECT_FALSE(iterator.next());
                EXPECT_FALSE(iterator.next());
            }
        }
    }
}

// Without trees, a polygon known simple pairs only its exterior rings: its
// holes lie inside them.
TEST(Pairwise_candidate_iterator, the_intersector_pairs_only_exterior_rings_of_a_simple_polygon)
{
    const auto polygon = std::make_unique<Polygon>();
    polygon->start_path(0, 0); // clockwise: exterior
    polygon->line_to(0, 10);
    polygon->line_to(10, 10);
    polygon->line_to(10, 0);
    polygon->start_path(2, 2); // counter-clockwise: a hole
    polygon->line_to(4, 2);
    polygon->line_to(4, 4);
    polygon->line_to(2, 4);
    Polyline across;
    across.start_path(-5, 3);
    across.line_to(15, 3);
    const std::set<Pair> every_ring { { 0, 0 }, { 1, 0 } };
    ASSERT_EQ(brute_force(*polygon, across, true, 0.0), every_ring);
    {
        Routed copies = routed(*polygon, across, Route::intersector, true);
        EXPECT_EQ(pairs_of(*copies.a, *copies.b, true, 0.0, Route::intersector), every_ring);
    }
    Routed copies = routed(*polygon, across, Route::intersector, true);
    impl_of(*copies.a).set_is_known_simple(1, 0.0);
    EXPECT_EQ(pairs_of(*copies.a, *copies.b, true, 0.0, Route::intersector), (std::set<Pair> { { 0, 0 } }));
}

} // namespace Pairwise_candidate_iterator_test
