/*
 * Checks that pairs of red and blue boxes lying within a tolerance are each reported once, by
 * comparing the intersector with a plain double loop over the same boxes. A helper fills the red
 * side and then the blue one, and another steps through the results until they run out. Both the
 * intersector and the double loop use the same element numbers, so their results compare directly.
 * Further tests cover calls in the wrong phase, rebuilding one side, and the builders that make
 * intersectors from paths and segments.
 */
#include "geometry/accelerators/Envelope_pair_intersector.h"

#include "geometry/accelerators/pair_intersector_builders.h"
#include "geometry/multi_vertex/Multi_path_impl.h"

#include "common/errors/Common_exceptions.h"

#include <gtest/gtest.h>

#include <memory>
#include <random>
#include <set>
#include <utility>
#include <vector>

namespace Envelope_pair_intersector_test {

using namespace Vexa_runtimecore::Geometry;
using Pair = std::pair<int, int>; // red element, blue element

// Each side is filled between its own start and end calls, and the sides are built one after the
// other. Elements are numbered from 1000 for red and 2000 for blue, so a result that gave a list
// index or swapped the colours would show.
std::unique_ptr<Envelope_pair_intersector> intersector_of(
    const std::vector<Envelope_2D>& red, const std::vector<Envelope_2D>& blue, double tolerance)
{
    auto made = std::make_unique<Envelope_pair_intersector>();
    made->start_red_construction();
    made->set_tolerance(tolerance);
    for (std::size_t i = 0; i < red.size(); ++i)
        made->add_red_envelope(int(i) + 1000, red[i]);
    made->end_red_construction();
    made->start_blue_construction();
    for (std::size_t i = 0; i < blue.size(); ++i)
        made->add_blue_envelope(int(i) + 2000, blue[i]);
    made->end_blue_construction();
    return made;
}

// Uses the intersector up: each successful next() moves to a pair, and the getters read that
// current pair.
std::vector<Pair> pairs_of(Envelope_pair_intersector& intersector)
{
    std::vector<Pair> pairs;
    while (intersector.next())
        pairs.emplace_back(intersector.get_red_element(), intersector.get_blue_element());
    EXPECT_FALSE(intersector.next()) << "done stays done";
    return pairs;
}

// Only the red box is inflated, by t on each side; inflating both would accept gaps of up to 2t.
// Boxes that merely touch count as meeting.
std::set<Pair> brute_force(const std::vector<Envelope_2D>& red, const std::vector<Envelope_2D>& blue, double t)
{
    std::set<Pair> pairs;
    for (std::size_t r = 0; r < red.size(); ++r)
        for (std::size_t b = 0; b < blue.size(); ++b)
            if (red[r].get_inflated(t, t).intersects(blue[b]))
                pairs.emplace(int(r) + 1000, int(b) + 2000);
    return pairs;
}

std::vector<Envelope_2D> random_boxes(std::mt19937_64& random, int count)
{
    std::uniform_real_distribution<double> coordinate(0, 100);
    std::uniform_real_distribution<double> size(0, 6);
    std::vector<Envelope_2D> boxes;
    for (int i = 0; i < count; ++i) {
        // Coordinates on a coarse grid, so edges often coincide.
        const double x = std::floor(coordinate(random));
        const double y = std::floor(coordinate(random));
        // The sizes round down to 0 through 5, so some boxes have no width or height and
        // degenerate to lines or points.
        boxes.emplace_back(x, y, x + std::floor(size(random)), y + std::floor(size(random)));
    }
    return boxes;
}

// The gap of 0.5 is tested along x and along y. A tolerance equal to the gap still gives a pair,
// and 0.4 gives none.
TEST(Envelope_pair_intersector, pairs_within_the_tolerance)
{
    const struct
    {
        Envelope_2D red;
        Envelope_2D blue;
        double tolerance;
        bool pair;
    } cases[] = {
        { { 0, 0, 1, 1 }, { 1, 1, 2, 2 }, 0.0, true }, // touching corners
        { { 0, 0, 1, 1 }, { 1.5, 0, 2, 1 }, 0.5, true },
        { { 0, 0, 1, 1 }, { 1.5, 0, 2, 1 }, 0.4, false },
        { { 0, 0, 1, 1 }, { 0, 1.5, 1, 2 }, 0.5, true },
        { { 0, 0, 1, 1 }, { 0, 1.5, 1, 2 }, 0.4, false },
    };
    for (const auto& c : cases) {
        // Alone (brute force) and among ten far apart boxes of each colour
        // (the sweep).
        std::vector<Envelope_2D> red { c.red };
        std::vector<Envelope_2D> blue { c.blue };
        EXPECT_EQ(pairs_of(*intersector_of(red, blue, c.tolerance)).size(), c.pair ? 1u : 0u) << c.tolerance;
        // The added red boxes lie near y = 500 and the blue ones near y = -500, so they bring each
        // side to ten boxes without adding a pair.
        for (int i = 1; i < 10; ++i) {
            red.emplace_back(100.0 * i, 500, 100.0 * i + 1, 501);
            blue.emplace_back(100.0 * i, -500, 100.0 * i + 1, -499);
        }
        EXPECT_EQ(pairs_of(*intersector_of(red, blue, c.tolerance)).size(), c.pair ? 1u : 0u) << c.tolerance;
    }
}

TEST(Envelope_pair_intersector, brute_force_and_sweep_find_every_pair_once)
{
    std::mt19937_64 random(20172);
    // The sizes put 9 and 10 next to each other because ten boxes of each colour already go
    // through the sweep. The larger sets are uneven in both directions, so either colour is the
    // bigger one.
    const struct
    {
        int red, blue;
        double tolerance;
    } sizes[]
        = { { 9, 100, 0.0 }, { 100, 9, 1.0 }, { 10, 10, 0.0 }, { 10, 10, 2.5 }, { 400, 600, 0.0 }, { 600, 400, 0.75 } };
    for (const auto& s : sizes) {
        const auto red = random_boxes(random, s.red);
        const auto blue = random_boxes(random, s.blue);
        const std::vector<Pair> found = pairs_of(*intersector_of(red, blue, s.tolerance));
        // A set drops repeats, so its size falls below that of the list when a pair was reported
        // twice; comparing the sets alone would miss that.
        const std::set<Pair> distinct(found.begin(), found.end());
        EXPECT_EQ(distinct.size(), found.size()) << s.red << " x " << s.blue << ": a pair reported twice";
        EXPECT_EQ(distinct, brute_force(red, blue, s.tolerance)) << s.red << " x " << s.blue;
    }
}

// The lists are compared as vectors, so order counts. Red 1001 (5 to 6) comes first and meets only
// blue 2002 (4 to 9). Red 1000 then meets 2002, misses 2001 at 100 and meets 2000.
TEST(Envelope_pair_intersector, brute_force_runs_red_then_blue_from_last_to_first)
{
    const std::vector<Envelope_2D> red { { 0, 0, 10, 10 }, { 5, 5, 6, 6 } };
    const std::vector<Envelope_2D> blue { { 0, 0, 1, 1 }, { 100, 100, 101, 101 }, { 4, 4, 9, 9 } };
    EXPECT_EQ(pairs_of(*intersector_of(red, blue, 0.0)),
        std::vector<Pair>({ { 1001, 2002 }, { 1000, 2002 }, { 1000, 2000 } }));
}

TEST(Envelope_pair_intersector, an_empty_side_or_an_open_phase_gives_nothing)
{
    EXPECT_FALSE(intersector_of({ { 0, 0, 1, 1 } }, {}, 0.0)->next());
    EXPECT_FALSE(intersector_of({}, { { 0, 0, 1, 1 } }, 0.0)->next());
    // With no construction at all, next() returns false and does not throw.
    Envelope_pair_intersector fresh;
    EXPECT_FALSE(fresh.next());

    // Adding needs an open phase of the same colour, and ending needs one that was started. After
    // the two refused calls the object can still begin its red phase.
    Envelope_pair_intersector misuse;
    EXPECT_THROW(misuse.add_red_envelope(0, { 0, 0, 1, 1 }), Vexa_runtimecore::Common::Invalid_call_exception);
    EXPECT_THROW(misuse.end_blue_construction(), Vexa_runtimecore::Common::Invalid_call_exception);
    misuse.start_red_construction();
    misuse.add_red_envelope(0, { 0, 0, 1, 1 });
    EXPECT_THROW(misuse.add_blue_envelope(0, { 0, 0, 1, 1 }), Vexa_runtimecore::Common::Invalid_call_exception);
    EXPECT_FALSE(misuse.next()) << "a phase is open";
}

TEST(Envelope_pair_intersector, a_rebuilt_side_pairs_with_the_kept_one)
{
    std::mt19937_64 random(172);
    const auto red = random_boxes(random, 50);
    const auto blue = random_boxes(random, 60);
    const auto other_red = random_boxes(random, 40);
    auto intersector = intersector_of(red, blue, 0.0);
    // Runs the first iteration to its end, so the rebuild starts from an exhausted intersector.
    pairs_of(*intersector);
    // Starting red again drops the old red boxes but keeps the blue ones and the tolerance. There
    // are 40 new boxes after 50 old ones, so a leftover could appear as an element from 1040 to
    // 1049.
    intersector->start_red_construction();
    for (std::size_t i = 0; i < other_red.size(); ++i)
        intersector->add_red_envelope(int(i) + 1000, other_red[i]);
    intersector->end_red_construction();
    const std::vector<Pair> found = pairs_of(*intersector);
    EXPECT_EQ(std::set<Pair>(found.begin(), found.end()), brute_force(other_red, blue, 0.0));
}

// The square has vertices 0 to 3 and the hole 4 to 7, with the hole running in the opposite
// direction. Closing segments are implied: vertex 3 joins back to 0. The expected pairs below
// depend on this numbering.
std::unique_ptr<Multi_path_impl> ring_with_hole()
{
    auto polygon = std::make_unique<Multi_path_impl>(true);
    polygon->start_path(0, 0);
    polygon->line_to(0, 10);
    polygon->line_to(10, 10);
    polygon->line_to(10, 0);
    polygon->start_path(4, 4);
    polygon->line_to(6, 4);
    polygon->line_to(6, 6);
    polygon->line_to(4, 6);
    return polygon;
}

TEST(Envelope_pair_intersector, builders_offer_only_what_can_meet)
{
    const auto hole = ring_with_hole();
    const Multi_path_impl& polygon = *hole;
    // A line along x = 11, then far off to the right.
    Multi_path_impl line(false);
    line.start_path(11, 2);
    line.line_to(11, 8);
    line.line_to(50, 8);
    line.line_to(50, 40);
    // Elements are the start vertices of segments. The line is 11 - 10 = 1 from the square,
    // exactly the tolerance.
    auto segments = create_segment_pair_intersector(line, 1.0, polygon);
    ASSERT_TRUE(segments);
    std::set<Pair> found;
    while (segments->next())
        found.emplace(segments->get_red_element(), segments->get_blue_element());
    // The line's first two segments (start vertices 0 and 1) reach the
    // square's right side (start vertex 2) within 1; its third, far off, is
    // not offered, nor are the hole's segments.
    EXPECT_EQ(found, std::set<Pair>({ { 0, 2 }, { 1, 2 } }));
    // When nothing can meet, the builder returns an empty pointer, not an intersector without
    // pairs, so callers must test the result before calling next().
    EXPECT_FALSE(create_segment_pair_intersector(line, 0.5, polygon)) << "1 apart, tolerance 0.5";

    // The polygon is paired with itself, with the exterior-only flag set for red and not for blue.
    // Boxes decide here, not outlines: the hole's box, 4 to 6, lies inside the square's, 0 to 10,
    // so { 0, 1 } is offered although the rings never touch.
    auto paths = create_path_pair_intersector(polygon, polygon, true, false, 0.0);
    ASSERT_TRUE(paths);
    std::set<Pair> path_pairs;
    while (paths->next())
        path_pairs.emplace(paths->get_red_element(), paths->get_blue_element());
    EXPECT_EQ(path_pairs, std::set<Pair>({ { 0, 0 }, { 0, 1 } })) << "only the exterior ring of the red side";
}

} // namespace Envelope_pair_intersector_test
