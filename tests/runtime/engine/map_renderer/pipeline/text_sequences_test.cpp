#include "map_renderer/pipeline/Multi_sequence.h"
#include "map_renderer/pipeline/Placed_text_cache.h"
#include "map_renderer/pipeline/Sequence_factory.h"
#include "map_renderer/pipeline/Vector_pipeline.h"

#include "cim_rasterizer/drawing/initialize_cim_rasterizer.h"
#include "geometry/model/Envelope.h"
#include "geometry/model/Point.h"
#include "geometry/multi_vertex/Multi_point.h"
#include "geometry/multi_vertex/Polygon.h"
#include "labeling/engine/Label_layout.h"
#include "labeling/text/Skia_font.h"
#include "map_renderer/sequences/Graphic_buffer.h"
#include "map_renderer/sequences/Text_sequence.h"
#include "map_renderer/symbols/Text_symbol.h"
#include "map_renderer/symbols/Texture_font_symbol.h"
#include "map_renderer/textures/Texture_glyph.h"
#include "map_renderer/textures/Textures_manager.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <string>
#include <vector>

namespace text_sequences_test {

using namespace Vexa_runtimecore;
using namespace Vexa_runtimecore::Map_renderer;

constexpr int words_per_vertex = 8;
constexpr int vertices_per_quad = 6;

struct Fixture
{
    Fixture() { Cim_rasterizer::initialize_cim_rasterizer(); }

    std::shared_ptr<Vector_pipeline> pipeline = Vector_pipeline::create();
    std::shared_ptr<Graphic_buffer> buffer = Graphic_buffer::create(pipeline, 0, false);
    std::shared_ptr<Sequence_factory> factory = Sequence_factory::create(buffer, -1.0, 1.0, 1);

