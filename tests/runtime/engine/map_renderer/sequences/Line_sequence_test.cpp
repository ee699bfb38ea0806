/*
 * Checks how line sequences turn paths into triangles: six vertices for a segment's body and nine
 * for each fan at a bend. Small helpers build a sequence and a path, and the tests read the
 * written vertices back by number, so they rely on the order in which fans and bodies are written.
 * A vertex keeps its map position apart from its offset, and s grows with the distance along the
 * path. The later tests cover extreme bends, closed paths and paths that cross the edge of the
 * world.
 */
#include "map_renderer/sequences/Line_sequence.h"

#include "common/errors/Common_exceptions.h"
#include "geometry/multi_vertex/Polygon.h"
#include "geometry/multi_vertex/Polyline.h"
#include "map_renderer/textures/Texture_glyph.h"

#include "test_line_glyph.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <initializer_list>
#include <memory>

namespace Line_sequence_test {

using namespace Vexa_runtimecore;
using namespace Vexa_runtimecore::Map_renderer;

using test_line_glyph::line_glyph;

// A world width of 0 is used where no cutting at a world edge is wanted; the 5 is the id that ends
// up in each vertex.
std::shared_ptr<Line_sequence> line(double world_width = 0, std::uint32_t argb = 0xFF102030u)
{
    return Line_sequence::create(nullptr, 0, 0, {}, argb, 5, 0, world_width);
}

std::unique_ptr<Geometry::Polyline> polyline_of(std::initializer_list<std::initializer_list<Geometry::Point_2D>> paths)
{
    auto result = std::make_unique<Geometry::Polyline>();
    for (const auto& path : paths) {
        bool first = true;
        // The first point of each inner list opens a new path and the others extend it, so one
        // call can build several separate paths.
        for (const auto& point : path) {
            if (first)
                result->start_path(point.x, point.y);
            else
                result->line_to(point.x, point.y);
            first = false;
        }
    }
    return result;
}

// Mirrors one stored vertex: eight fields of four bytes, 32 in all. Order and sizes must match the
// store, because the bytes are copied straight in.
struct Vertex
{
    float map_x;
    float map_y;
    float offset_x;
    float offset_y;
    float s;
    float t;
    std::uint32_t colour;
    std::uint32_t id;
};

Vertex vertex(const Sequence& sequence, int number)
{
    Vertex v;
    // The store is an array of words, eight to a vertex, so vertex 2 starts at word 16.
    std::memcpy(&v, &sequence.vertex_store().words[static_cast<std::size_t>(number) * 8], sizeof v);
    return v;
}

TEST(Line_sequence, is_a_line_kind_and_keeps_faint_colours_drawable)
{
    auto faint = line(0, 0x01FF0000u);
    EXPECT_EQ(faint->type(), 2);
    EXPECT_EQ(faint->shader_family(), 2);
    EXPECT_FALSE(faint->flags() & Sequence::flag_pixel_aligned);
    // An alpha of 1 is raised to 2, both in the sequence's base alpha and in the colour written to
    // the vertices.
    EXPECT_EQ(faint->base_alpha(), 2);
    faint->add_path_segments(*polyline_of({ { { 0, 0 }, { 10, 0 } } }), line_glyph(), 0x01FF0000u, 1);
    ASSERT_EQ(faint->vertex_store().vertex_count(), 6);
    EXPECT_EQ(vertex(*faint, 0).colour >> 24, 2u);
    EXPECT_EQ(vertex(*faint, 0).id, 5u);
}

TEST(Line_sequence, straight_continuations_write_no_joins)
{
    auto sequence = line();
    sequence->add_path_with_joins(*polyline_of({ { { 0, 0 }, { 5, 0 }, { 10, 0 } } }), line_glyph(), 0xFF000000u, 1);
    // Two bodies of six and nothing else; a bend at (5, 0) would have added two fans of nine.
    EXPECT_EQ(sequence->vertex_store().vertex_count(), 12);
    // P2, P1, Q2 of the first body: the offsets are the edges along n.
    EXPECT_FLOAT_EQ(vertex(*sequence, 0).offset_y, 2);
    EXPECT_FLOAT_EQ(vertex(*sequence, 1).offset_y, -2);
    EXPECT_FLOAT_EQ(vertex(*sequence, 2).map_x, 5);
}

TEST(Line_sequence, a_right_angle_extends_both_bodies_by_the_edge)
{
    auto sequence = line();
    sequence->add_path_with_joins(*polyline_of({ { { 0, 0 }, { 10, 0 }, { 10, 10 } } }), line_glyph(), 0xFF000000u, 1);
    // Two bodies of six and two fans of nine.
    ASSERT_EQ(sequence->vertex_store().vertex_count(), 30);
    // The first segment's end fan comes first (A, B, C at the bend) ...
    EXPECT_FLOAT_EQ(vertex(*sequence, 0).map_x, 10);
    // ... then its body, whose far corners pull back by l = 2 along u and
    // end at s 1 - 2/10.
    const auto q2 = vertex(*sequence, 9 + 2);
    EXPECT_FLOAT_EQ(q2.map_x, 10);
    EXPECT_FLOAT_EQ(q2.offset_x, -2);
    EXPECT_FLOAT_EQ(q2.offset_y, 2);
    EXPECT_FLOAT_EQ(q2.s, 0.8f);
    // The second segment starts at s 1 (its fan edge) and its body at
    // 1 + 2/10, pushed forward by h = 2 along its u (0, 1).
    const auto p2 = vertex(*sequence, 15 + 9);
    EXPECT_FLOAT_EQ(p2.offset_y, 2);
    EXPECT_FLOAT_EQ(p2.s, 1.2f);
    // Catches divisions by zero in any corner, including those not checked by value above.
    for (int i = 0; i < 30; ++i) {
        const auto v = vertex(*sequence, i);
        EXPECT_TRUE(std::isfinite(v.offset_x) && std::isfinite(v.offset_y) && std::isfinite(v.s)) << i;
    }
}

TEST(Line_sequence, joined_paths_extrude_again_as_if_built_at_the_new_resolution)
{
    // Two paths with different shapes and colours, so that extruding again has to keep each path's
    // own data and their order.
    const auto bend = polyline_of({ { { 0, 0 }, { 10, 0 }, { 10, 10 } } });
    const auto zigzag = polyline_of({ { { 20, 0 }, { 25, 8 }, { 30, 0 } } });
    auto sequence = line();
    sequence->add_path_with_joins(*bend, line_glyph(), 0xFF000000u, 1);
    sequence->add_path_with_joins(*zigzag, line_glyph(), 0xFF0000FFu, 1);
    sequence->set_flag2(true);
    // A copy, needed because the sequence's own words are replaced below. It later proves that the
    // resolution made a difference, which equality with the expected words alone would not.
    const auto at_one = sequence->vertex_store().words;
    auto expected = line();
    expected->add_path_with_joins(*bend, line_glyph(), 0xFF000000u, 4);
    expected->add_path_with_joins(*zigzag, line_glyph(), 0xFF0000FFu, 4);
    sequence->extrude_joined_again(4);
    EXPECT_EQ(sequence->vertex_store().words, expected->vertex_store().words);
    EXPECT_NE(sequence->vertex_store().words, at_one);
    EXPECT_TRUE(sequence->flag2());

    // Segments alone keep what they are.
    auto segments = line();
    segments->add_path_segments(*bend, line_glyph(), 0xFF000000u, 1);
    const auto before = segments->vertex_store().words;
    segments->extrude_joined_again(4);
    EXPECT_EQ(segments->vertex_store().words, before);
}

TEST(Line_sequence, u_turns_and_short_segments_stay_bounded)
{
    // With 0.0 the path turns back exactly on itself; with 1e-4 it almost does, where the corner
    // extension would grow towards infinity if it were not limited.
    for (const double back : { 0.0, 1e-4 }) {
        auto sequence = line();
        sequence->add_path_with_joins(
            *polyline_of({ { { 0, 0 }, { 10, 0 }, { 0, back } } }), line_glyph(), 0xFF000000u, 1);
        for (int i = 0; i < sequence->vertex_store().vertex_count(); ++i) {
            const auto v = vertex(*sequence, i);
            ASSERT_TRUE(std::isfinite(v.offset_x) && std::isfinite(v.s)) << back << " " << i;
            // Never beyond half the limit.
            EXPECT_LE(std::fabs(v.offset_x), 10.0f + 1e-4f);
        }
    }
    // A 1-unit segment between two right angles: h + l = 4 > 1, both
    // scaled to 0.5.
    auto sequence = line();
    // The edge is 2, so the 1-unit segment would be shortened by 2 at each end. Scaling by 1/4
    // gives 0.5 each, which together just use up its length.
    sequence->add_path_with_joins(
        *polyline_of({ { { 0, -10 }, { 0, 0 }, { 1, 0 }, { 1, 10 } } }), line_glyph(), 0xFF000000u, 1);
    bool seen = false;
    for (int i = 0; i < sequence->vertex_store().vertex_count(); ++i) {
        const auto v = vertex(*sequence, i);
        // Looks for the short segment's start corner at (0, 0), pushed 0.5 along the segment and 2
        // to the side. All vertices are searched, so the position in the store does not matter.
        if (v.map_y == 0 && v.map_x == 0 && v.offset_y == 2 && v.t == 1 && std::fabs(v.offset_x - 0.5f) < 1e-6f)
            seen = true;
    }
    EXPECT_TRUE(seen);
}

TEST(Line_sequence, s_runs_along_each_path_from_zero)
{
    auto sequence = line();
    sequence->add_path_segments(
        *polyline_of({ { { 0, 0 }, { 10, 0 }, { 10, 5 } }, { { 50, 50 }, { 50, 70 } } }), line_glyph(), 0xFF000000u, 1);
    ASSERT_EQ(sequence->vertex_store().vertex_count(), 18);
    // P2 and Q2 of each body.
    EXPECT_FLOAT_EQ(vertex(*sequence, 0).s, 0);
    EXPECT_FLOAT_EQ(vertex(*sequence, 2).s, 1);
    EXPECT_FLOAT_EQ(vertex(*sequence, 6).s, 1);
    EXPECT_FLOAT_EQ(vertex(*sequence, 8).s, 1.5f);
    EXPECT_FLOAT_EQ(vertex(*sequence, 12).s, 0);
    EXPECT_FLOAT_EQ(vertex(*sequence, 14).s, 2);
}

TEST(Line_sequence, a_closed_path_gets_its_closing_segment)
{
    Geometry::Polygon triangle;
    triangle.start_path(0, 0);
    triangle.line_to(10, 0);
    triangle.line_to(10, 10);
    // The polygon's path counts as closed without a closing call, which is why two line_to calls
    // give three segments, or 18 vertices.
    ASSERT_TRUE(triangle.has_closed_flag(0));
    auto sequence = line();
    sequence->add_path_segments(triangle, line_glyph(), 0xFF000000u, 1);
    EXPECT_EQ(sequence->vertex_store().vertex_count(), 18);
    // With joins every point is a bend: three fans as well.
    auto joined = line();
    joined->add_path_with_joins(triangle, line_glyph(), 0xFF000000u, 1);
    // Each of the three bends gets a fan from both segments that meet there: 6 fans of 9 make 54
    // on top of the 18 body vertices, 72 in all.
    EXPECT_EQ(joined->vertex_store().vertex_count(), 18 + 6 * 9);
}

TEST(Line_sequence, segments_are_cut_at_the_world_edge)
{
    // With a width of 360 the frame runs from -180 to 180. The segment crosses 180 halfway, so the
    // cut is at y = 10, and its end at 190 becomes -170 in the next frame.
    auto sequence = line(360);
    sequence->add_path_segments(*polyline_of({ { { 170, 0 }, { 190, 20 } } }), line_glyph(), 0xFF000000u, 1);
    ASSERT_EQ(sequence->vertex_store().vertex_count(), 12);
    // A to the edge at 180, then from the edge at -180 to B in its frame.
    EXPECT_FLOAT_EQ(vertex(*sequence, 0).map_x, 170);
    EXPECT_FLOAT_EQ(vertex(*sequence, 2).map_x, 180);
    EXPECT_FLOAT_EQ(vertex(*sequence, 2).map_y, 10);
    EXPECT_FLOAT_EQ(vertex(*sequence, 6).map_x, -180);
    EXPECT_FLOAT_EQ(vertex(*sequence, 6).map_y, 10);
    EXPECT_FLOAT_EQ(vertex(*sequence, 8).map_x, -170);

    auto wide = line(360);
    try {
        // The first two segments stay in one frame. The third runs from 170 to 600, past the edges
        // at 180 and 540, and so touches three frames.
        wide->add_path_segments(
            *polyline_of({ { { 0, 0 }, { 10, 0 }, { 170, 0 }, { 600, 0 } } }), line_glyph(), 0xFF000000u, 1);
        FAIL();
    } catch (const Common::Internal_error_exception& e) {
        EXPECT_EQ(e.message(), "Line sequences that span more than two frames are not supported");
        EXPECT_EQ(e.code(), 19);
    }
    // What was written before stays.
    EXPECT_EQ(wide->vertex_store().vertex_count(), 12);

    // Segments to points that are not numbers are left out.
    auto broken = line(360);
    // Both segments that touch the bad point are dropped; the one from 10 to 20 remains and gives
    // the six vertices.
    broken->add_path_segments(
        *polyline_of({ { { 0, 0 }, { std::nan(""), 0 }, { 10, 0 }, { 20, 0 } } }), line_glyph(), 0xFF000000u, 1);
    EXPECT_EQ(broken->vertex_store().vertex_count(), 6);
}

} // namespace Line_sequence_test
