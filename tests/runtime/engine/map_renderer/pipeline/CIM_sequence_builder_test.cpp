/*
 * Builds sequences from CIM symbol entries over points, lines and polygons and checks their types,
 * number, sort keys, vertex words and glyphs. The fixture makes a new builder for each build but
 * keeps one pipeline, buffer and factory, so glyphs of earlier builds stay in its textures manager
 * and are asked for by key. Small helpers supply geometry and symbols whose results can be worked
 * out by hand.
 */
#include "map_renderer/pipeline/CIM_sequence_builder.h"

#include "map_renderer/pipeline/Multi_sequence.h"
#include "map_renderer/pipeline/Sequence_factory.h"
#include "map_renderer/pipeline/Vector_pipeline.h"
#include "map_renderer/pipeline/device_colour.h"

#include "cim_rasterizer/drawing/initialize_cim_rasterizer.h"
#include "cim_rasterizer/model/Marker.h"
#include "cim_rasterizer/model/Marker_layer.h"
#include "cim_rasterizer/model/Symbol.h"
#include "geometry/model/Point.h"
#include "geometry/multi_vertex/Multi_point.h"
#include "geometry/multi_vertex/Polygon.h"
#include "geometry/multi_vertex/Polyline.h"
#include "hal/image/Image_ARGB_32.h"
#include "map_renderer/sequences/Graphic_buffer.h"
#include "map_renderer/sequences/Line_sequence.h"
#include "map_renderer/symbols/CIM_symbol.h"
#include "map_renderer/symbols/Simple_line_symbol.h"
#include "map_renderer/symbols/Text_symbol.h"
#include "map_renderer/symbols/simple_cim_builders.h"
#include "map_renderer/textures/Texture_glyph.h"
#include "map_renderer/textures/Textures_manager.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <vector>

namespace CIM_sequence_builder_test {

using namespace Vexa_runtimecore;
using namespace Vexa_runtimecore::Map_renderer;
using Entry = CIM_sequence_builder::Entry;

// Place of the along-line texture coordinate among the eight words of a line vertex.
constexpr int tex_s_word = 4;

struct Fixture
{
    // Runs again for each fixture in the process, so the initialisation has to bear being
    // repeated.
    Fixture() { Cim_rasterizer::initialize_cim_rasterizer(); }

    // The pick id is fixed at 9 and the key starts at { 1, 2, 10 }, which the tests below expect
    // to find in the sequences. The -1.0 and 1.0 repeat what the factory was created with.
    std::shared_ptr<Multi_sequence> build(const std::vector<Entry>& entries,
        const std::shared_ptr<Geometry::Geometry>& geometry, int enabled = 1, Sort_key key = { 1, 2, 10 },
        float rotation = 0)
    {
        CIM_sequence_builder builder(enabled);
        return builder.build(entries, *factory, rotation, key, 9, -1.0, 1.0, geometry);
    }

    // Whether the textures manager holds a glyph under the key.
    bool has_glyph(const Glyph_key& key) const
    {
        // The callback returns no image, so asking does not create the glyph: a key that was not
        // filed before has nothing to come back with.
        return static_cast<bool>(pipeline->textures_manager()->rasterized_glyph(
            false, 0, key, [](std::shared_ptr<Texture_glyph>&) { return std::shared_ptr<HAL::Image_ARGB_32>(); }));
    }