    std::shared_ptr<Multi_sequence> make(Text_symbol& symbol, const std::shared_ptr<Geometry::Geometry>& geometry,
        float angle = 0, Sort_key key = { 3, 7, 0 }) const
    {
        return factory->create_text_sequences(symbol, geometry, key, angle, 42, 0, 0);
    }
};

Text_font dejavu(float size)
{
    Text_font font;
    font.family = "DejaVu Sans";
    font.size = size;
    return font;
}

Text_properties properties(int horizontal, int vertical)
{
    Text_properties p;
    p.horizontal_alignment = horizontal;
    p.vertical_alignment = vertical;
    p.text_color = 0xFF102030u;
    return p;
}

std::shared_ptr<Geometry::Point> point()
{
    return std::make_shared<Geometry::Point>(10, 20);
}

int quad_count(const Sequence& sequence)
{
    return sequence.vertex_store().vertex_count() / vertices_per_quad;
}

float word_float(const Sequence& sequence, int vertex, int word)
{
    float value = 0;
    std::memcpy(&value, &sequence.vertex_store().words[vertex * words_per_vertex + word], sizeof value);
    return value;
}

// The screen offset of a quad's first (top-left) corner.
Geometry::Point_2D corner_offset(const Sequence& sequence, int quad)
{
    return { word_float(sequence, quad * vertices_per_quad, 2), word_float(sequence, quad * vertices_per_quad, 3) };
}

std::uint32_t quad_colour(const Sequence& sequence, int quad)
{
    return sequence.vertex_store().words[quad * vertices_per_quad * words_per_vertex + 6];
}

TEST(text_sequences_test, texture_keys_byte_by_byte)
{
    Text_symbol first("Main", dejavu(12), properties(1, 1));
    Text_symbol second("Main", dejavu(12), properties(1, 1));
    const auto serial = static_cast<std::uint32_t>(first.serial());
    EXPECT_EQ(Sequence_factory::text_texture_key(first),
        (Glyph_key { 4, 1, static_cast<std::uint8_t>(serial), static_cast<std::uint8_t>(serial >> 8),
            static_cast<std::uint8_t>(serial >> 16), static_cast<std::uint8_t>(serial >> 24), 0, 0, 0, 0, 0, 0, 0, 0, 0,
            0 }));
    // Equal texts of two objects are two images.
    EXPECT_NE(Sequence_factory::text_texture_key(first), Sequence_factory::text_texture_key(second));

    Font_description font;
    font.name_hash = 0x04030201;
    font.packed_key = static_cast<std::int32_t>(0x88070605u);
    EXPECT_EQ(Sequence_factory::glyph_texture_key(261, font, 263, 0x1234, 3),
        (Glyph_key { 5, 1, 1, 2, 3, 4, 5, 6, 7, 0x88, 7, 1, 0x34, 0x12, 3, 0 }));
}

TEST(text_sequences_test, a_label_is_one_image_per_anchor_with_centre_placement)
{
    Fixture f;
    Text_symbol label("Hxgy", dejavu(16), properties(1, 1));
    auto points = std::make_shared<Geometry::Multi_point>();
    points->add(Geometry::Point(0, 0));
    points->add(Geometry::Point(5, 0));
    points->add(Geometry::Point(9, 3));
    const auto three = f.make(label, points);
    ASSERT_TRUE(three);
    ASSERT_EQ(three->size(), 1u);
    const auto& sequence = static_cast<const Text_sequence&>(*three->at(0));
    EXPECT_EQ(sequence.type(), Sequence::text_type);
    EXPECT_EQ(quad_count(sequence), 3);
    EXPECT_EQ(sequence.pick_id(), 42);
    EXPECT_EQ(sequence.sort_key(), (Sort_key { 3, 7, 0 }));
    EXPECT_FALSE(sequence.join_flag());
    for (int q = 0; q < 3; ++q)
        EXPECT_EQ(quad_colour(sequence, q), 0xffffffffu) << q;

    // Centred and middled: the box (with its 5-pixel margin) lies evenly
    // about the anchor, as the symbol's envelope does.
    const auto& glyph = sequence.text_glyph();
    ASSERT_TRUE(glyph);
    EXPECT_NEAR(glyph->left + glyph->right, 0, 1);
    EXPECT_NEAR(glyph->top + glyph->bottom, 0, 1);
    const auto box = label.envelope();
    const double pixels = 96.0 / 72;
    EXPECT_NEAR(glyph->right - glyph->left, box.get_width() * pixels + 10, 1);
    EXPECT_NEAR(glyph->top - glyph->bottom, box.get_height() * pixels + 10, 1);

    // A polygon: one quad at its envelope's centre, which is the origin.
    auto square = std::make_shared<Geometry::Polygon>();
    square->start_path(0, 0);
    square->line_to(0, 10);
    square->line_to(10, 10);
    square->line_to(10, 0);
    const auto one = f.make(label, square);
    ASSERT_TRUE(one);
    ASSERT_EQ(one->size(), 1u);
    EXPECT_EQ(quad_count(*one->at(0)), 1);
    EXPECT_EQ(one->at(0)->vertex_store().origin, (Geometry::Point_2D { 5, 5 }));
    EXPECT_FLOAT_EQ(word_float(*one->at(0), 0, 0), 0);
    EXPECT_FLOAT_EQ(word_float(*one->at(0), 0, 1), 0);

    // Left and bottom: the box starts at the anchor, beyond the margin.
    Text_symbol corner("Hxgy", dejavu(16), properties(0, 0));
    const auto from_corner = f.make(corner, point());
    const auto& corner_glyph = static_cast<const Text_sequence&>(*from_corner->at(0)).text_glyph();
    // (The image is whole pixels: the box's fraction is cut at its bottom.)
    EXPECT_NEAR(corner_glyph->left, -5, 1);
    EXPECT_NEAR(corner_glyph->bottom, -5, 1);
}

TEST(text_sequences_test, geometries_texts_do_not_draw_on_and_build_all_zero)
{
    Fixture f;
    Text_symbol label("A", dejavu(12), properties(1, 1));
    Texture_font_symbol glyphs("A", dejavu(12), properties(1, 1));
    for (Text_symbol* symbol : { static_cast<Text_symbol*>(&label), static_cast<Text_symbol*>(&glyphs) }) {
        EXPECT_FALSE(f.make(*symbol, nullptr));
        EXPECT_FALSE(f.make(*symbol, std::make_shared<Geometry::Polygon>()));
        EXPECT_FALSE(f.make(*symbol, std::make_shared<Geometry::Envelope>(0, 0, 1, 1)));
        const auto lines_only = Sequence_factory::create(f.buffer, -1.0, 1.0, 0);
        const auto none = lines_only->create_text_sequences(*symbol, point(), {}, 0, 1, 0, 0);
        ASSERT_TRUE(none);
        EXPECT_EQ(none->size(), 0u);
    }
    // Through the dispatch as well.
    const auto label_pointer = std::make_shared<Text_symbol>("A", dejavu(12), properties(1, 1));
    EXPECT_EQ(f.factory->create_sequences(label_pointer, point(), {}, 0, 1, 0, 0, false)->size(), 1u);
}

TEST(text_sequences_test, glyph_by_glyph_one_sequence_without_border_or_background)
{
    Fixture f;
    Texture_font_symbol symbol("Main", dejavu(14), properties(0, 0));
    const auto result = f.make(symbol, point());
    ASSERT_TRUE(result);
    ASSERT_EQ(result->size(), 1u);
    EXPECT_EQ(result->at(0)->type(), Sequence::text_type);
    EXPECT_EQ(quad_count(*result->at(0)), 4);
    EXPECT_EQ(result->at(0)->sort_key(), (Sort_key { 3, 7, 0 }));

    // Pen positions are whole pixels, also under a fractional offset: the
    // quad's corner less the glyph's own box.
    symbol.set_xoffset(0.3f);
    const auto moved = f.make(symbol, point());
    const auto font = symbol.font();
    const auto textures = f.pipeline->textures_manager();
    const auto key
        = Sequence_factory::glyph_texture_key(symbol.type(), font->description(), 262, font->mapCharToGlyph('M'), 0);
    const auto glyph = textures->rasterized_glyph(true, 0, key, [](std::shared_ptr<Texture_glyph>&) {
        ADD_FAILURE() << "the glyph was not cached";
        return nullptr;
    });
    const auto at = corner_offset(*moved->at(0), 0);
    EXPECT_EQ(at.x - glyph->left, std::round(at.x - glyph->left));
    EXPECT_EQ(at.y - glyph->top, std::round(at.y - glyph->top));
}

TEST(text_sequences_test, the_border_pass_comes_first_and_alpha_changes_start_sequences)
{
    Fixture f;
    Text_properties p = properties(1, 1);
    p.border_line_size = 1;
    p.border_line_color = 0xFFFFFFFFu;
    Texture_font_symbol opaque("Ab\nc", dejavu(14), p);
    // One atlas page and one alpha: one sequence, the three border glyphs
    // of both lines before the three text glyphs.
    const auto one = f.make(opaque, point());
    ASSERT_EQ(one->size(), 1u);
    ASSERT_EQ(quad_count(*one->at(0)), 6);
    for (int q = 1; q < 3; ++q)
        EXPECT_EQ(quad_colour(*one->at(0), q), quad_colour(*one->at(0), 0)) << q;
    for (int q = 3; q < 6; ++q)
        EXPECT_NE(quad_colour(*one->at(0), q), quad_colour(*one->at(0), 0)) << q;

    // A text alpha other than the border's: two sequences, one sub-order
    // apart, the border first.
    p.text_color = 0x80102030u;
    Texture_font_symbol faint("Ab\nc", dejavu(14), p);
    const auto two = f.make(faint, point());
    ASSERT_EQ(two->size(), 2u);
    EXPECT_EQ(two->at(0)->base_alpha(), 0xFF);
    EXPECT_EQ(two->at(1)->base_alpha(), 0x80);
    EXPECT_EQ(two->at(0)->sort_key(), (Sort_key { 3, 7, 0 }));
    EXPECT_EQ(two->at(1)->sort_key(), (Sort_key { 3, 7, 1 }));
    EXPECT_EQ(quad_count(*two->at(0)), 3);
    EXPECT_EQ(quad_count(*two->at(1)), 3);
    // The sub-order stops at 32767.
    const auto top = f.make(faint, point(), 0, { 3, 7, 32767 });
    EXPECT_EQ(top->at(1)->sort_key().sub_order, 32767);

    // A transparent border colour is no border.
    p.border_line_color = 0x00FFFFFFu;
    Texture_font_symbol unbordered("Ab\nc", dejavu(14), p);
    EXPECT_EQ(quad_count(*f.make(unbordered, point())->at(0)), 3);
}

TEST(text_sequences_test, a_background_box_only_for_a_visible_background)
{
    Fixture f;
    Text_properties p = properties(1, 1);
    p.background_color = 0x00FF0000u;
    Texture_font_symbol clear("Box", dejavu(14), p);
    const auto none = f.make(clear, point());
    ASSERT_EQ(none->size(), 1u);
    EXPECT_EQ(quad_count(*none->at(0)), 3);

    p.background_color = 0xFFFFFF00u;
    Texture_font_symbol boxed("Box", dejavu(14), p);
    const auto with_box = f.make(boxed, point());
    // The box is drawn from the solid fill texture, an atlas of its own.
    ASSERT_EQ(with_box->size(), 2u);
    EXPECT_EQ(quad_count(*with_box->at(0)), 1);
    EXPECT_EQ(quad_count(*with_box->at(1)), 3);
    EXPECT_NE(with_box->at(0)->texture_source(), with_box->at(1)->texture_source());
    // The text box, centred on the anchor, and a margin of at least one
    // pixel on every side.
    const auto& box = *with_box->at(0);
    const auto top_left = corner_offset(box, 0);
    const Geometry::Point_2D bottom_right { word_float(box, 5, 2), word_float(box, 5, 3) };
    EXPECT_NEAR(top_left.x + bottom_right.x, 0, 1e-3);
    EXPECT_NEAR(top_left.y + bottom_right.y, 0, 1e-3);
    const auto text_box = boxed.envelope();
    const double pixels = 96.0 / 72;
    EXPECT_GE(bottom_right.x - top_left.x, text_box.get_width() * pixels + 2 - 1e-3);
    EXPECT_GE(top_left.y - bottom_right.y, text_box.get_height() * pixels + 2 - 1e-3);
}

TEST(text_sequences_test, angles_turn_the_quads_and_minus_ninety_is_two_hundred_seventy)
{
    Fixture f;
    Texture_font_symbol symbol("Hi", dejavu(14), properties(0, 0));
    const auto upright = f.make(symbol, point(), 0)->at(0);
    // Unturned quads have their left edge straight up.
    EXPECT_FLOAT_EQ(word_float(*upright, 0, 2), word_float(*upright, 1, 2));
    const auto minus = f.make(symbol, point(), -90)->at(0);
    const auto plus = f.make(symbol, point(), 270)->at(0);
    EXPECT_EQ(minus->vertex_store().words, plus->vertex_store().words);
    EXPECT_NE(minus->vertex_store().words, upright->vertex_store().words);
}

TEST(text_sequences_test, a_text_drawn_again_is_not_laid_out_again)
{
    Fixture f;
    // The cache is the process's: a text no earlier run of the case laid out.
    static int runs = 0;
    Texture_font_symbol symbol("Cached once " + std::to_string(++runs), dejavu(13), properties(2, 2));
    const auto first = f.make(symbol, point());
    const auto made = Placed_text_cache::instance().layouts_made();
    const auto again = f.make(symbol, point());
    EXPECT_EQ(Placed_text_cache::instance().layouts_made(), made);
    EXPECT_EQ(first->at(0)->vertex_store().words, again->at(0)->vertex_store().words);
    // Another alignment is another layout.
    symbol.set_horizontal_alignment(0);
    f.make(symbol, point());
    EXPECT_EQ(Placed_text_cache::instance().layouts_made(), made + 1);
}

TEST(text_sequences_test, a_very_long_text_makes_quads_only_near_its_anchor)
{
    Fixture f;
    // 10^5 glyphs of about 8 pixels: 800,000 pixels of text, centred.
    Texture_font_symbol symbol(std::string(100000, 'n'), dejavu(12), properties(1, 1));
    const auto result = f.make(symbol, point());
    ASSERT_TRUE(result);
    ASSERT_EQ(result->size(), 1u);
    const int quads = quad_count(*result->at(0));
    // Glyphs within two views of 8192 pixels on either side of the anchor.
    EXPECT_GT(quads, 1000);
    EXPECT_LT(quads, 2 * 16384 / 5);
    for (int q = 0; q < quads; ++q)
        ASSERT_LE(std::fabs(corner_offset(*result->at(0), q).x), 2 * 8192 + 20) << q;
}

// A label along a line is drawn from its label layout's runs: each glyph at
// its laid-out place, turned by its angle about its pen point (where the
// layout puts the glyphs is its own test's); glyphs it leaves unplaced are
// not drawn.
TEST(text_sequences_test, glyphs_along_a_line_sit_at_their_grapheme_placements)
{
    Fixture f;
    Texture_font_symbol symbol("ax\u0301b", dejavu(14), properties(1, 1));
    const auto layout
        = Label_layout::create(Text_layout::for_text(symbol.text()), { { 0, 0, 1, 0 }, { 20, 10, 0, 1 }, { 40, 0, 1, 0 } });
    symbol.set_layout(layout);
    const auto result = f.make(symbol, point());
    ASSERT_TRUE(result);
    ASSERT_EQ(result->size(), 1u);
    const Sequence& sequence = *result->at(0);
    ASSERT_EQ(quad_count(sequence), 4);

    const auto font = symbol.font();
    const auto textures = f.pipeline->textures_manager();
    const auto glyph_of = [&](std::uint32_t character) {
        const auto key = Sequence_factory::glyph_texture_key(
            symbol.type(), font->description(), 262, font->mapCharToGlyph(character), 0);
        return textures->rasterized_glyph(true, 0, key, [](std::shared_ptr<Texture_glyph>&) {
            ADD_FAILURE() << "the glyph was not cached";
            return nullptr;
        });
    };
    const auto a = glyph_of('a');
    const auto x = glyph_of('x');
    const auto accent = glyph_of(0x301);
    const auto b = glyph_of('b');
    ASSERT_TRUE(a && x && accent && b);
    // Level glyphs: the pen point plus the box's corner.
    EXPECT_FLOAT_EQ(corner_offset(sequence, 0).x, a->left);
    EXPECT_FLOAT_EQ(corner_offset(sequence, 0).y, a->top);
    EXPECT_FLOAT_EQ(corner_offset(sequence, 3).x, 40 + b->left);
    EXPECT_FLOAT_EQ(corner_offset(sequence, 3).y, b->top);
    // Turned a quarter left about its pen point (20, 10): (left, top) goes
    // to (-top, left).
    EXPECT_NEAR(corner_offset(sequence, 1).x, 20 - x->top, 1e-4);
    EXPECT_NEAR(corner_offset(sequence, 1).y, 10 + x->left, 1e-4);
    // The accent, in the x's cluster, turned with it.
    EXPECT_NEAR(corner_offset(sequence, 2).x, 20 - accent->top, 1e-4);

    symbol.set_layout(layout->with_placements({ { 0, 0, 1, 0 }, { 20, 10, 0, 1 } }));
    EXPECT_EQ(quad_count(*f.make(symbol, point())->at(0)), 3);
}

} // namespace text_sequences_test
