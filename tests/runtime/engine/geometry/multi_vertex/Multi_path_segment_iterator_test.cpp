/*
 * Walks the segments of a multipath through its iterators and compares what they return with
 * segments listed by hand or with a second walk. An iterator stands between segments: next_segment
 * returns the one ahead and steps over it, previous_segment the one behind. A plain iterator has
 * to enter a path with next_path or previous_path before it yields segments, while one limited to
 * a rectangle goes from path to path by itself. The cases share two fill functions for their
 * geometry and a few helpers that record a walk.
 */
#include "geometry/base/vertex_semantics.h"
#include "geometry/multi_vertex/Multi_path_impl.h"
#include "geometry/multi_vertex/Multi_path_impl_Segment_iterator_impl.h"
#include "geometry/segments/Cubic_bezier.h"
#include "geometry/segments/Elliptic_arc.h"

#include "common/errors/Common_exceptions.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <vector>

namespace Multi_path_segment_iterator_test {

using namespace Vexa_runtimecore::Geometry;
using Vexa_runtimecore::Common::Invalid_call_exception;
using Vexa_runtimecore::Common::Out_of_range_exception;

// An open path (0,0)-(1,0)-(2,0) and a closed square of side 10 at x = 20
// whose first segment is an arc bulging downwards.
void fill(Multi_path_impl& mp)
{
    // Alone in a multipath, the open path takes vertices 0 to 2 and the square 3 to 6. That makes
    // 2 + 4 = 6 segments, the last running from (20, 10) back to (20, 0).
    mp.start_path(0, 0);
    mp.line_to(1, 0);
    mp.line_to(2, 0);
    Elliptic_arc arc;
    arc.construct_three_point({ 20, 0 }, { 30, 0 }, { 25, -5 });
    mp.add_segment(arc, true);
    mp.line_to(30, 10);
    mp.line_to(20, 10);
    // Closes the last path rather than path 1, because this also runs on a multipath that already
    // has a path.
    mp.close_path(mp.get_path_count() - 1);
}

// Expects an iterator that stands before the first path to be walked. The segment index counts
// within the path, so adding the path's first vertex gives the running index of the segment's
// start.
std::vector<int> starts_of_walk(Multi_path_impl::Segment_iterator_impl& it)
{
    std::vector<int> starts;
    while (it.next_path())
        while (it.has_next_segment()) {
            it.next_segment();
            starts.push_back(it.get_path_first_vertex() + it.get_segment_index());
        }
    return starts;
}

TEST(Multi_path_segment_iterator, walks_every_segment_path_by_path)
{
    Multi_path_impl mp(false);
    fill(mp);
    auto it = mp.query_segment_iterator();
    // Vertex 2 is missing because it ends the open path and starts no segment; 6 starts the
    // closing one.
    EXPECT_EQ(starts_of_walk(*it), (std::vector<int> { 0, 1, 3, 4, 5, 6 }));
    EXPECT_FALSE(it->next_path());

    // Resetting only places the iterator in front of path 1; next_path then enters it.
    it->reset_to_path(1);
    ASSERT_TRUE(it->next_path());
    EXPECT_TRUE(it->is_path_closed());
    Segment* first = it->next_segment();
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->get_type(), 5124);
    EXPECT_EQ(it->get_end_point_index(), 4);
    it->next_segment();
    it->next_segment();
    Segment* closing = it->next_segment();
    EXPECT_EQ(closing->get_end_xy(), Point_2D(20, 0));
    // The closing segment ends at the path's first vertex, 3, not at the next index, 7.
    EXPECT_EQ(it->get_end_point_index(), 3);
    EXPECT_FALSE(it->has_next_segment());
    // Running off the end returns null and leaves the cursor there, so one step back gives the
    // closing segment again.
    EXPECT_EQ(it->next_segment(), nullptr);
    EXPECT_EQ(it->previous_segment()->get_start_xy(), Point_2D(20, 10));
    EXPECT_TRUE(it->has_previous_segment());
    it->set_circular(true);
    // The step back left the cursor in front of the closing segment, so that one comes first and
    // the wrap follows after it.
    EXPECT_EQ(it->next_segment()->get_start_xy(), Point_2D(20, 10));
    EXPECT_EQ(it->next_segment()->get_type(), 5124) << "wrapped to the path's start";
    EXPECT_THROW(it->reset_to_path(3), Out_of_range_exception);
}

