/*
 * Checks how fill, stroke and marker layers are turned into substitute layers that repeat one
 * tile, so a repeating pattern becomes a texture fill or a marker stroke. The small builders make
 * effects, placements and markers from numbered properties; the prepare functions or get_prepared
 * then build the substitute, and tile_of and inner_layer reach into it. Checks follow the same
 * path: the tile's frame gives the repeat period and the drawn band, its graphics give what is
 * drawn, and the effects are split between the substitute and the layer inside the tile. Null
 * means that the layer has no substitute.
 */
#include "cim_rasterizer/model/Fill_layer.h"
#include "cim_rasterizer/model/Geometric_effect.h"
#include "cim_rasterizer/model/Hatch_pattern.h"
#include "cim_rasterizer/model/Marker_layer.h"
#include "cim_rasterizer/model/Marker_pattern.h"
#include "cim_rasterizer/model/Marker_placement.h"
#include "cim_rasterizer/model/Simple_marker.h"
#include "cim_rasterizer/model/Solid_pattern.h"
#include "cim_rasterizer/model/Stroke.h"
#include "cim_rasterizer/model/Stroke_layer.h"
#include "cim_rasterizer/model/Symbol.h"
#include "cim_rasterizer/model/Text_layer.h"
#include "cim_rasterizer/model/Texture_pattern.h"
#include "cim_rasterizer/model/Vector_marker.h"
#include "cim_rasterizer/model/layer_preparation.h"
#include "geometry/model/Point.h"
#include "geometry/multi_vertex/Polyline.h"

#include <gtest/gtest.h>

#include <cmath>
#include <iterator>
#include <limits>
#include <memory>
#include <string>
#include <vector>

