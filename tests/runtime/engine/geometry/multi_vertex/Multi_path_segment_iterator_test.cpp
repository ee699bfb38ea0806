#include "geometry/multi_vertex/Multi_path_impl.h"
#include "geometry/multi_vertex/Multi_path_impl_Segment_iterator_impl.h"
#include "geometry/segments/Elliptic_arc.h"

#include "common/errors/Common_exceptions.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

using namespace Vexa_runtimecore::Geometry;
using Vexa_runtimecore::Common::Out_of_range_exception;

// An open path (0,0)-(1,0)-(2,0) and a closed square of side 10 at x = 20
// whose first segment is an arc bulging downwards.
void fill(Multi_path_impl& mp)
{
    mp.start_path(0, 0);
    mp.line_to(1, 0);
    mp.line_to(2, 0);
    Elliptic_arc arc;
    arc.construct_three_point({ 20, 0 }, { 30, 0 }, { 25, -5 });
    mp.add_segment(arc, true);
    mp.line_to(30, 10);
    mp.line_to(20, 10);
    mp.close_path(1);
}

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
    EXPECT_EQ(starts_of_walk(*it), (std::vector<int> { 0, 1, 3, 4, 5, 6 }));
    EXPECT_FALSE(it->next_path());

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
    EXPECT_EQ(it->get_end_point_index(), 3);
    EXPECT_FALSE(it->has_next_segment());
    EXPECT_EQ(it->next_segment(), nullptr);
    EXPECT_EQ(it->previous_segment()->get_start_xy(), Point_2D(20, 10));
    EXPECT_TRUE(it->has_previous_segment());
    it->set_circular(true);
    EXPECT_EQ(it->next_segment()->get_start_xy(), Point_2D(20, 10));
    EXPECT_EQ(it->next_segment()->get_type(), 5124) << "wrapped to the path's start";
    EXPECT_THROW(it->reset_to_path(3), Out_of_range_exception);
}

TEST(Multi_path_segment_iterator, positioned_at_a_vertex_and_over_curves)
{
    Multi_path_impl mp(false);
    fill(mp);
    auto at = mp.query_segment_iterator_at_vertex(4);
    EXPECT_EQ(at->get_path_index(), 1);
    EXPECT_EQ(at->get_cursor(), 1);
    EXPECT_EQ(at->next_segment()->get_start_xy(), Point_2D(30, 0));
    EXPECT_EQ(at->previous_segment()->get_start_xy(), Point_2D(30, 0));
    EXPECT_EQ(at->previous_segment()->get_type(), 5124);
    EXPECT_EQ(at->previous_segment(), nullptr);
    EXPECT_THROW(mp.query_segment_iterator_at_vertex(7), Out_of_range_exception);
    EXPECT_THROW(mp.query_segment_iterator_at_vertex(-1), Out_of_range_exception);

    auto curves = mp.query_segment_iterator();
    curves->next_path();
    EXPECT_EQ(curves->next_curve(), nullptr);
    curves->next_path();
    EXPECT_EQ(curves->next_curve()->get_type(), 5124);
    EXPECT_EQ(curves->next_curve(), nullptr);
}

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
    for (const auto& c : cases) {
        auto it = mp.query_limited_segment_iterator(c.rect);
        std::vector<Point_2D> starts;
        while (Segment* s = it->next_segment())
            starts.push_back(s->get_start_xy());
        EXPECT_EQ(starts, c.starts);
    }
}

} // namespace