// Pieces cut from a walked segment take their attributes from it, so the walk
// gives every attribute of the multipath at both ends.
TEST(Multi_path_segment_iterator, segments_carry_the_vertices_attributes)
{
    Multi_path_impl mp(false);
    fill(mp);
    // Each value encodes its vertex, z as 10 * v and m as -v, so a wrong index at either end of a
    // segment shows up at once.
    for (int v = 0; v < mp.get_point_count(); ++v) {
        mp.set_attribute(Semantics::z, v, 0, 10.0 * v);
        mp.set_attribute(Semantics::m, v, 0, -1.0 * v);
    }
    auto it = mp.query_segment_iterator();
    int closing_segments = 0;
    while (it->next_path())
        while (Segment* segment = it->next_segment()) {
            const int start = it->get_path_first_vertex() + it->get_segment_index();
            const int end = it->get_end_point_index();
            EXPECT_EQ(segment->get_description(), mp.get_description());
            EXPECT_EQ(segment->get_end_attribute(0, Semantics::z, 0), 10.0 * start);
            EXPECT_EQ(segment->get_end_attribute(1, Semantics::z, 0), 10.0 * end);
            EXPECT_EQ(segment->get_end_attribute(1, Semantics::m, 0), -1.0 * end) << start;
            closing_segments += end < start ? 1 : 0;
        }
    // Only a closing segment ends at a lower index than it starts, here 6 to 3, so this proves
    // that the wrapped end was among the segments checked.
    EXPECT_EQ(closing_segments, 1);
}

// An iterator asked for at a vertex is already inside the path, with no next_path needed. Vertex 4
// is the second of the path beginning at 3, hence cursor 1.
TEST(Multi_path_segment_iterator, positioned_at_a_vertex_and_over_curves)
{
    Multi_path_impl mp(false);
    fill(mp);
    auto at = mp.query_segment_iterator_at_vertex(4);
    EXPECT_EQ(at->get_path_index(), 1);
    EXPECT_EQ(at->get_cursor(), 1);
    EXPECT_EQ(at->next_segment()->get_start_xy(), Point_2D(30, 0));
    // Turning round returns the same segment again, since the cursor has just stepped over it.
    // After the arc the path's start is reached and null follows.
    EXPECT_EQ(at->previous_segment()->get_start_xy(), Point_2D(30, 0));
    EXPECT_EQ(at->previous_segment()->get_type(), 5124);
    EXPECT_EQ(at->previous_segment(), nullptr);
    // The vertices run from 0 to 6, so 7 is the first index beyond them.
    EXPECT_THROW(mp.query_segment_iterator_at_vertex(7), Out_of_range_exception);
    EXPECT_THROW(mp.query_segment_iterator_at_vertex(-1), Out_of_range_exception);
}