namespace layer_preparation_test {

using namespace Vexa_runtimecore::Cim_rasterizer;
namespace Geometry = Vexa_runtimecore::Geometry;

// Property 0 holds the template of alternating dash and gap lengths, property 1 the ending rule,
// where 0 leaves the pattern unconstrained.
std::shared_ptr<Geometric_effect> dashes(std::vector<double> entries, int ending = 0)
{
    auto effect = Geometric_effect::create();
    effect->type = Geometric_effect::dashes;
    effect->set_vector(0, std::move(entries));
    effect->set_int(1, ending);
    return effect;
}

std::shared_ptr<Geometric_effect> offset_effect(double distance)
{
    auto effect = Geometric_effect::create();
    effect->type = Geometric_effect::offset;
    effect->set_double(0, distance);
    return effect;
}

// The waveform decides whether a tile is possible: 0 and 2 are tiled below, while 3 is random and
// never repeats.
std::shared_ptr<Geometric_effect> wave_effect(double period, double amplitude, int waveform)
{
    auto effect = Geometric_effect::create();
    effect->type = Geometric_effect::wave;
    effect->set_double(0, period);
    effect->set_double(1, amplitude);
    effect->set_int(2, waveform);
    return effect;
}

// The cap is fixed to round; only the join varies, because it changes how far a bent line reaches
// beyond its centre.
std::shared_ptr<Stroke_layer> stroke_layer(double width, int join = Stroke::round_join)
{
    return std::make_shared<Stroke_layer>(std::make_shared<Stroke>(width, 0xff000000, Stroke::round_cap, join));
}

// The tile a substitute carries: the texture's marker or the stroke's.
const Vector_marker& tile_of(const Symbol_layer& substitute)
{
    // The casts are unchecked, so a substitute must be non-null and either a fill with a texture
    // pattern or a stroke layer whose stroke carries a vector marker. The returned reference
    // belongs to the substitute, which has to outlive it.
    if (substitute.layer_type() == Symbol_layer::fill) {
        const auto& texture
            = static_cast<const Texture_pattern&>(*static_cast<const Fill_layer&>(substitute).get_pattern());
        return static_cast<const Vector_marker&>(*texture.get_marker());
    }
    const auto& stroke = *static_cast<const Stroke_layer&>(substitute).get_stroke();
    return static_cast<const Vector_marker&>(*stroke.get_marker());
}

void expect_frame(const Vector_marker& tile, double xmin, double ymin, double xmax, double ymax)
{
    EXPECT_DOUBLE_EQ(tile.frame.xmin, xmin);
    EXPECT_DOUBLE_EQ(tile.frame.ymin, ymin);
    EXPECT_DOUBLE_EQ(tile.frame.xmax, xmax);
    EXPECT_DOUBLE_EQ(tile.frame.ymax, ymax);
}

// Every graphic of the tile must be a point. The order is kept, so comparisons also fix the order
// in which the markers are added.
std::vector<double> point_xs(const Vector_marker& tile)
{
    std::vector<double> xs;
    for (std::size_t i = 0; i < tile.get_graphic_count(); ++i)
        xs.push_back(static_cast<const Geometry::Point&>(*tile.get_geometry(i)).get_x());
    return xs;
}

// The single line of a tile as x0, x1 (its y is 0).
std::vector<double> line_of(const Vector_marker& tile)
{
    // EXPECT is used rather than ASSERT because a fatal assertion cannot return from a function
    // with a result. The x values come from the envelope, so the direction of the line is lost.
    EXPECT_EQ(tile.get_graphic_count(), 1u);
    Geometry::Envelope_2D box;
    tile.get_geometry(0)->query_envelope_2D(box);
    EXPECT_EQ(box.ymin, 0);
    EXPECT_EQ(box.ymax, 0);
    return { box.xmin, box.xmax };
}

// Tiles here hold what they repeat as the first layer of the first graphic's symbol.
const Symbol_layer& inner_layer(const Vector_marker& tile)
{
    return *tile.get_symbol(0)->get_layer(0);
}

TEST(Layer_preparation, hatch_fill_becomes_a_texture_of_one_line)
{
    auto hatch = std::make_shared<Hatch_pattern>();
    // A negative separation counts by its size: -6 gives a 6 by 6 frame centred on the line. The
    // rotation goes to the texture, so the line in the tile stays horizontal.
    hatch->separation = -6;
    hatch->rotation = 30;
    hatch->set_line_width(1);
    Fill_layer fill;
    fill.set_pattern(hatch);
    const auto effect = offset_effect(1);
    fill.add_geometric_effect(effect);
    const auto substitute = prepare_fill_layer(fill, 0);
    ASSERT_NE(substitute, nullptr);
    const auto& texture = static_cast<const Texture_pattern&>(*substitute->get_pattern());
    EXPECT_EQ(texture.rotation, 30);
    const auto& tile = tile_of(*substitute);
    // The number before the underscore is the index passed to the prepare function.
    EXPECT_EQ(tile.primitive_name, "0_0");
    expect_frame(tile, 0, -3, 6, 3);
    // The tile reaches one period, not just the line it holds.
    const auto reach = tile.query_envelope();
    EXPECT_TRUE(reach.xmin == 0 && reach.ymin == -3 && reach.xmax == 6 && reach.ymax == 3);
    EXPECT_EQ(line_of(tile), (std::vector<double> { 0, 6 }));
    // The line symbol is shared with the pattern, not copied.
    EXPECT_EQ(tile.get_symbol(0), hatch->get_line_symbol());
    ASSERT_EQ(substitute->get_geometric_effect_count(), 1u);
    EXPECT_EQ(substitute->get_geometric_effect(0), effect);
}

TEST(Layer_preparation, layers_without_a_substitute_give_null)
{
    EXPECT_EQ(prepare_fill_layer(Fill_layer(), 0), nullptr);
    Fill_layer solid;
    solid.set_pattern(std::make_shared<Solid_pattern>(1));
    EXPECT_EQ(prepare_fill_layer(solid, 0), nullptr);
    Fill_layer no_symbol;
    no_symbol.set_pattern(std::make_shared<Marker_pattern>());
    EXPECT_EQ(prepare_fill_layer(no_symbol, 0), nullptr);

    EXPECT_EQ(prepare_stroke_layer(*stroke_layer(1), 0), nullptr);
    // Dashes and regular waves have a period to tile; a random wave has none, so the layer is
    // drawn without a substitute.
    auto random_wave = stroke_layer(1);
    random_wave->add_geometric_effect(wave_effect(4, 2, 3));
    EXPECT_EQ(prepare_stroke_layer(*random_wave, 0), nullptr);
    Stroke_layer strokeless;
    strokeless.add_geometric_effect(dashes({ 1, 1 }));
    EXPECT_EQ(prepare_stroke_layer(strokeless, 0), nullptr);
    // An empty template adds up to no period at all.
    auto empty_template = stroke_layer(1);
    empty_template->add_geometric_effect(dashes({}));
    EXPECT_EQ(prepare_stroke_layer(*empty_template, 0), nullptr);
    // A null entry in the effect list rules out a substitute, even though the dashes after it
    // could be tiled on their own.
    auto gap = stroke_layer(1);
    gap->add_geometric_effect(nullptr);
    gap->add_geometric_effect(dashes({ 1, 1 }));
    EXPECT_EQ(prepare_stroke_layer(*gap, 0), nullptr);

    Marker_layer unplaced(std::make_shared<Simple_marker>());
    EXPECT_EQ(prepare_marker_layer(unplaced, 0), nullptr);
    // Markers on vertices follow the geometry and not a fixed step, so there is no tile to repeat.
    Marker_layer on_vertices(std::make_shared<Simple_marker>());
    on_vertices.set_marker_placement(std::make_shared<Marker_placement>());
    on_vertices.get_marker_placement()->type = Marker_placement::on_vertices;
    EXPECT_EQ(prepare_marker_layer(on_vertices, 0), nullptr);

    Text_layer text;
    EXPECT_EQ(text.get_prepared(0), nullptr);
}

TEST(Layer_preparation, trailing_dashes_use_the_doubled_template_as_period)
{
    auto layer = stroke_layer(2);
    const auto offset = offset_effect(3);
    // Three entries swap dash and gap on each pass, so the pattern repeats only after two passes:
    // 2 * (4 + 2 + 1) = 14.
    const auto dash = dashes({ 4, 2, 1 });
    layer->add_geometric_effect(offset);
    layer->add_geometric_effect(dash);
    const auto substitute = prepare_stroke_layer(*layer, 3);
    ASSERT_NE(substitute, nullptr);
    const auto& tile = tile_of(*substitute);
    EXPECT_EQ(tile.primitive_name, "3_0");
    // The frame is one period long and as high as the stroke is wide, here 1 on each side for
    // width 2.
    expect_frame(tile, 0, -1, 14, 1);
    EXPECT_EQ(line_of(tile), (std::vector<double> { 0, 14 }));
    const auto& inner = static_cast<const Stroke_layer&>(inner_layer(tile));
    // With the dashes last, the stroke and the dash effect are shared with the source layer. The
    // offset before them stays on the substitute, so it is applied to the whole line before the
    // tile is repeated.
    EXPECT_EQ(inner.get_stroke(), layer->get_stroke());
    ASSERT_EQ(inner.get_geometric_effect_count(), 1u);
    EXPECT_EQ(inner.get_geometric_effect(0), dash);
    ASSERT_EQ(substitute->get_geometric_effect_count(), 1u);
    EXPECT_EQ(substitute->get_geometric_effect(0), offset);
}

TEST(Layer_preparation, dash_endings_on_a_full_pattern_or_gap_are_repeated_unconstrained)
{
    // These endings fit the dashes to the ends of a real line, which a repeated tile does not
    // have. The tile therefore uses a changed copy of the effect.
    for (const int ending : { 2, 4 }) {
        auto layer = stroke_layer(1);
        const auto dash = dashes({ 3, 1 }, ending);
        layer->add_geometric_effect(dash);
        const auto substitute = prepare_stroke_layer(*layer, 0);
        ASSERT_NE(substitute, nullptr);
        const auto& used = *inner_layer(tile_of(*substitute)).get_geometric_effect(0);
        EXPECT_NE(&used, dash.get());
        EXPECT_EQ(used.get_int(1), 0);
        // Ending 4 becomes a start shift of -3, the length of the first dash with its sign turned;
        // ending 2 needs no shift.
        EXPECT_EQ(used.get_double(2), ending == 4 ? -3 : 0);
        // The layer's own effect has to keep its ending, since only the copy is altered.
        EXPECT_EQ(dash->get_int(1), ending);
    }
}

TEST(Layer_preparation, dashes_before_an_offset_tile_a_clone_holding_both)
{
    auto layer = stroke_layer(2);
    // The offset follows the dashes, so it acts on lines that are already dashed. Both effects
    // must go into the tile together, and none is left for the substitute.
    layer->add_geometric_effect(dashes({ 5, 5 }));
    layer->add_geometric_effect(offset_effect(4));
    const auto substitute = prepare_stroke_layer(*layer, 1);
    ASSERT_NE(substitute, nullptr);
    EXPECT_EQ(substitute->get_geometric_effect_count(), 0u);
    const auto& tile = tile_of(*substitute);
    // Offset 4 moves the band, the width of 2 widens it by 1 each way.
    expect_frame(tile, 0, 3, 10, 5);
    const auto& clone = inner_layer(tile);
    EXPECT_NE(&clone, layer.get());
    ASSERT_EQ(clone.get_geometric_effect_count(), 2u);
    EXPECT_EQ(clone.get_geometric_effect(0)->type, Geometric_effect::dashes);
    EXPECT_EQ(clone.get_geometric_effect(1)->type, Geometric_effect::offset);
    // The effects are cloned with the layer here, unlike the case of trailing dashes, which shares
    // the effect object.
    EXPECT_NE(clone.get_geometric_effect(0), layer->get_geometric_effect(0));

    // Effects before the dashes stay with the substitute.
    auto later = stroke_layer(2);
    const auto wave = wave_effect(4, 2, 0);
    later->add_geometric_effect(wave);
    later->add_geometric_effect(dashes({ 5, 5 }));
    // Even an offset of 0 counts as an effect after the dashes, so the tile still holds a clone
    // with both.
    later->add_geometric_effect(offset_effect(0));
    const auto at_one = prepare_stroke_layer(*later, 0);
    ASSERT_NE(at_one, nullptr);
    ASSERT_EQ(at_one->get_geometric_effect_count(), 1u);
    EXPECT_EQ(at_one->get_geometric_effect(0), wave);
    EXPECT_EQ(inner_layer(tile_of(*at_one)).get_geometric_effect_count(), 2u);
}

TEST(Layer_preparation, a_wave_tile_spans_two_periods)
{
    for (const int join : { Stroke::miter, Stroke::round_join }) {
        auto layer = stroke_layer(2, join);
        // Two periods of 5 make the frame 10 long. Its half height is half the amplitude, 4 / 2 =
        // 2, plus a margin for the stroke.
        const auto wave = wave_effect(5, 4, 2);
        layer->add_geometric_effect(wave);
        const auto substitute = prepare_stroke_layer(*layer, 0);
        ASSERT_NE(substitute, nullptr);
        const auto& tile = tile_of(*substitute);
        // A round join reaches half the width, 1; a miter can reach further, so its margin is
        // doubled to 2.
        const double m = join == Stroke::miter ? 2 : 1;
        expect_frame(tile, 0, -2 - m, 10, 2 + m);
        // The line runs one full tile beyond the frame on both sides, from -10 to 20, so the ends
        // of the wave fall outside the part that is repeated.
        EXPECT_EQ(line_of(tile), (std::vector<double> { -10, 20 }));
        EXPECT_EQ(inner_layer(tile).get_geometric_effect(0), wave);
    }
}

// Properties 0 and 1 are the two steps, given the same value here, 2 is the grid angle, 3 turns on
// the shift of odd rows and 4 is the offset along x.
std::shared_ptr<Marker_placement> grid(double step, double offset_x, bool odd = false)
{
    auto placement = std::make_shared<Marker_placement>();
    placement->type = Marker_placement::inside_polygon;
    placement->set_double(0, step);
    placement->set_double(1, step);
    placement->set_double(2, 15);
    placement->set_bool(3, odd);
    placement->set_double(4, offset_x);
    return placement;
}

// The size is the full extent, so size 4 measures from -2 to 2 on both axes.
std::shared_ptr<Simple_marker> square(double size)
{
    auto marker = std::make_shared<Simple_marker>();
    marker->size = size;
    return marker;
}

TEST(Layer_preparation, marker_grid_offsets_are_reduced_by_whole_steps)
{
    struct Case
    {
        double step, offset, first_x;
    };
    // The offset is brought to within half a step of 0, ignoring the sign of the step: 12 leaves
    // 2, and -7 becomes -7 + 10 = 3. Exactly half a step stays as it is, so 15 gives 5 and -15
    // gives -5. The 1e300 row needs a remainder, as taking off one step at a time would never
    // change so large a number.
    const Case cases[] = {
        { 10, 12, 2 },
        { 10, -7, 3 },
        { -10, 12, 2 },
        { 10, 15, 5 },
        { 10, -15, -5 },
        { 10, 4, 4 },
        { 10, 1e300, std::fmod(1e300, 10.0) - (std::fmod(1e300, 10.0) > 5 ? 10 : 0) },
        // No whole step to take: the offset stays as read, and nothing loops.
        { 0, 12, 12 },
        { 0, -7, -7 },
        { std::numeric_limits<double>::quiet_NaN(), 12, 12 },
        { 10, std::numeric_limits<double>::infinity(), std::numeric_limits<double>::infinity() },
    };
    for (const auto& c : cases) {
        Marker_layer layer(square(4));
        layer.set_marker_placement(grid(c.step, c.offset));
        const auto substitute = prepare_marker_layer(layer, 0);
        ASSERT_NE(substitute, nullptr);
        // A marker grid is replaced by a texture fill, so the substitute has another layer type
        // than its source and is handled through the base class.
        ASSERT_EQ(substitute->layer_type(), Symbol_layer::fill);
        const auto xs = point_xs(tile_of(*substitute));
        // Without shifted rows, one marker fills the whole cell.
        ASSERT_EQ(xs.size(), 1u);
        EXPECT_EQ(xs[0], c.first_x) << c.step << " " << c.offset;
    }
}

TEST(Layer_preparation, marker_grid_tile_frames_one_cell_and_shifts_odd_rows)
{
    Marker_layer layer(square(4));
    const auto effect = offset_effect(1);
    layer.add_geometric_effect(effect);
    // With odd rows shifted, the pattern repeats after two rows, so the tile has to be twice as
    // high as one step.
    layer.set_marker_placement(grid(10, 2, true));
    const auto substitute = prepare_marker_layer(layer, 2);
    ASSERT_NE(substitute, nullptr);
    const auto& texture
        = static_cast<const Texture_pattern&>(*static_cast<const Fill_layer&>(*substitute).get_pattern());
    EXPECT_EQ(texture.rotation, 15);
    const auto& tile = tile_of(*substitute);
    EXPECT_EQ(tile.primitive_name, "2_0");
    // The marker's (-2, -2, 2, 2) widened to one step, two rows high, moved
    // by the offset.
    expect_frame(tile, -3, -5, 7, 15);
    // The first marker stands at the reduced offset 2. The odd row is moved by half a step, so its
    // markers fall at 2 - 5 = -3 and 2 + 5 = 7, on the left and right edges of the frame; each
    // edge shows one half.
    EXPECT_EQ(point_xs(tile), (std::vector<double> { 2, -3, 7 }));
    EXPECT_EQ(static_cast<const Marker_layer&>(inner_layer(tile)).get_marker(), layer.get_marker());
    EXPECT_EQ(substitute->get_geometric_effect(0), effect);
}

TEST(Layer_preparation, marker_pattern_fill_tiles_its_symbol_as_a_marker)
{
    auto markers = std::make_shared<Marker_pattern>();
    markers->set_symbol(Symbol::create());
    // The placement belongs to the pattern here, not to a marker layer, but it leads to the same
    // kind of grid tile.
    markers->set_marker_placement(grid(10, 0));
    Fill_layer fill;
    fill.set_pattern(markers);
    const auto substitute = prepare_fill_layer(fill, 4);
    ASSERT_NE(substitute, nullptr);
    const auto& tile = tile_of(*substitute);
    EXPECT_EQ(tile.primitive_name, "4_0");
    // The pattern's symbol is wrapped as the only graphic of a vector marker, and that marker is
    // what the grid repeats.
    const auto& grid_marker
        = static_cast<const Vector_marker&>(*static_cast<const Marker_layer&>(inner_layer(tile)).get_marker());
    ASSERT_EQ(grid_marker.get_graphic_count(), 1u);
    EXPECT_EQ(grid_marker.get_symbol(0), markers->get_symbol());
    // The grid marker measures empty until a measuring draw exists, and an
    // empty frame is not moved.
    EXPECT_TRUE(tile.frame.is_empty());
}

// Property 0 is the template of distances between markers, 1 the ending rule and 4 the offset
// along the line.
std::shared_ptr<Marker_placement> along_line(std::vector<double> entries, int endings, double offset)
{
    auto placement = std::make_shared<Marker_placement>();
    placement->type = Marker_placement::along_line_same_size;
    placement->set_vector(0, std::move(entries));
    placement->set_int(1, endings);
    placement->set_double(4, offset);
    return placement;
}

TEST(Layer_preparation, markers_along_a_line_repeat_one_template_period)
{
    struct Case
    {
        std::vector<double> entries;
        int endings;
        double offset;
        std::vector<double> xs;
    };
    // The template adds up to 10, so offset 12 is reduced to 2 and the markers stand at 2 and 2 +
    // 5 = 7. One more copy lies a period away from the first: at 2 - 10 = -8, or at -3 + 10 = 7
    // when the first is negative. Ending 2 ignores the offset and starts half the last entry in: 6
    // / 2 = 3, then 3 + 4 = 7.
    const Case cases[] = {
        { { 5, 5 }, 3, 12, { 2, 7, -8 } },
        { { 5, 5 }, 3, 3, { 3, 8, -7 } },
        { { 5, 5 }, 3, -3, { -3, 2, 7 } },
        { { 4, 6 }, 2, 12, { 3, 7 } },
    };
    for (const auto& c : cases) {
        Marker_layer layer(square(4));
        layer.set_marker_placement(along_line(c.entries, c.endings, c.offset));
        const auto effect = offset_effect(2);
        layer.add_geometric_effect(effect);
        const auto substitute = prepare_marker_layer(layer, 0);
        ASSERT_NE(substitute, nullptr);
        // Markers along a line become a stroke that repeats its tile, where a grid becomes a fill.
        ASSERT_EQ(substitute->layer_type(), Symbol_layer::stroke);
        const auto& tile = tile_of(*substitute);
        // The length is the period and the height the marker's own, whatever the offset is.
        expect_frame(tile, 0, -2, 10, 2);
        EXPECT_EQ(point_xs(tile), c.xs) << c.offset;
        EXPECT_EQ(substitute->get_geometric_effect(0), effect);
    }
    // As with dashes, an empty template has no period and gives no tile.
    Marker_layer empty(square(4));
    empty.set_marker_placement(along_line({}, 3, 0));
    EXPECT_EQ(prepare_marker_layer(empty, 0), nullptr);
}

TEST(Layer_preparation, dashed_marker_lines_tile_a_clone_of_the_marker_layer)
{
    Marker_layer layer(square(4));
    layer.set_marker_placement(along_line({ 5, 5 }, 3, 0));
    const auto offset = offset_effect(1);
    layer.add_geometric_effect(offset);
    // The dashes come after the offset, so the offset stays on the substitute and the dashes go
    // into the tile. The period is 3 + 3 = 6; the template of 10 for the markers plays no part in
    // it.
    layer.add_geometric_effect(dashes({ 3, 3 }));
    const auto substitute = prepare_marker_layer(layer, 0);
    ASSERT_NE(substitute, nullptr);
    ASSERT_EQ(substitute->layer_type(), Symbol_layer::stroke);
    const auto& tile = tile_of(*substitute);
    // The clone's dashes alone, and the marker's extent.
    expect_frame(tile, 0, -2, 6, 2);
    // The substitute is a stroke layer, yet the layer inside its tile is still a marker layer.
    EXPECT_EQ(inner_layer(tile).layer_type(), Symbol_layer::marker);
    ASSERT_EQ(substitute->get_geometric_effect_count(), 1u);
    EXPECT_EQ(substitute->get_geometric_effect(0), offset);
}

TEST(Layer_preparation, the_layers_inside_a_tile_have_no_substitute_of_their_own)
{
    // Each of these layers would tile its own pattern again if asked.
    auto trailing = stroke_layer(2);
    trailing->add_geometric_effect(dashes({ 8, 8, 0.01, 7.99 }, 1));
    auto earlier = stroke_layer(2);
    earlier->add_geometric_effect(dashes({ 4, 2 }, 1));
    earlier->add_geometric_effect(offset_effect(1));
    auto waved = stroke_layer(2);
    waved->add_geometric_effect(wave_effect(4, 2, 0));
    Marker_layer markers(square(4));
    markers.set_marker_placement(along_line({ 5, 5 }, 3, 0));
    markers.add_geometric_effect(dashes({ 3, 3 }));
    // One case for each way of building a tile: trailing dashes, dashes before another effect, a
    // wave and dashed markers.
    const std::shared_ptr<Symbol_layer> substitutes[] = { prepare_stroke_layer(*trailing, 0),
        prepare_stroke_layer(*earlier, 0), prepare_stroke_layer(*waved, 0), prepare_marker_layer(markers, 0) };
    for (std::size_t i = 0; i < std::size(substitutes); ++i) {
        ASSERT_NE(substitutes[i], nullptr) << i;
        const auto inner = tile_of(*substitutes[i]).get_symbol(0)->get_layer(0);
        // Without this rule, drawing a tile would prepare another tile for its inner layer, and so
        // on without end.
        EXPECT_EQ(inner->get_prepared(0), nullptr) << i;
    }
    // The layer itself still has its tile.
    EXPECT_NE(trailing->get_prepared(0), nullptr);
}

TEST(Layer_preparation, get_prepared_builds_once_and_keeps_the_result)
{
    auto layer = stroke_layer(1);
    layer->add_geometric_effect(dashes({ 2, 2 }));
    // The index matters only on this first call, which builds the tile and names it.
    const auto first = layer->get_prepared(7);
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(tile_of(*first).primitive_name, "7_0");
    layer->add_geometric_effect(offset_effect(5));
    // Neither the added effect nor the other index leads to a new build. A layer must therefore
    // have all its effects before its first get_prepared.
    EXPECT_EQ(layer->get_prepared(0), first);

    Stroke_layer plain;
    EXPECT_EQ(plain.get_prepared(0), nullptr);
    plain.add_geometric_effect(dashes({ 2, 2 }));
    EXPECT_EQ(plain.get_prepared(0), nullptr);
}

} // namespace layer_preparation_test
