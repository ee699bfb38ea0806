/*
 * Checks the vertices that area and point sequences write, and when they count as pixel-aligned.
 * The tests build sequences without a texture, fill them from a polygon or a hand-placed glyph,
 * and read the raw words of the vertex store, eight to a vertex. A recording buffer stands in for
 * the real one where a test needs to see which changes a sequence reports to its buffer.
 */
#include "map_renderer/sequences/Area_sequence.h"
#include "map_renderer/sequences/Point_sequence.h"

#include "geometry/multi_vertex/Polygon.h"
#include "map_renderer/sequences/Sequence_tessellator.h"
#include "map_renderer/textures/Texture_glyph.h"

#include "recording_buffer.h"

#include <gtest/gtest.h>

#include <cstring>

namespace Area_and_point_sequence_test {

using namespace Vexa_runtimecore;
using namespace Vexa_runtimecore::Map_renderer;

// A placed 16 × 8 glyph: box (-8, -4)-(8, 4) about its anchor, texture
// rectangle (0.1, 0.2)-(0.3, 0.4).
Texture_glyph placed_glyph()
{
    // The values are set by hand, so the expected corners can be worked out without rasterizing
    // anything.
    Texture_glyph glyph({});
    glyph.left = -8;
    glyph.right = 8;
    glyph.bottom = -4;
    glyph.top = 4;
    glyph.s_left = 0.1f;
    glyph.s_right = 0.3f;
    glyph.t_bottom = 0.2f;
    glyph.t_top = 0.4f;
    glyph.width = 16;
    glyph.height = 8;
    return glyph;
}

// An empty sequence with its origin at (0, 0); tests fill it with add_marker.
std::shared_ptr<Point_sequence> points()
{
    return Point_sequence::create(nullptr, 0, 0, {}, 0xFF000000u, 1, 1, 0);
}

// The "vertex" and "tex_coord" floats of every vertex.
std::vector<float> offsets_and_tex(const Sequence& sequence)
{
    // A vertex takes eight 32-bit words. Words 2 to 5 hold the offset and the texture coordinates
    // as float bit patterns, hence the memcpy instead of a conversion.
    std::vector<float> values;
    const auto& words = sequence.vertex_store().words;
    for (std::size_t v = 0; v < words.size(); v += 8) {
        float four[4];
        std::memcpy(four, &words[v + 2], sizeof four);
        values.insert(values.end(), four, four + 4);
    }
    return values;
}

TEST(Area_sequence, is_a_screen_relative_area)
{
    auto area = Area_sequence::create(nullptr, 0, 0, {}, 0xFF000000u, 1, 1, 0);
    EXPECT_EQ(area->type(), 3);
    EXPECT_EQ(area->shader_family(), 3);
    EXPECT_FALSE(area->flags() & Sequence::flag_pixel_aligned);
    EXPECT_FALSE(area->rotates_with_map());
    area->set_selected(true);
    EXPECT_FALSE(area->draws_halo());
    struct Case
    {
        int relative_to_map;
        float rotation;
        bool aligned;
    };
    // Relative to the screen, multiples of 90 degrees keep the alignment, negative ones too, and
    // 45 loses it. Relative to the map even an angle of 0 is not aligned.
    for (const Case c :
        { Case { 0, 180, true }, Case { 0, 45, false }, Case { 0, -270, true }, Case { 1, 0, false } }) {
        area->set_rotation(c.relative_to_map, c.rotation);
        EXPECT_EQ(area->pixel_aligned(), c.aligned) << c.rotation;
    }
}

TEST(Area_sequence, fills_with_tile_height_texture_coordinates)
{
    Geometry::Polygon square;
    square.start_path(0, 0);
    square.line_to(32, 0);
    square.line_to(32, 32);
    square.line_to(0, 32);
    // The origin is the square's centre, so the stored positions run from -16 to 16.
    auto area = Area_sequence::create(nullptr, 16, 16, {}, 0xFF000000u, 9, 6, 0);
    Sequence_tessellator tessellator;
    area->fill(tessellator, square, placed_glyph(), 0xFF0000FFu, 1, 1);
    // Height over width of the glyph: 8 / 16.
    EXPECT_FLOAT_EQ(area->tile_aspect(), 0.5f);
    EXPECT_EQ(area->fill_colour(), 0xFF0000FFu);
    const auto& words = area->vertex_store().words;
    ASSERT_EQ(words.size() % 8, 0u);
    // A square needs at least two triangles, which is six unindexed vertices.
    ASSERT_GE(words.size(), 6 * 8u);
    // The frame starts at the mean of the points (16, 16) and is 8 high.
    for (std::size_t v = 0; v < words.size(); v += 8) {
        float f[6];
        std::memcpy(f, &words[v], sizeof f);
        // Position plus origin minus frame start, in tile heights: the corner at x = 32 is stored
        // as 16 and gets 16 / 8 = 2, the one at x = 0 gets -2. Both axes are divided by the
        // height; the width comes in through the tile aspect.
        EXPECT_FLOAT_EQ(f[4], (f[0] + 16 - 16) / 8);
        EXPECT_FLOAT_EQ(f[5], (f[1] + 16 - 16) / 8);
        EXPECT_EQ(f[2], 0);
        // The fill colour is given as ARGB and stored with red and blue swapped, so opaque blue
        // 0xFF0000FF becomes 0xFFFF0000.
        EXPECT_EQ(words[v + 6], 0xFFFF0000u);
        EXPECT_EQ(words[v + 7], 9u);
    }
}

TEST(Point_sequence, markers_are_quads_turned_about_the_centre)
{
    const Texture_glyph glyph = placed_glyph();
    auto upright = points();
    // The offset (1, 2) moves the box corner (-8, 4) to (-7, 6). The marker's position (5, 6) is
    // no part of the floats compared here.
    upright->add_marker(glyph, { 5, 6 }, { 1, 2 }, 0xFFFFFFFFu, { 0, 0 }, 0);
    // TL, BL, TR, TR, BL, BR: offset and texture coordinates.
    EXPECT_EQ(offsets_and_tex(*upright),
        (std::vector<float> { -7, 6, 0.1f, 0.4f, -7, -2, 0.1f, 0.2f, 9, 6, 0.3f, 0.4f, 9, 6, 0.3f, 0.4f, -7, -2, 0.1f,
            0.2f, 9, -2, 0.3f, 0.2f }));
    EXPECT_FLOAT_EQ(upright->reference_edge(), 64);

    std::vector<std::vector<float>> turned;
    // The same turn written three ways, whole circles apart, so the vertices must agree up to
    // rounding.
    for (const double angle : { -30.0, 330.0, 690.0 }) {
        auto sequence = points();
        sequence->add_marker(glyph, { 5, 6 }, { 1, 2 }, 0xFFFFFFFFu, { 3, 1 }, angle);
        turned.push_back(offsets_and_tex(*sequence));
    }
    ASSERT_EQ(turned[0].size(), 24u);
    for (std::size_t i = 0; i < 24; ++i) {
        EXPECT_NEAR(turned[1][i], turned[0][i], 1e-4) << i;
        EXPECT_NEAR(turned[2][i], turned[0][i], 1e-4) << i;
    }
    // TL (-8, 4) + (1, 2) about (3, 1) at a = -30 degrees: e = -10, f = 5.
    const double a = -30 * M_PI / 180;
    // Here e = -8 + 1 - 3 and f = 4 + 2 - 1, the corner as seen from the centre. The turned corner
    // comes to about (-8.16, 0.33).
    EXPECT_NEAR(turned[0][0], 3 + -10 * std::cos(a) + 5 * std::sin(a), 1e-5);
    EXPECT_NEAR(turned[0][1], 1 + 10 * std::sin(a) + 5 * std::cos(a), 1e-5);
}

TEST(Point_sequence, keeps_pixel_alignment_at_right_angles_and_first_size)
{
    const Texture_glyph glyph = placed_glyph();
    auto right_angle = points();
    right_angle->add_marker(glyph, { 0, 0 }, { 0, 0 }, 0, { 0, 0 }, 90);
    EXPECT_TRUE(right_angle->flags() & Sequence::flag_pixel_aligned);
    auto slanted = points();
    slanted->add_marker(glyph, { 0, 0 }, { 0, 0 }, 0, { 0, 0 }, 45);
    EXPECT_FALSE(slanted->flags() & Sequence::flag_pixel_aligned);

    auto buffer = std::make_shared<Recording_buffer>();
    auto scaled = points();
    scaled->add_marker(glyph, { 0, 0 }, { 0, 0 }, 0, { 0, 0 }, 0);
    // Pixel alignment needs rotation relative to the screen.
    EXPECT_FALSE(scaled->pixel_aligned());
    // Makes the rotation relative to the screen, without which the alignment checks below could
    // not succeed.
    scaled->set_rotation(0, 0);
    scaled->add_to_buffer(buffer);
    // Drops what joining the buffer recorded, so that the lists below show just the effect of the
    // scaling.
    buffer->forget();
    // A factor of 1 changes nothing and must not reach the buffer.
    scaled->scale_offsets(1, { 0, 0 });
    EXPECT_TRUE(scaled->pixel_aligned());
    EXPECT_TRUE(buffer->property_kinds.empty());
    scaled->scale_offsets(2, { 0, 0 });
    EXPECT_FALSE(scaled->pixel_aligned());
    EXPECT_EQ(buffer->property_kinds, std::vector<int> { 16 });
    // Back to the first size, then a quarter turn: aligned again.
    buffer->forget();
    // Factors multiply: 2 from before times 0.5 is the first size again. The turn and the scaling
    // arrive in one call and are reported as one property change and one geometry change.
    scaled->update_vertices({ std::nullopt, 90.0f, 0.5f, std::nullopt, { 0, 0 } });
    EXPECT_TRUE(scaled->pixel_aligned());
    EXPECT_EQ(buffer->property_kinds, std::vector<int> { 16 });
    EXPECT_EQ(buffer->geometry_kinds, std::vector<int> { 4 });
    // Turning with the map is never pixel-aligned.
    scaled->set_rotation(1, 0);
    EXPECT_FALSE(scaled->pixel_aligned());
}

} // namespace Area_and_point_sequence_test