// Whether or not the multipath has curves, a search that finds none leaves
// the cursor at the end of the path.
TEST(Multi_path_segment_iterator, next_curve_ends_at_the_path_end)
{
    Multi_path_impl with_curves(false);
    fill(with_curves);
    Multi_path_impl lines_only(false);
    lines_only.start_path(0, 0);
    lines_only.line_to(1, 0);
    lines_only.line_to(2, 0);
    struct Case
    {
        const char* name;
        // A reference, so the two multipaths have to outlive the table of cases.
        const Multi_path_impl& mp;
        int path;
        int curves_found;
        // Also the cursor expected once the search has run out, as the cursor then stands behind
        // the last segment.
        int segment_count;
    } const cases[] = {
        { "curves elsewhere", with_curves, 0, 0, 2 },
        { "a curve, then none left", with_curves, 1, 1, 4 },
        { "no curves at all", lines_only, 0, 0, 2 },
    };
    for (const Case& c : cases) {
        auto it = c.mp.query_segment_iterator();
        it->reset_to_path(c.path);
        ASSERT_TRUE(it->next_path()) << c.name;
        int found = 0;
        // Straight segments are stepped over without being returned; null means that no curve is
        // left in this path.
        while (Segment* curve = it->next_curve()) {
            EXPECT_TRUE(curve->is_curve()) << c.name;
            ++found;
        }
        EXPECT_EQ(found, c.curves_found) << c.name;
        EXPECT_EQ(it->get_cursor(), c.segment_count) << c.name;
        EXPECT_FALSE(it->has_next_segment()) << c.name;
        EXPECT_EQ(it->next_segment(), nullptr) << c.name;
        EXPECT_EQ(it->previous_segment()->get_start_xy(),
            it->get_path_first_vertex() == 0 ? Point_2D(1, 0) : Point_2D(20, 10))
            << c.name << ": the last segment is one step back";
    }
}

// One step of a walk, copied out of the iterator so that whole walks can be compared after it has
// moved on.
struct Visit
{
    int path;
    int segment;
    int type;
    Point_2D start;
    bool operator==(const Visit& o) const
    {
        return path == o.path && segment == o.segment && type == o.type && start == o.start;
    }
};

// Paths with curves between a path of one vertex (no segment), an empty
// path and a closed path of a Bezier and two lines.
void fill_with_empty_paths(Multi_path_impl& mp)
{
    // With the square and the open path in between, this makes five paths with 0, 2, 4, 0 and 3
    // segments. The lone vertex shifts the paths of fill by one, so the closed square is path 2.
    const Point_2D lone[] = { { 5, 5 } };
    mp.insert_path(-1, lone, 0, 1, true);
    fill(mp);
    // With a count of 0 there are no points to read, so a null array will do.
    mp.insert_path(-1, nullptr, 0, 0, true);
    Cubic_bezier bezier;
    bezier.set_start_xy(40, 0);
    bezier.set_end_xy(43, 0);
    bezier.set_control_points({ 41, 2 }, { 42, -2 });
    mp.add_segment(bezier, true);
    mp.line_to(43, 5);
    mp.close_path(mp.get_path_count() - 1);
}

// Resets first, so an iterator left anywhere can be used. The inner loop relies on the cursor and
// the segment count, which lets paths without segments pass with no visit.
std::vector<Visit> forward_walk(Multi_path_impl::Segment_iterator_impl& it)
{
    std::vector<Visit> visits;
    it.reset_to_first_path();
    while (it.next_path())
        while (it.get_cursor() < it.get_segment_count()) {
            Segment* s = it.next_segment();
            visits.push_back({ it.get_path_index(), it.get_segment_index(), s->get_type(), s->get_start_xy() });
        }
    return visits;
}

// Starts behind the last path. previous_path has to enter each path at its end, since the loop
// runs until the cursor is back at 0; the index read after each step is that of the segment just
// returned.
std::vector<Visit> backward_walk(Multi_path_impl::Segment_iterator_impl& it)
{
    std::vector<Visit> visits;
    it.reset_to_last_path();
    while (it.previous_path())
        while (it.get_cursor() > 0) {
            Segment* s = it.previous_segment();
            visits.push_back({ it.get_path_index(), it.get_segment_index(), s->get_type(), s->get_start_xy() });
        }
    return visits;
}

