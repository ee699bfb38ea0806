/*
 * Google Tests that build line, fill and marker symbols, turn them into draw sequences and check
 * the raw vertex words, flags, sort keys, pick ids and texture keys that come out. Fixture chains
 * a pipeline into a graphic buffer and that into a Sequence_factory, and its make() sends a symbol
 * and a geometry through create_sequences. Small helpers build the geometries, symbols and
 * pictures, while colours() and vertex_word() read the vertex store back. Several tests compare
 * against a second result made independently: a line sequence built straight from the expected
 * outline symbol, or an MD5 key computed with OpenSSL.
 */
#include "map_renderer/pipeline/Multi_sequence.h"
#include "map_renderer/pipeline/Sequence_factory.h"
#include "map_renderer/pipeline/Vector_pipeline.h"
#include "map_renderer/pipeline/device_colour.h"

#include "cim_rasterizer/drawing/initialize_cim_rasterizer.h"
#include "geometry/model/Envelope.h"
#include "geometry/model/Point.h"
#include "geometry/multi_vertex/Multi_point.h"
#include "geometry/multi_vertex/Polygon.h"
#include "geometry/multi_vertex/Polyline.h"
#include "hal/image/Image_ARGB_32.h"
#include "hal/kit/Bitmap.h"
#include "map_renderer/sequences/Graphic_buffer.h"
#include "map_renderer/sequences/Line_sequence.h"
#include "map_renderer/sequences/Placeholder_sequence.h"
#include "map_renderer/symbols/Picture_fill_symbol.h"
#include "map_renderer/symbols/Picture_marker_symbol.h"
#include "map_renderer/symbols/Simple_fill_symbol.h"
#include "map_renderer/symbols/Simple_line_symbol.h"
#include "map_renderer/textures/Texture_glyph.h"
#include "map_renderer/textures/Textures_manager.h"

#include <openssl/evp.h>

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <set>
#include <string>
#include <vector>

namespace line_fill_sequences_test {

using namespace Vexa_runtimecore;
using namespace Vexa_runtimecore::Map_renderer;

// Index of the colour within a vertex of eight 32-bit words. The tests below also read words 0 and
// 1 as the position relative to the store's origin, and words 4 and 5 as texture coordinates.
constexpr int colour_word = 6;

struct Fixture
{
    // Default member initializers run before this body, so the pipeline, buffer and factory
    // already exist when the rasterizer is initialized.
    Fixture() { Cim_rasterizer::initialize_cim_rasterizer(); }

    // Declaration order matters: buffer is initialized from pipeline and factory from buffer, so
    // moving a member up would read one that is not yet constructed.
    std::shared_ptr<Vector_pipeline> pipeline = Vector_pipeline::create();
    std::shared_ptr<Graphic_buffer> buffer = Graphic_buffer::create(pipeline, 0, false);
    // The third argument is the resolution and the last one selects whether areas are drawn:
    // further down, a factory made with 0 yields outlines but no areas.
    std::shared_ptr<Sequence_factory> factory = Sequence_factory::create(buffer, -1.0, 1.0, 1);

