/*
 * Checks the orientation test for single paths and, separately, the installing of ready-made
 * streams into a Multi_path_impl. The orientation cases build small rings whose top vertex has a
 * clear turn, wraps around the path ends or folds back on itself. The stream test replaces the
 * whole layout of a path geometry, then reads it through the ordinary queries and grows it once
 * more.
 */
#include "geometry/multi_vertex/is_path_clockwise.h"

#include "geometry/base/vertex_semantics.h"
#include "geometry/multi_vertex/Multi_path_impl.h"
#include "geometry/storage/Attribute_stream_of_dbl.h"
#include "geometry/storage/Attribute_stream_of_int32.h"
#include "geometry/storage/Attribute_stream_of_int_8.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace is_path_clockwise_test {

using namespace Vexa_runtimecore::Geometry;

// Needs at least one vertex, because front() on an empty vector is undefined. The path must be
// started before line_to can extend it, and the first vertex is not repeated at the end.
std::unique_ptr<Multi_path_impl> path_of(bool polygon, const std::vector<Point_2D>& vertices)
{
    auto mp = std::make_unique<Multi_path_impl>(polygon);
    mp->start_path(vertices.front());
    for (std::size_t i = 1; i < vertices.size(); ++i)
        mp->line_to(vertices[i]);
    return mp;
}

TEST(is_path_clockwise, the_turn_at_the_top_vertex_decides)
{
    struct Case
    {
        const char* name;
        bool polygon;
        std::vector<Point_2D> ring;
        bool clockwise;
    };
    // In the first square (0, 1) and (1, 1) share the top y, so (1, 1) is the top vertex. The path
    // arrives from (0, 1) and leaves to (1, 0), a right turn, hence clockwise. In the needle cases
    // both neighbours of (1, 3) are (0, 1), so there is no turn to read.
    const Case cases[] = {
        { "square clockwise", true, { { 0, 0 }, { 0, 1 }, { 1, 1 }, { 1, 0 } }, true },
        { "square counter-clockwise", true, { { 0, 0 }, { 1, 0 }, { 1, 1 }, { 0, 1 } }, false },
        // The top vertex first and last in path order: its neighbours wrap.
        { "top first", true, { { 1, 1 }, { 1, 0 }, { 0, 0 }, { 0, 1 } }, true },
        { "top last", false, { { 1, 0 }, { 0, 0 }, { 0, 1 }, { 1, 1 } }, true },
        // Equal y at the top: the greater x is the top vertex.
        { "flat top", true, { { 0, 0 }, { 0, 2 }, { 1, 2 }, { 2, 2 }, { 2, 0 } }, true },
        // A needle at the top folds back on itself: the ring area decides.
        { "needle on a clockwise ring", true, { { 0, 0 }, { 0, 1 }, { 1, 3 }, { 0, 1 }, { 2, 1 }, { 2, 0 } }, true },
        { "needle on a counter-clockwise ring", true, { { 0, 0 }, { 2, 0 }, { 2, 1 }, { 0, 1 }, { 1, 3 }, { 0, 1 } },
            false },
        // A polyline has no ring area to fall back on.
        { "needle on a polyline", false, { { 0, 0 }, { 0, 1 }, { 1, 3 }, { 0, 1 }, { 2, 1 }, { 2, 0 } }, false },
    };
    for (const auto& c : cases) {
        // The temporary geometry lives until the end of this full expression, long enough for the
        // call to use the reference.
        EXPECT_EQ(is_path_clockwise(*path_of(c.polygon, c.ring), 0), c.clockwise) << c.name;
    }
}

TEST(is_path_clockwise, each_path_answers_for_itself)
{
    auto ring = path_of(true, { { 0, 0 }, { 0, 10 }, { 10, 10 }, { 10, 0 } });
    Multi_path_impl& mp = *ring;
    // Starting again opens path 1 inside the same geometry. It runs against the direction of path
    // 0, so an answer taken from the wrong path would show.
    mp.start_path(2, 2);
    mp.line_to(8, 2);
    mp.line_to(8, 8);
    mp.line_to(2, 8);
    EXPECT_TRUE(is_path_clockwise(mp, 0));
    EXPECT_FALSE(is_path_clockwise(mp, 1));
    // Reversal swaps the neighbours of the top vertex (8, 8), turning its left turn into a right
    // one.
    mp.reverse_path(1);
    EXPECT_TRUE(is_path_clockwise(mp, 1));
}

// A reader's own layout: two paths of 3 and 2 vertices over 5 positions.
TEST(Multi_path_impl_stream_installers, install_the_layout_shared_and_unaltered)
{
    Multi_path_impl mp(false);
    mp.start_path(9, 9);
    mp.line_to(8, 8);
    // A weak pointer watches the old stream without keeping it alive; a shared one would stop it
    // from ever expiring below.
    const std::weak_ptr<Attribute_stream_of_int32> old_starts = mp.get_path_starts();

    // Ten doubles make five x, y pairs. Writing i at index i gives vertex k the position (2k, 2k +
    // 1), so vertex 4 is (8, 9).
    auto position = std::make_shared<Attribute_stream_of_dbl>(10);
    for (int i = 0; i < 10; ++i)
        position->write(i, i);
    // One entry more than there are paths: the last holds the vertex total. Sizes are differences
    // of neighbours, 3 - 0 and 5 - 3.
    auto starts = std::make_shared<Attribute_stream_of_int32>(3);
    starts->write(0, 0);
    starts->write(1, 3);
    starts->write(2, 5);
    auto flags = std::make_shared<Attribute_stream_of_int_8>(3, std::int8_t(0));
    flags->write(1, Multi_path_impl::closed_flag);
    mp.set_attribute_stream(Semantics::position, position);
    mp.set_paths_stream(starts);
    mp.set_path_flags_stream(flags);
    // Comes after all three streams are in place, so that what is derived from them is not rebuilt
    // from a half-replaced layout.
    mp.notify_modified(Multi_path_impl::everything_and_layout);

    EXPECT_EQ(mp.get_path_starts(), starts);
    EXPECT_EQ(mp.get_path_flags_stream_ref(), flags);
    EXPECT_TRUE(old_starts.expired());
    EXPECT_EQ(mp.get_point_count(), 5);
    EXPECT_EQ(mp.get_path_count(), 2);
    EXPECT_EQ(mp.get_path_size(0), 3);
    EXPECT_FALSE(mp.has_closed_flag(0));
    EXPECT_TRUE(mp.has_closed_flag(1));
    EXPECT_EQ(mp.get_xy(4), Point_2D(8, 9));
    // The open path of three vertices has two segments; the closed path of two also has two, as
    // its closing segment counts.
    EXPECT_EQ(mp.get_segment_count(), 2 + 2);
    Envelope_2D extent;
    mp.query_envelope_2D(extent);
    // The replaced vertices reached x = 9, so 8 also shows that no old extent survived.
    EXPECT_EQ(extent.xmax, 8);
    // Growing after the install appends behind the installed vertices.
    mp.line_to(20, 20);
    EXPECT_EQ(mp.get_point_count(), 6);
    EXPECT_EQ(mp.get_xy(5), Point_2D(20, 20));
    EXPECT_EQ(mp.get_xy(4), Point_2D(8, 9));
}

} // namespace is_path_clockwise_test