TEST(Multi_path_segment_iterator, walks_backward_path_by_path)
{
    Multi_path_impl mp(false);
    fill_with_empty_paths(mp);
    ASSERT_EQ(mp.get_path_count(), 5);
    ASSERT_EQ(mp.get_path_size(3), 0);
    auto it = mp.query_segment_iterator();
    const std::vector<Visit> forward = forward_walk(*it);
    // 0 + 2 + 4 + 0 + 3 segments. Checked here so that two equally empty walks could not pass as
    // equal.
    ASSERT_EQ(forward.size(), 9u);
    std::vector<Visit> backward = backward_walk(*it);
    // Turned round, the backward walk must match the forward one visit by visit, in path, segment
    // index, type and start.
    std::reverse(backward.begin(), backward.end());
    EXPECT_EQ(backward, forward);

    // The end conditions: nothing before the first path, and the backward
    // walk's start stands before nothing at all.
    EXPECT_FALSE(it->previous_path());
    // The failed step leaves the iterator on the first path.
    EXPECT_EQ(it->get_path_index(), 0);
    it->reset_to_last_path();
    // Before any path is entered, path index and cursor are both -1, and asking for a segment
    // yields null.
    EXPECT_EQ(it->get_path_index(), -1);
    EXPECT_EQ(it->get_cursor(), -1);
    EXPECT_EQ(it->previous_segment(), nullptr);
    EXPECT_FALSE(it->next_path()) << "nothing after the last path";
    // Placed in front of path 4, the iterator can go either way; going back enters path 3, the
    // empty one.
    it->reset_to_path(4);
    ASSERT_TRUE(it->previous_path());
    EXPECT_EQ(it->get_path_index(), 3);
    EXPECT_EQ(it->get_segment_count(), 0) << "the empty path";
    EXPECT_EQ(it->previous_segment(), nullptr);

    Multi_path_impl empty(false);
    auto none = empty.query_segment_iterator();
    // A multipath without paths has nothing on either side of the start position.
    none->reset_to_last_path();
    EXPECT_FALSE(none->previous_path());
    EXPECT_FALSE(none->next_path());
}

// A clone and a copied state go on from the same place, each with its own
// segment; states pass only between iterators of one multipath.
TEST(Multi_path_segment_iterator, clones_and_copied_states_walk_on_alone)
{
    Multi_path_impl mp(false);
    fill_with_empty_paths(mp);
    auto it = mp.query_segment_iterator();
    it->reset_to_path(2);
    ASSERT_TRUE(it->next_path());
    // Moves past the arc, so the state to be copied is path 2, cursor 1, with the circular setting
    // turned on next.
    it->next_segment();
    it->set_circular(true);

    auto copy = it->clone();
    auto assigned = mp.query_segment_iterator();
    assigned->copy_state(*it);
    for (auto* other : { copy.get(), assigned.get() }) {
        EXPECT_EQ(other->get_path_index(), 2);
        EXPECT_EQ(other->get_cursor(), 1);
        // Position and settings are copied but not the loaded segment, so the index stays -1 until
        // the copy makes its own step.
        EXPECT_EQ(other->get_segment_index(), -1) << "no segment loaded yet";
        EXPECT_TRUE(other->is_path_closed());
        Segment* s = other->next_segment();
        EXPECT_EQ(s->get_start_xy(), Point_2D(30, 0));
        EXPECT_NE(s, it->next_segment()) << "a segment of its own";
        // Undoes the step made by the comparison above, so the second round finds the original at
        // cursor 1 again.
        it->previous_segment();
        // Two more steps bring the cursor from 2 to 4, the path's end, and the next one must wrap
        // to the arc.
        other->next_segment();
        other->next_segment();
        EXPECT_EQ(other->next_segment()->get_type(), 5124) << "circular, as the original";
        EXPECT_TRUE(other->next_path());
        EXPECT_EQ(other->get_path_index(), 3);
    }
    // However far the copies went, the original has not moved.
    EXPECT_EQ(it->get_path_index(), 2);
    EXPECT_EQ(it->get_cursor(), 1);

    Multi_path_impl elsewhere(false);
    fill(elsewhere);
    EXPECT_THROW(elsewhere.query_segment_iterator()->copy_state(*it), Invalid_call_exception);
}