    // The order of these three members matters, as the buffer takes the pipeline and the factory
    // takes the buffer.
    std::shared_ptr<Vector_pipeline> pipeline = Vector_pipeline::create();
    std::shared_ptr<Graphic_buffer> buffer = Graphic_buffer::create(pipeline, 0, false);
    std::shared_ptr<Sequence_factory> factory = Sequence_factory::create(buffer, -1.0, 1.0, 1);
};

// A straight line with a vertex halfway, at 56 for the default length, so that a test can put an
// attribute on vertex 1 without touching the ends.
std::shared_ptr<Geometry::Polyline> polyline(double length = 112)
{
    auto line = std::make_shared<Geometry::Polyline>();
    line->start_path(0, 0);
    line->line_to(length / 2, 0);
    line->line_to(length, 0);
    return line;
}

std::shared_ptr<Cim_rasterizer::Symbol> stroke(Color colour, double width)
{
    auto symbol = std::make_shared<Cim_rasterizer::Symbol>();
    add_line_layer(colour, *symbol, solid_line_style, width);
    return symbol;
}

// A square marker of 10 points whose marker is named `name`.
std::shared_ptr<Cim_rasterizer::Symbol> square_marker(const std::string& name)
{
    // Layer 0 must be a marker layer, since the cast is used unchecked. The name set here becomes
    // the second half of the glyph key, the "m" of "e_m".
    auto symbol = simple_marker_to_cim(1, 10, Color(0, 0, 255, 255), 4, Color(), 0, 0, 0, 0);
    std::dynamic_pointer_cast<Cim_rasterizer::Marker_layer>(symbol->get_layer(0))->get_marker()->primitive_name = name;
    return symbol;
}

TEST(CIM_sequence_builder_test, glyph_names_carry_ten_times_the_size_scale_unless_it_is_one)
{
    // A scale of 0.25 makes 2.5, which rounds up to 3, and 0.04 makes 0.4, which rounds down to a
    // suffix of 0. Scale 1 leaves the suffix out altogether.
    const struct
    {
        float scale;
        const char* name;
    } cases[] = { { 1, "e_m" }, { 1.5f, "e_m_15" }, { 0.25f, "e_m_3" }, { 2, "e_m_20" }, { 0.04f, "e_m_0" } };
    for (const auto& c : cases)
        EXPECT_EQ(CIM_sequence_builder::glyph_name_for("e", "m", c.scale), c.name) << c.scale;
}

TEST(CIM_sequence_builder_test, markers_are_filed_under_their_names_and_turn_with_the_map_only_on_lines)
{
    Fixture f;
    const auto point = std::make_shared<Geometry::Point>(5, 5);
    // The last two values are rotation mode 1 and a size scale of 1.5, which is where the "_15" in
    // the key below comes from.
    const std::vector<Entry> turning { { "e", square_marker("m"), nullptr, 1, 1.5f } };
    const auto on_point = f.build(turning, point);
    ASSERT_EQ(on_point->size(), 1u);
    EXPECT_EQ(on_point->at(0)->type(), 1);
    EXPECT_FALSE(on_point->at(0)->rotates_with_map());
    EXPECT_FALSE(on_point->at(0)->flag2());
    EXPECT_TRUE(f.has_glyph(Sequence_factory::cim_texture_key("e_m_15")));

    // On a line the size scale does not apply; rotation mode 1 turns them.
    const auto on_line = f.build(turning, polyline());
    ASSERT_EQ(on_line->size(), 3u);
    for (std::size_t i = 0; i < on_line->size(); ++i) {
        EXPECT_TRUE(on_line->at(i)->rotates_with_map());
        EXPECT_TRUE(on_line->at(i)->flag2());
    }
    EXPECT_TRUE(f.has_glyph(Sequence_factory::cim_texture_key("e_m")));
    // Mode 0 is the counterpart: on the same line the marker stays upright, so both the geometry
    // and the mode decide.
    const std::vector<Entry> upright { { "e", square_marker("m"), nullptr, 0, 1 } };
    EXPECT_FALSE(f.build(upright, polyline())->at(0)->rotates_with_map());

    // Points of a multipoint end upright on the screen too.
    auto points = std::make_shared<Geometry::Multi_point>();
    points->add(Geometry::Point(1, 1));
    points->add(Geometry::Point(3, 3));
    const auto on_points = f.build(turning, points);
    // One sequence for each point, with the mode 1 entry that turned along the line.
    ASSERT_EQ(on_points->size(), 2u);
    EXPECT_FALSE(on_points->at(1)->rotates_with_map());
}

TEST(CIM_sequence_builder_test, a_size_factor_on_the_second_vertex_rasterises_markers_ten_times_larger)
{
    const std::vector<Entry> marker { { "e", square_marker("m"), nullptr, 0, 1 } };
    // Each measurement needs its own fixture. Both builds file their marker under "e_m", so in a
    // shared textures manager the second would meet the glyph of the first and the two widths
    // could not be compared.
    const auto glyph_width = [&](const std::shared_ptr<Geometry::Geometry>& geometry) {
        Fixture f;
        f.build(marker, geometry);
        return f.pipeline->textures_manager()
            ->rasterized_glyph(false, 0, Sequence_factory::cim_texture_key("e_m"),
                [](std::shared_ptr<Texture_glyph>&) { return std::shared_ptr<HAL::Image_ARGB_32>(); })
            ->width;
    };
    constexpr int size_factor = 5;
    auto marked = polyline();
    // The attribute has to exist before a value can be set. Only the middle vertex gets 1.0, and
    // that is enough to enlarge the marker.
    marked->add_attribute(size_factor);
    marked->set_attribute(size_factor, 1, 0, 1.0);

    // Ten times the marker inside the same fixed margins: w + m and
    // 10 w + m.
    const float plain = glyph_width(polyline());
    const float large = glyph_width(marked);
    // Ten times the plain width less the large one is 10 w + 10 m - 10 w - m, or 9 m. With w = 13
    // and m = 2 the widths are 15 and 132, and (150 - 132) / 9 gives back 2.
    const float margin = (10 * plain - large) / 9;
    // A coarse check that does not depend on the margin: if the factor were ignored, both widths
    // would be equal.
    EXPECT_GT(large, 4 * plain);
    // The 10-point square is 40/3 pixels wide.
    EXPECT_NEAR(plain - margin, 10 * 4.0 / 3, 1);
}

TEST(CIM_sequence_builder_test, a_disabled_builder_makes_strokes_and_line_markers_only)
{
    Fixture f;
    const std::vector<Entry> marker { { "e", square_marker("m"), nullptr, 0, 1 } };
    // The same marker entry vanishes on a point but keeps its three sequences on a line.
    EXPECT_EQ(f.build(marker, std::make_shared<Geometry::Point>(5, 5), 0)->size(), 0u);
    EXPECT_EQ(f.build(marker, polyline(), 0)->size(), 3u);
    auto fill = std::make_shared<Cim_rasterizer::Symbol>();
    add_fill_layer(Color(255, 0, 0, 255), *fill, solid_fill_style);
    auto square = std::make_shared<Geometry::Polygon>();
    square->start_path(0, 0);
    square->line_to(10, 0);
    square->line_to(10, 10);
    square->line_to(0, 10);
    // The fill comes first and the stroke second, and the enabled build keeps that order: type 3
    // for the area, then type 2 for the line.
    const std::vector<Entry> area { { "f", fill, nullptr, 0, 1 },
        { "s", stroke(Color(0, 0, 0, 255), 1), nullptr, 0, 1 } };
    const auto enabled = f.build(area, square, 1);
    ASSERT_EQ(enabled->size(), 2u);
    EXPECT_EQ(enabled->at(0)->type(), 3);
    EXPECT_EQ(enabled->at(1)->type(), 2);
    // Without the fill the stroke moves up to index 0.
    const auto disabled = f.build(area, square, 0);
    ASSERT_EQ(disabled->size(), 1u);
    EXPECT_EQ(disabled->at(0)->type(), 2);
}

TEST(CIM_sequence_builder_test, consecutive_sequences_take_consecutive_sort_keys_up_to_32767)
{
    Fixture f;
    const std::vector<Entry> two { { "a", stroke(Color(0, 0, 0, 255), 1), nullptr, 0, 1 },
        { "b", stroke(Color(255, 0, 0, 255), 2), nullptr, 0, 1 } };
    const auto result = f.build(two, polyline(), 1, { 1, 2, 10 });
    ASSERT_EQ(result->size(), 2u);
    EXPECT_EQ(result->at(0)->sort_key(), (Sort_key { 1, 2, 10 }));
    // Only the last part of the key moves on from one sequence to the next.
    EXPECT_EQ(result->at(1)->sort_key(), (Sort_key { 1, 2, 11 }));
    EXPECT_EQ(result->at(1)->pick_id(), 9);
    const auto top = f.build(two, polyline(), 1, { 1, 2, 32766 });
    EXPECT_EQ(top->at(0)->sort_key().sub_order, 32766);
    EXPECT_EQ(top->at(1)->sort_key().sub_order, 32767);
    // The second sequence would be due 32768, past the largest signed 16-bit value. It stays at
    // 32767 and shares the key of the first.
    EXPECT_EQ(f.build(two, polyline(), 1, { 1, 2, 32767 })->at(1)->sort_key().sub_order, 32767);
}

TEST(CIM_sequence_builder_test, a_solid_stroke_draws_like_the_simple_line_of_its_width_and_colour)
{
    Fixture f;
    const Color colour(0x11, 0x22, 0x33, 0xff);
    // 1.5 points: 2 pixels either way.
    const auto cim = f.build({ { "s", stroke(colour, 1.5), nullptr, 0, 1 } }, polyline());
    ASSERT_EQ(cim->size(), 1u);
    const Simple_line_symbol simple(colour, 1.5f, Simple_line_symbol::solid);
    // The reference line is made directly by the factory, with the key and pick id that `build`
    // uses. The colour has to be converted here, because the factory takes it in device order.
    const auto line
        = f.factory->create_line_sequence(simple, polyline(), to_device_colour(colour.value), { 1, 2, 10 }, 9, false);
    ASSERT_TRUE(line);
    EXPECT_TRUE(line->join_flag());
    EXPECT_TRUE(cim->at(0)->join_flag());
    // Comparing the raw words covers everything a vertex stores, bit for bit, so any difference in
    // width, colour or joins shows.
    EXPECT_EQ(cim->at(0)->vertex_store().words, line->vertex_store().words);
    EXPECT_EQ(cim->at(0)->texture_source(), line->texture_source());
}

TEST(CIM_sequence_builder_test, the_factory_draws_cim_symbols_part_by_part)
{
    Fixture f;
    const auto symbol = create_cim_symbol(CIM_symbol::multi_part);
    symbol->append_part({ "a", stroke(Color(0, 0, 0, 255), 1), nullptr, 1, 1.0f });
    symbol->append_part({ "b", square_marker("m"), nullptr, 1, 2.0f });
    const auto result
        = f.factory->create_sequences(symbol, std::make_shared<Geometry::Point>(1, 1), { 0, 0, 5 }, 0, 3, 0, 0, false);
    // A stroke draws nothing on a point; the marker at twice its size.
    ASSERT_EQ(result->size(), 1u);
    EXPECT_EQ(result->at(0)->type(), 1);
    // The stroke that drew nothing used up no sort key either, so the marker gets 5 and not 6.
    EXPECT_EQ(result->at(0)->sort_key().sub_order, 5);
    EXPECT_TRUE(f.has_glyph(Sequence_factory::cim_texture_key("b_m_20")));
    // Without a geometry the answer is a null list, not an empty one.
    EXPECT_FALSE(f.factory->create_sequences(symbol, nullptr, {}, 0, 3, 0, 0, false));
}

TEST(CIM_sequence_builder_test, a_marker_stroke_repeats_its_tile_from_the_start_and_cuts_the_last)
{
    Fixture f;
    CIM_sequence_builder builder(1);
    // A build without entries prepares the builder and returns the list that it goes on filling:
    // the stroke made afterwards turns up in `result`. It therefore has to come before
    // `stroke_with_marker`.
    const auto result = builder.build({}, *f.factory, 0, {}, 1, -1.0, 1.0, polyline());
    const auto marker
        = std::dynamic_pointer_cast<Cim_rasterizer::Marker_layer>(square_marker("m")->get_layer(0))->get_marker();
    builder.stroke_with_marker(polyline(), marker);
    ASSERT_EQ(result->size(), 1u);
    // No entry is being built, so the key has nothing before its underscore. The 4/3 is the number
    // of pixels in a point.
    const auto glyph = f.pipeline->textures_manager()->lookup_texture_info(
        marker, Textures_manager::textured_stroke, Sequence_factory::cim_texture_key("_m"), 4.0 / 3.0);
    ASSERT_TRUE(glyph);
    // The width is a divisor below.
    ASSERT_GT(glyph->width, 0);
    // Along-line texture coordinates run in tile widths from 0 at the start
    // to the line's length at its end: no tile is stretched to fit.
    const auto& words = result->at(0)->vertex_store().words;
    float lowest = 1e9f;
    float highest = -1e9f;
    // Visits words 4, 12, 20 and so on, one for each vertex.
    for (std::size_t i = tex_s_word; i < words.size(); i += 8) {
        float s;
        // Copies the bits out, since reading a float through a pointer to an integer word is
        // undefined.
        std::memcpy(&s, &words[i], sizeof s);
        lowest = std::min(lowest, s);
        highest = std::max(highest, s);
    }
    EXPECT_FLOAT_EQ(lowest, 0);
    // A tile 14 wide would end at 8, one 15 wide at about 7.47, where the last tile is cut.
    // Fitting whole tiles would give a round number instead.
    EXPECT_FLOAT_EQ(highest, static_cast<float>(112.0 / glyph->width));
}

TEST(CIM_sequence_builder_test, text_layers_become_one_label_each_at_their_placement)
{
    Fixture f;
    Text_properties properties;
    Text_font font;
    font.family = "DejaVu Sans";
    font.size = 12;
    Text_symbol text("Label", font, properties);
    const std::vector<Entry> entries { { "t", text.rasterizer_symbol(0), nullptr, 0, 1 } };
    const auto point = std::make_shared<Geometry::Point>(12, 34);
    const auto labels = f.build(entries, point);
    ASSERT_EQ(labels->size(), 1u);
    const auto& label = *labels->at(0);
    EXPECT_EQ(label.type(), Sequence::text_type);
    // Two triangles of three vertices make up the quad.
    EXPECT_EQ(label.vertex_store().vertex_count(), 6);
    EXPECT_EQ(label.sort_key(), (Sort_key { 1, 2, 10 }));
    EXPECT_EQ(label.pick_id(), 9);
    // The quad's map point is the placement's: the point itself.
    float at[2];
    // The first two words are the first vertex's position as floats relative to the store's
    // origin, so the origin has to be added to get map coordinates.
    std::memcpy(at, label.vertex_store().words.data(), sizeof at);
    EXPECT_DOUBLE_EQ(label.vertex_store().origin.x + at[0], 12);
    EXPECT_DOUBLE_EQ(label.vertex_store().origin.y + at[1], 34);
    // Texts are textured sequences: none while disabled.
    EXPECT_EQ(f.build(entries, point, 0)->size(), 0u);

    // Measured as the text symbol measures itself, in points.
    CIM_sequence_builder builder(1);
    Cim_rasterizer::Font_description description;
    description.family = "DejaVu Sans";
    description.size = 12;
    const auto box = builder.measure_text("Label", description, properties.style());
    const auto expected = text.envelope();
    EXPECT_NEAR(box.get_width(), expected.get_width(), 1e-6);
    EXPECT_NEAR(box.get_height(), expected.get_height(), 1e-6);
}

} // namespace CIM_sequence_builder_test