    // The default key and the fixed pick id 42 are what the tests look for in the finished
    // sequences. The result may be a null pointer, as for a fill without a usable geometry, so
    // check it before reading its size.
    std::shared_ptr<Multi_sequence> make(const std::shared_ptr<Symbol>& symbol,
        const std::shared_ptr<Geometry::Geometry>& geometry, bool selected = false, Sort_key key = { 3, 7, 10 }) const
    {
        return factory->create_sequences(symbol, geometry, key, 0, 42, 0, 0, selected);
    }
};

// Each inner vector becomes a path of its own. It needs at least one point, because front() on an
// empty vector is undefined; a single point gives a path without segments.
std::shared_ptr<Geometry::Polyline> polyline(std::vector<std::vector<Geometry::Point_2D>> parts)
{
    auto line = std::make_shared<Geometry::Polyline>();
    for (const auto& part : parts) {
        line->start_path(part.front().x, part.front().y);
        for (std::size_t i = 1; i < part.size(); ++i)
            line->line_to(part[i].x, part[i].y);
    }
    return line;
}

// Gives the four corners without repeating the first one; the polygon is left to close the ring
// itself.
std::shared_ptr<Geometry::Polygon> square(double side = 10)
{
    auto polygon = std::make_shared<Geometry::Polygon>();
    polygon->start_path(0, 0);
    polygon->line_to(side, 0);
    polygon->line_to(side, side);
    polygon->line_to(0, side);
    return polygon;
}

// Every vertex's colour word.
std::set<std::uint32_t> colours(const Sequence& sequence)
{
    std::set<std::uint32_t> found;
    const auto& words = sequence.vertex_store().words;
    // Starts at the first vertex's colour and moves on one whole vertex at a time: 24 words are
    // read at 6, 14 and 22. Since the result is a set, equality with a one-element set shows both
    // that there are vertices and that they share that colour.
    for (std::size_t i = colour_word; i < words.size(); i += 8)
        found.insert(words[i]);
    return found;
}

// A null outline is allowed and leaves the factory to decide whether a default outline is drawn.
std::shared_ptr<Simple_fill_symbol> simple_fill(int style, Color colour, std::shared_ptr<Symbol> outline)
{
    auto fill = std::make_shared<Simple_fill_symbol>();
    fill->set_style(style);
    fill->set_color(colour);
    fill->set_outline(std::move(outline));
    return fill;
}

std::shared_ptr<HAL::Image_ARGB_32> picture(int width, int height)
{
    // The bitmap is filled first, and the returned image is then created from that filled bitmap
    // rather than being this first image object.
    auto image = HAL::Image_ARGB_32::create(width, height);
    image->bitmap()->erase(0xff2040c0u);
    return HAL::Image_ARGB_32::create(image->bitmap());
}

TEST(line_fill_sequences_test, colours_go_into_the_vertices_in_device_order)
{
    // OpenGL ES, the back end built here: bytes red, green, blue, alpha.
    EXPECT_EQ(to_device_colour(0xff112233u), 0xff332211u);
    // Red and blue change places while alpha and green stay: aa and cc swap, 80 and 00 do not. The
    // swap is therefore its own inverse.
    EXPECT_EQ(to_device_colour(0x80aa00ccu), 0x80cc00aau);

    Fixture f;
    const auto line
        = std::make_shared<Simple_line_symbol>(Color(0x11, 0x22, 0x33, 0xff), 2.0f, Simple_line_symbol::solid);
    const auto result = f.make(line, polyline({ { { 0, 0 }, { 10, 0 }, { 10, 10 } } }));
    ASSERT_EQ(result->size(), 1u);
    const auto& words = result->at(0)->vertex_store().words;
    // More than eight words means more than one vertex, which also makes the read of word 6 below
    // valid.
    ASSERT_GT(words.size(), 8u);
    std::uint8_t bytes[4];
    // Copying the bytes checks the order in memory, which is what the graphics API reads, instead
    // of the numeric value of the word.
    std::memcpy(bytes, &words[colour_word], 4);
    EXPECT_EQ(bytes[0], 0x11);
    EXPECT_EQ(bytes[1], 0x22);
    EXPECT_EQ(bytes[2], 0x33);
    EXPECT_EQ(bytes[3], 0xff);
    EXPECT_EQ(colours(*result->at(0)), (std::set<std::uint32_t> { line->color().value }));
    EXPECT_EQ(result->at(0)->pick_id(), 42);
    EXPECT_EQ(result->at(0)->sort_key(), (Sort_key { 3, 7, 10 }));
}

TEST(line_fill_sequences_test, picture_markers_tint_in_the_symbol_colour_too)
{
    Fixture f;
    const auto marker = std::make_shared<Picture_marker_symbol>();
    marker->set_image(picture(4, 4), true);
    marker->set_color(Color(0x11, 0x22, 0x33, 0x80));
    // The picture's pixels are 0xff2040c0, unlike the symbol colour, so a vertex colour taken from
    // the picture would fail the comparison below.
    const auto result = f.make(marker, std::make_shared<Geometry::Point>(1, 2));
    ASSERT_EQ(result->size(), 1u);
    EXPECT_EQ(colours(*result->at(0)), (std::set<std::uint32_t> { marker->color().value }));
}

// The rules behind the table: parts of two points are never joined and leave no_outline false.
// With longer parts, a dash or dot of up to 1.5 points sets no_outline and is joined when
// selected, while a solid line or a dash of 2 points is joined either way and leaves no_outline
// false.
TEST(line_fill_sequences_test, lines_choose_joins_segments_and_the_no_outline_flag)
{
    const auto three_points = polyline({ { { 0, 0 }, { 10, 0 }, { 10, 10 } } });
    const auto two_point_parts = polyline({ { { 0, 0 }, { 10, 0 } }, { { 0, 5 }, { 10, 5 } } });
    const auto one_point = std::make_shared<Geometry::Polyline>();
    // A path that is started but never continued has no segment, so nothing is drawn for it.
    one_point->start_path(1, 1);
    auto points = std::make_shared<Geometry::Multi_point>();
    points->add(Geometry::Point(1, 1));
    points->add(Geometry::Point(2, 2));
    const struct
    {
        const char* name;
        int style;
        float width;
        std::shared_ptr<Geometry::Geometry> geometry;
        bool selected;
        // When false, the loop stops after checking that nothing was made, so the joined and
        // no_outline values of such a row are never compared.
        bool drawn;
        bool joined;
        bool no_outline;
    } cases[] = {
        { "thin dash", Simple_line_symbol::dash, 1, three_points, false, true, false, true },
        { "thin dash selected", Simple_line_symbol::dash, 1, three_points, true, true, true, true },
        { "thin solid", Simple_line_symbol::solid, 1, three_points, false, true, true, false },
        { "wide dash", Simple_line_symbol::dash, 2, three_points, false, true, true, false },
        { "dash of 1.5 points", Simple_line_symbol::dash, 1.5f, three_points, false, true, false, true },
        { "two-point parts", Simple_line_symbol::solid, 1, two_point_parts, false, true, false, false },
        { "two-point parts selected", Simple_line_symbol::dash, 1, two_point_parts, true, true, false, false },
        { "polygon", Simple_line_symbol::solid, 1, square(), false, true, true, false },
        { "envelope", Simple_line_symbol::dot, 1, std::make_shared<Geometry::Envelope>(0, 0, 4, 4), false, true, false,
            true },
        { "single point", Simple_line_symbol::solid, 1, one_point, false, false, false, false },
        { "empty polyline", Simple_line_symbol::solid, 1, std::make_shared<Geometry::Polyline>(), false, false, false,
            false },
        { "point", Simple_line_symbol::solid, 1, std::make_shared<Geometry::Point>(1, 2), false, false, false, false },
        { "multipoint", Simple_line_symbol::solid, 1, points, false, false, false, false },
        { "no geometry", Simple_line_symbol::solid, 1, nullptr, false, false, false, false },
        { "zero width", Simple_line_symbol::solid, 0, three_points, false, false, false, false },
        { "negative width", Simple_line_symbol::solid, -2, three_points, false, false, false, false },
    };
    Fixture f;
    for (const auto& c : cases) {
        const auto symbol = std::make_shared<Simple_line_symbol>(opaque_black, c.width, c.style);
        const auto result = f.make(symbol, c.geometry, c.selected);
        // A line symbol gives a non-null, empty result even for a null geometry or a negative
        // width, whereas a fill gives a null pointer for geometry it does not cover.
        ASSERT_TRUE(result) << c.name;
        ASSERT_EQ(result->size(), c.drawn ? 1u : 0u) << c.name;
        // The direct call reports the same cases differently: it returns one sequence, or null
        // where the collection above is empty.
        const auto direct = f.factory->create_line_sequence(*symbol, c.geometry, 0xff000000u, {}, 1, c.selected);
        EXPECT_EQ(static_cast<bool>(direct), c.drawn) << c.name;
        if (!c.drawn)
            continue;
        const auto& sequence = result->at(0);
        EXPECT_EQ(sequence->type(), 2) << c.name;
        EXPECT_EQ(sequence->join_flag(), c.joined) << c.name;
        EXPECT_EQ(sequence->no_outline(), c.no_outline) << c.name;
        EXPECT_GT(sequence->vertex_store().vertex_count(), 0) << c.name;
    }
}

TEST(line_fill_sequences_test, grid_lines_are_unselected_unpicked_segments_in_the_symbol_colour)
{
    Fixture f;
    const Simple_line_symbol symbol(Color(0x10, 0x20, 0x30, 0x40), 1, Simple_line_symbol::dash);
    // By the table in the previous test, a thin dash through three points is joined only when
    // selected, so the false join flag below shows that grid lines are built unselected.
    const auto line
        = f.factory->create_grid_line_sequence(symbol, polyline({ { { 0, 0 }, { 10, 0 }, { 10, 10 } } }), { 1, 2, 3 });
    ASSERT_TRUE(line);
    EXPECT_EQ(line->pick_id(), 0);
    EXPECT_FALSE(line->join_flag());
    EXPECT_EQ(line->sort_key(), (Sort_key { 1, 2, 3 }));
    EXPECT_EQ(colours(*line), (std::set<std::uint32_t> { symbol.color().value }));
}

// Which outline a fill without one of its own gets: a selected fill takes the thin outline, an
// unselected solid fill takes the edge outline, and an unselected hatch takes none. A solid fill
// whose polygon yields no triangles falls back to the thin outline even when unselected.
TEST(line_fill_sequences_test, fills_take_their_outline_or_a_default_one)
{
    Fixture f;
    const Color fill_colour(0x11, 0x22, 0x33, 0xff);
    // create_line_sequence swaps red and blue of the colour it is given. Passing the swapped
    // value, 0xff112233 here, makes the vertices end up with fill_colour.value, 0xff332211.
    const std::uint32_t device_fill = to_device_colour(fill_colour.value);
    const auto solid = simple_fill(Simple_fill_symbol::solid, fill_colour, nullptr);
    const auto hatch = simple_fill(Simple_fill_symbol::horizontal, fill_colour, nullptr);
    // Three points on one line: no triangles.
    auto flat = std::make_shared<Geometry::Polygon>();
    flat->start_path(0, 0);
    flat->line_to(5, 0);
    flat->line_to(10, 0);

    const struct
    {
        const char* name;
        std::shared_ptr<Symbol> symbol;
        std::shared_ptr<Geometry::Geometry> geometry;
        bool selected;
        bool area;
        // 0 none, 1 the edge outline (solid), 2 the thin outline.
        int outline;
    } cases[] = {
        { "solid", solid, square(), false, true, 1 },
        { "solid on an envelope", solid, std::make_shared<Geometry::Envelope>(0, 0, 5, 5), false, true, 1 },
        { "solid selected", solid, square(), true, true, 2 },
        { "hatch", hatch, square(), false, true, 0 },
        { "hatch selected", hatch, square(), true, true, 2 },
        { "solid without triangles", solid, flat, false, false, 2 },
    };
    for (const auto& c : cases) {
        const auto result = f.make(c.symbol, c.geometry, c.selected);
        ASSERT_TRUE(result) << c.name;
        // One sequence for the area plus one for the outline: an unselected hatch gives 1 + 0, the
        // flat polygon 0 + 1.
        ASSERT_EQ(result->size(), (c.area ? 1u : 0u) + (c.outline ? 1u : 0u)) << c.name;
        if (c.area) {
            EXPECT_EQ(result->at(0)->type(), 3) << c.name;
            // The area keeps the sub order passed in, 10 from make(), and the default outline gets
            // 11, which sorts it after its own area.
            EXPECT_EQ(result->at(0)->sort_key().sub_order, 10) << c.name;
            EXPECT_TRUE(result->at(0)->no_outline()) << c.name;
            EXPECT_FALSE(result->at(0)->join_flag()) << c.name;
            EXPECT_EQ(colours(*result->at(0)), (std::set<std::uint32_t> { fill_colour.value })) << c.name;
        }
        if (!c.outline)
            continue;
        // The outline comes last: index 1 after an area, index 0 for the flat polygon, which has
        // no area.
        const auto& outline = result->at(result->size() - 1);
        EXPECT_EQ(outline->type(), 2) << c.name;
        EXPECT_EQ(outline->sort_key().sub_order, 11) << c.name;
        EXPECT_EQ(colours(*outline), (std::set<std::uint32_t> { fill_colour.value })) << c.name;
        // The edge outline is solid (joined, drawing its own outline); the
        // thin one is null and drawn joined because it is selected.
        EXPECT_TRUE(outline->join_flag()) << c.name;
        EXPECT_EQ(outline->no_outline(), c.outline == 2) << c.name;
        const auto& expected = c.outline == 1 ? f.pipeline->edge_outline() : f.pipeline->thin_outline();
        ASSERT_TRUE(expected) << c.name;
        // Building the line again from the expected symbol and comparing the vertex words shows
        // which outline was used, its width and style included. The last argument is not
        // c.selected: the flat polygon is unselected, yet its thin outline is built as a selected
        // line.
        const auto same
            = f.factory->create_line_sequence(*expected, c.geometry, device_fill, { 3, 7, 11 }, 42, c.outline == 2);
        EXPECT_EQ(outline->vertex_store().words, same->vertex_store().words) << c.name;
    }
    EXPECT_EQ(f.pipeline->edge_outline()->style(), Simple_line_symbol::solid);
    EXPECT_FLOAT_EQ(f.pipeline->edge_outline()->width(), 1.5f);

    // Nothing for what a fill does not cover.
    EXPECT_FALSE(f.make(solid, polyline({ { { 0, 0 }, { 1, 1 } } })));
    // These checks are for a null pointer, not for an empty collection.
    EXPECT_FALSE(f.make(solid, std::make_shared<Geometry::Polygon>()));
    EXPECT_FALSE(f.make(solid, nullptr));
}

TEST(line_fill_sequences_test, a_visible_outline_draws_in_its_own_colour_above_the_area)
{
    Fixture f;
    const Color outline_colour(0xaa, 0xbb, 0xcc, 0x80);
    const auto fill = simple_fill(Simple_fill_symbol::solid, opaque_white,
        std::make_shared<Simple_line_symbol>(outline_colour, 2.0f, Simple_line_symbol::dash));

    // At a sub order of 32767 the outline keeps the same value as the area instead of going beyond
    // it. The area still comes first in the result and the outline second.
    const auto result = f.make(fill, square(), false, { 0, 0, 32767 });
    ASSERT_EQ(result->size(), 2u);
    // With a visible outline of its own the area leaves no_outline false; with a default outline,
    // or an invisible one as below, the flag is true.
    EXPECT_FALSE(result->at(0)->no_outline());
    EXPECT_EQ(result->at(0)->sort_key().sub_order, 32767);
    EXPECT_EQ(result->at(1)->sort_key().sub_order, 32767);
    EXPECT_EQ(colours(*result->at(1)), (std::set<std::uint32_t> { outline_colour.value }));

    // Lines only: just the outline.
    const auto lines_only = Sequence_factory::create(f.buffer, -1.0, 1.0, 0);
    const auto outline = lines_only->create_sequences(fill, square(), {}, 0, 1, 0, 0, false);
    ASSERT_EQ(outline->size(), 1u);
    EXPECT_EQ(outline->at(0)->type(), 2);
    // An unselected hatch without an outline consists of its area alone, so once areas are left
    // out the result is empty, though not null.
    const auto plain = simple_fill(Simple_fill_symbol::horizontal, opaque_white, nullptr);
    EXPECT_EQ(lines_only->create_sequences(plain, square(), {}, 0, 1, 0, 0, false)->size(), 0u);

    // An outline of null style or of no pixels is no visible outline.
    for (const auto& invisible : { std::make_shared<Simple_line_symbol>(opaque_black, 2.0f, Simple_line_symbol::null),
             std::make_shared<Simple_line_symbol>(opaque_black, 0.0f, Simple_line_symbol::solid) }) {
        // An invisible outline counts as a missing one: the solid fill gets its default outline in
        // the fill's white, and the black of the invisible symbol appears nowhere.
        const auto without = simple_fill(Simple_fill_symbol::solid, opaque_white, invisible);
        const auto made = f.make(without, square());
        ASSERT_EQ(made->size(), 2u);
        EXPECT_TRUE(made->at(0)->no_outline());
        EXPECT_EQ(colours(*made->at(1)), (std::set<std::uint32_t> { 0xffffffffu }));
    }
}

// Computes the expected texture key: the MD5 of the bytes, with the first two bytes then replaced
// by 1026 in little-endian order, 0x02 and 0x04. The replacement must come after the digest, which
// would otherwise overwrite it.
Glyph_key openssl_key(const std::vector<std::uint8_t>& bytes)
{
    Glyph_key key;
    unsigned int size = 0;
    EXPECT_EQ(EVP_Digest(bytes.data(), bytes.size(), key.data(), &size, EVP_md5(), nullptr), 1);
    key[0] = 1026 & 0xff;
    key[1] = 1026 >> 8;
    return key;
}

// Appends the lowest byte first whatever the host's byte order: 1026 becomes 02 04 00 00.
void le32(std::vector<std::uint8_t>& bytes, std::uint32_t value)
{
    for (int i = 0; i < 4; ++i)
        bytes.push_back(static_cast<std::uint8_t>(value >> (8 * i)));
}

// Reads a stored word as a float by copying its bits, which avoids an invalid pointer cast. Word 4
// of vertex 2 is at index 20. The index is not checked, so vertex must be below vertex_count() and
// word below 8.
float vertex_word(const Sequence& sequence, int vertex, int word)
{
    float value = 0;
    std::memcpy(&value, &sequence.vertex_store().words[vertex * 8 + word], sizeof value);
    return value;
}

TEST(line_fill_sequences_test, dash_patterns_start_and_end_with_a_dash_centred_on_the_line_ends)
{
    Fixture f;
    // 1 point is 1.33 pixels, drawn 2 pixels wide: the line images' unit is
    // 2 pixels, a dot a tenth of it; the dash's middle is 1.5 units in. A
    // line of 30 pixels takes the whole number of periods nearest to its
    // length; solid lines keep their texture's length.
    const struct
    {
        int style;
        // Pixels from the start of the pattern to the middle of its first dash or dot, where the
        // line has to begin.
        double start;
        double period;
        // Expected whole number of repeats over the 30 pixels: 30 / 8 = 3.75 becomes 4, and 30 /
        // 12 = 2.5 becomes 3.
        double periods;
    } cases[] = {
        { Simple_line_symbol::dash, 3, 8, 4 }, // 3.75 periods
        { Simple_line_symbol::dash_dot, 3, 12, 3 }, // 2.5
        { Simple_line_symbol::dash_dot_dot, 3, 16, 2 }, // 1.875
        { Simple_line_symbol::dot, 1.1, 4, 8 }, // 7.5
        { Simple_line_symbol::solid, 0, 2, 15 },
    };
    for (const auto& c : cases) {
        const auto line = std::make_shared<Simple_line_symbol>(Color(0, 0, 0, 255), 1.0f, c.style);
        // The legs of 20 and 10 units add up to the 30 pixels at the fixture's resolution of 1.
        const auto result = f.make(line, polyline({ { { 0, 0 }, { 20, 0 }, { 20, 10 } } }));
        ASSERT_EQ(result->size(), 1u) << c.style;
        const auto& sequence = *result->at(0);
        // Starting values beyond any expected coordinate; a sequence without vertices would leave
        // them in place and fail the checks below.
        float low = 1e9f;
        float high = -1e9f;
        for (int v = 0; v < sequence.vertex_store().vertex_count(); ++v) {
            low = std::min(low, vertex_word(sequence, v, 4));
            high = std::max(high, vertex_word(sequence, v, 4));
        }
        // Word 4 counts periods along the line. A dash begins at 3 / 8 = 0.375 and ends four
        // periods later at 4.375, again in the middle of a dash, because the distance is a whole
        // number of periods.
        EXPECT_FLOAT_EQ(low, static_cast<float>(c.start / c.period)) << c.style;
        EXPECT_NEAR(high - low, c.periods, 1e-5) << c.style;
    }
}

TEST(line_fill_sequences_test, fill_tiles_fall_on_whole_tiles_from_map_zero_at_the_built_resolution)
{
    Fixture f;
    const auto hatch = simple_fill(Simple_fill_symbol::horizontal, Color(0, 100, 0, 255), nullptr);
    // The area shader adds half a tile: a tile corner at map x = 0 is a
    // texture coordinate of half a tile there, whatever the resolution.
    for (const double resolution : { 1.0, 2.0, 0.5 }) {
        // A separate factory for each resolution, all on the fixture's buffer, since the
        // resolution is fixed when a factory is created.
        const auto factory = Sequence_factory::create(f.buffer, -1.0, resolution, 1);
        const auto square_at = std::make_shared<Geometry::Polygon>();
        square_at->start_path(0, 0);
        square_at->line_to(0, 37);
        square_at->line_to(41, 37);
        square_at->line_to(41, 0);
        const auto result = factory->create_sequences(hatch, square_at, {}, 0, 1, 0, 0, false);
        ASSERT_GE(result->size(), 1u);
        const auto& area = *result->at(0);
        ASSERT_EQ(area.type(), Sequence::area_type);
        const auto& store = area.vertex_store();
        int corners = 0;
        for (int v = 0; v < store.vertex_count(); ++v) {
            // Positions are stored relative to the store's origin, so the origin is added back
            // before looking for the corner at map zero.
            if (vertex_word(area, v, 0) + store.origin.x != 0 || vertex_word(area, v, 1) + store.origin.y != 0)
                continue;
            ++corners;
            // Dividing by the resolution turns the stored value into tiles, and the half tile
            // stands in for the shader's share. At resolution 2 a stored 1 gives 1 / 2 + 0.5 = 1,
            // a whole tile; a stored 0 would give 0.5 and fail.
            const double s = vertex_word(area, v, 4) / resolution + 0.5;
            const double t = vertex_word(area, v, 5) / resolution + 0.5;
            EXPECT_NEAR(s, std::round(s), 1e-5) << resolution;
            EXPECT_NEAR(t, std::round(t), 1e-5) << resolution;
        }
        // Without this the test would pass when no vertex lies at map zero and the checks in the
        // loop never run.
        EXPECT_GT(corners, 0) << resolution;
    }
}

// The hashed bytes are 1026, then the URL's characters without length or terminator, or the
// image's digest, then width and height in whole pixels. The four-byte numbers are little-endian,
// and a change in the order or in the rounding changes the key.
TEST(line_fill_sequences_test, picture_fill_keys_are_md5_of_the_url_or_the_pixels_and_the_size)
{
    Picture_fill_symbol by_url;
    by_url.url = "http://127.0.0.1/tile.png";
    by_url.set_width(15);
    by_url.set_height(7.5f);
    std::vector<std::uint8_t> bytes;
    le32(bytes, 1026);
    bytes.insert(bytes.end(), by_url.url.begin(), by_url.url.end());
    le32(bytes, 20); // trunc(4/3 × 15)
    // 4/3 × 7.5 = 10.
    le32(bytes, 10);
    EXPECT_EQ(Sequence_factory::picture_fill_texture_key(by_url), openssl_key(bytes));
    // A copy that differs in the URL alone, so the unequal keys can be put down to the URL.
    Picture_fill_symbol other_url(by_url);
    other_url.url = "http://127.0.0.1/other.png";
    EXPECT_NE(
        Sequence_factory::picture_fill_texture_key(other_url), Sequence_factory::picture_fill_texture_key(by_url));

    Picture_fill_symbol inline_picture;
    inline_picture.set_image(picture(6, 4), true);
    inline_picture.set_width(0.5f); // trunc(k × 0.5) = 0: no tiny-size rule
    inline_picture.set_height(3);
    bytes.clear();
    le32(bytes, 1026);
    const auto digest = inline_picture.image()->digest();
    bytes.insert(bytes.end(), digest.begin(), digest.end());
    le32(bytes, 0);
    // This 4 is the symbol's height, 4/3 × 3, and not the picture's height, which happens to be 4
    // as well; the picture's width of 6 appears nowhere in the key.
    le32(bytes, 4);
    EXPECT_EQ(Sequence_factory::picture_fill_texture_key(inline_picture), openssl_key(bytes));

    Picture_fill_symbol nothing;
    bytes.clear();
    // With neither URL nor image, nothing stands between the leading number and the two zero
    // sizes.
    le32(bytes, 1026);
    le32(bytes, 0);
    le32(bytes, 0);
    EXPECT_EQ(Sequence_factory::picture_fill_texture_key(nothing), openssl_key(bytes));
}

TEST(line_fill_sequences_test, picture_fills_tile_the_scaled_picture_or_wait_for_it)
{
    Fixture f;
    const auto fill = std::make_shared<Picture_fill_symbol>();
    fill->url = "http://127.0.0.1/tile.png";
    // A URL without an image makes the fill wait: a single placeholder sequence is made,
    // registered under the texture key so that it can be matched to the picture later.
    const auto waiting = f.make(fill, square());
    ASSERT_EQ(waiting->size(), 1u);
    EXPECT_EQ(waiting->at(0)->type(), 5);
    EXPECT_TRUE(waiting->has_placeholder_for(Sequence_factory::picture_fill_texture_key(*fill)));

    fill->set_image(picture(8, 6), false);
    // The size is part of the key, so from here on the key differs from the one the placeholder
    // was registered under and is computed anew below.
    fill->set_width(12); // 16 pixels
    fill->set_height(0); // the picture's own height
    const auto drawn = f.make(fill, square());
    ASSERT_EQ(drawn->size(), 1u);
    EXPECT_EQ(drawn->at(0)->type(), 3);
    EXPECT_TRUE(drawn->at(0)->no_outline());
    EXPECT_FALSE(drawn->at(0)->rotates_with_map());
    // The loader passed here supplies no picture, so the 16 by 6 glyph has to be the one stored
    // while the fill was drawn above.
    const auto glyph
        = f.pipeline->textures_manager()->rasterized_glyph(false, 2, Sequence_factory::picture_fill_texture_key(*fill),
            [](std::shared_ptr<Texture_glyph>&) { return std::shared_ptr<HAL::Image_ARGB_32>(); });
    ASSERT_TRUE(glyph);
    EXPECT_FLOAT_EQ(glyph->width, 16);
    EXPECT_FLOAT_EQ(glyph->height, 6);
    EXPECT_EQ(drawn->at(0)->texture_source(), glyph->mosaic.lock());

    // Selected: the thin default outline; never the edge outline.
    const auto selected = f.make(fill, square(), true);
    ASSERT_EQ(selected->size(), 2u);
    EXPECT_EQ(selected->at(1)->type(), 2);
    EXPECT_TRUE(selected->at(1)->no_outline());

    // No picture and none on its way: only the thin outline.
    const auto failed = std::make_shared<Picture_fill_symbol>();
    // This symbol has no URL either, which is what separates it from the waiting fill: no
    // placeholder is made, and the thin outline appears although the fill is not selected.
    const auto outline_only = f.make(failed, square());
    ASSERT_EQ(outline_only->size(), 1u);
    EXPECT_EQ(outline_only->at(0)->type(), 2);
}

} // namespace line_fill_sequences_test