// Expects just the segments that meet the rectangle, in walking order. The second rectangle lies
// between the two paths and gives none; the last meets the square's top and its closing side.
TEST(Multi_path_segment_iterator, limited_to_a_rectangle)
{
    Multi_path_impl mp(false);
    fill(mp);
    struct Case
    {
        Envelope_2D rect;
        std::vector<Point_2D> starts;
    };
    const Case cases[] = {
        { Envelope_2D(1.5, -1, 1.7, 1), { { 1, 0 } } },
        { Envelope_2D(2, 5, 19, 6), {} },
        // Only touched: the arc's lowest point is (25, -5).
        { Envelope_2D(24, -6, 26, -5), { { 20, 0 } } },
        { Envelope_2D(0.5, 9, 25, 20), { { 30, 10 }, { 20, 10 } } },
    };
    // By testing every segment, then through a quad tree of the segments.
    for (const bool with_tree : { false, true }) {
        // Built in the second round only, so the same rectangles and answers serve both ways of
        // searching.
        if (with_tree)
            mp.build_segment_quad_tree();
        for (const auto& c : cases) {
            auto it = mp.query_limited_segment_iterator(c.rect);
            std::vector<Point_2D> starts;
            // Goes on across paths without next_path; null ends the whole search.
            while (Segment* s = it->next_segment())
                starts.push_back(s->get_start_xy());
            EXPECT_EQ(starts, c.starts) << with_tree;
        }
    }
}

// Random walks of several paths, open and closed, and random rectangles: the
// quad tree's sorted hits give the segments the plain walk gives, in the
// same order, whether hits follow one another or not.
TEST(Multi_path_segment_iterator, limited_through_a_quad_tree_as_without)
{
    // A fixed seed makes the generator deliver the same sequence on each run.
    std::mt19937_64 random(18205);
    std::uniform_real_distribution<double> step(-3, 3);
    std::uniform_real_distribution<double> coordinate(-40, 40);
    Multi_path_impl plain(false);
    for (int p = 0; p < 12; ++p) {
        double x = coordinate(random);
        double y = coordinate(random);
        plain.start_path(x, y);
        for (int v = 0; v < 60; ++v)
            plain.line_to(x += step(random), y += step(random));
        // Closes paths 0, 3, 6 and 9, so closing segments, whose end index lies before their
        // start, are among the hits.
        if (p % 3 == 0)
            plain.close_path(p);
    }
    Multi_path_impl fast(false);
    // The copy is made before the tree is built, so the tree belongs to this one alone and the
    // other still tests each segment.
    plain.copy_to(fast);
    fast.build_segment_quad_tree();
    const auto starts = [](Multi_path_impl& mp, const Envelope_2D& rect) {
        std::vector<int> found;
        auto it = mp.query_limited_segment_iterator(rect);
        while (it->next_segment())
            found.push_back(it->get_path_first_vertex() + it->get_segment_index());
        return found;
    };
    int consecutive = 0;
    for (int q = 0; q < 300; ++q) {
        const double x = coordinate(random);
        const double y = coordinate(random);
        // Every fifth rectangle is 60 wide and catches long runs of neighbours; the small ones
        // mostly give scattered hits or none.
        const double size = q % 5 == 0 ? 60 : 6;
        const Envelope_2D rect(x, y, x + size, y + size);
        const std::vector<int> expected = starts(plain, rect);
        ASSERT_EQ(starts(fast, rect), expected) << q;
        // Counts hits that directly follow the one before. The total checked at the end makes sure
        // that such runs really came up in the random data.
        for (std::size_t i = 1; i < expected.size(); ++i)
            consecutive += expected[i] == expected[i - 1] + 1;
    }
    EXPECT_GT(consecutive, 1000) << "runs of neighbouring hits were walked";
}

} // namespace Multi_path_segment_iterator_test
