/*
 * Checks what symbol layers send to the back end, and the geometry helpers they draw with. The
 * first tests call the hatch, marker ring and step shift functions directly. The rest draw a
 * symbol through a recording helper and read back its lists of shapes, images and text placements,
 * whose order is the drawing order. Recorded shapes have y pointing the other way from the input
 * geometry, so a point at y = 20 is found at -20. Several tests end by checking that clips and
 * marker nesting are back at zero.
 */
#include "Recording_draw_helper.h"
#include "support/cim_symbol_fixtures.h"

#include "cim_rasterizer/drawing/hatch_lines.h"
#include "cim_rasterizer/drawing/simple_marker_ring.h"
#include "cim_rasterizer/drawing/step_shifts.h"
#include "cim_rasterizer/model/Geometric_effect.h"
#include "cim_rasterizer/model/Gradient_pattern.h"
#include "cim_rasterizer/model/Group_layer.h"
#include "cim_rasterizer/model/Hatch_pattern.h"
#include "cim_rasterizer/model/Text_layer.h"
#include "cim_rasterizer/model/Text_placement.h"
#include "cim_rasterizer/model/Tiled_pattern.h"
#include "cim_rasterizer/model/Vector_marker.h"
#include "cim_rasterizer/operators/Operator_text_on_point_cursor.h"
#include "common/text/base64.h"
#include "geometry/model/Point.h"
#include "hal/image/Image_ARGB_32.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

namespace symbol_layer_drawing_test {

using namespace Vexa_runtimecore;
using namespace Vexa_runtimecore::Cim_rasterizer;
using Testing::Recording_draw_helper;

// The line width and colour are fixed, so the tests vary just the two values that decide where the
// lines lie.
std::shared_ptr<Hatch_pattern> hatch(double rotation, double separation)
{
    auto pattern = std::make_shared<Hatch_pattern>();
    pattern->rotation = rotation;
    pattern->separation = separation;
    pattern->set_line_width(1);
    pattern->set_line_color(0xFF000000);
    return pattern;
}

// Flattens the paths into one list in vertex order, so two geometries can be compared point by
// point.
std::vector<Geometry::Point_2D> vertices_of(const Geometry::Multi_vertex_geometry& geometry)
{
    std::vector<Geometry::Point_2D> points;
    for (int i = 0; i < geometry.get_point_count(); ++i)
        points.push_back(geometry.get_xy(i));
    return points;
}

TEST(Hatch_lines, rotations_a_half_turn_apart_draw_the_same_lines)
{
    const Geometry::Envelope_2D area(0, 0, 10, 10);
    // Each pair differs by a multiple of 180 degrees: 190 − 180 = 10, -30 + 180 = 150, 370 − 360 =
    // 10.
    const std::pair<double, double> same[] = { { 190, 10 }, { -30, 150 }, { 370, 10 }, { 180, 180 } };
    for (const auto& [turned, plain] : same) {
        const auto a = vertices_of(*build_hatch_lines(*hatch(turned, 3), area, 1));
        const auto b = vertices_of(*build_hatch_lines(*hatch(plain, 3), area, 1));
        // Must stop the test on a mismatch, because the loop below indexes both lists by the
        // length of the first.
        ASSERT_EQ(a.size(), b.size()) << turned;
        for (std::size_t i = 0; i < a.size(); ++i) {
            EXPECT_NEAR(a[i].x, b[i].x, 1e-9) << turned;
            EXPECT_NEAR(a[i].y, b[i].y, 1e-9) << turned;
        }
    }
    // Negative angles must come out positive too: a plain remainder of -30 by 180 would stay -30.
    EXPECT_EQ(reduce_to_half_turn(-30), 150);
    EXPECT_EQ(reduce_to_half_turn(190), 10);
}

TEST(Hatch_lines, separation_two_over_a_square_gives_seven_lines_above_zero)
{
    const auto lines = build_hatch_lines(*hatch(0, 2), Geometry::Envelope_2D(0, 0, 10, 10), 1);
    // A null result means there is nothing to draw, so it has to be ruled out before the path
    // count is read.
    ASSERT_TRUE(lines);
    ASSERT_EQ(lines->get_path_count(), 7);
    for (int k = 0; k < 7; ++k) {
        const auto from = lines->get_xy(lines->get_path_start(k));
        const auto to = lines->get_xy(lines->get_path_start(k) + 1);
        // The first line lies one separation above the bottom edge and the last at y = 14, beyond
        // the top edge at 10. The lines also run one unit past the area on the left and right, so
        // a fill relies on its clip to trim them.
        EXPECT_EQ(from.y, 2.0 * (k + 1));
        EXPECT_EQ(to.y, 2.0 * (k + 1));
        EXPECT_EQ(from.x, -1);
        EXPECT_EQ(to.x, 11);
    }
    // A zero separation can't be stepped by, and the answer is null rather than an empty geometry.
    EXPECT_FALSE(build_hatch_lines(*hatch(0, 0), Geometry::Envelope_2D(0, 0, 10, 10), 1));
    // A separation that would need millions of lines draws none.
    EXPECT_FALSE(build_hatch_lines(*hatch(0, 1e-9), Geometry::Envelope_2D(0, 0, 10, 10), 1));
}

TEST(Simple_marker_ring, small_markers_are_diamonds_and_circles_step_by_the_error_rule)
{
    // Size is the diameter. Sizes 0.2 and 0.4 fall to the four-point diamond, while 10 gets 16
    // points; in each ring the first point lies at (size / 2, 0).
    const std::pair<double, int> rings[] = { { 0.4, 4 }, { 0.2, 4 }, { 10, 16 } };
    for (const auto& [size, count] : rings) {
        const auto ring = simple_marker_ring(Simple_marker::circle, size);
        ASSERT_EQ(ring->get_point_count(), count) << size;
        EXPECT_NEAR(ring->get_xy(0).x, size / 2, 1e-12);
        EXPECT_NEAR(ring->get_xy(0).y, 0, 1e-12);
    }
    EXPECT_EQ(simple_marker_ring(Simple_marker::square, 10)->get_point_count(), 4);
    EXPECT_EQ(simple_marker_ring(Simple_marker::square, 10)->get_xy(0).x, -5);
    // The point count is capped at 65536, so a huge finite size still gives a ring. An infinite
    // size gives null.
    EXPECT_LE(simple_marker_ring(Simple_marker::circle, 1e300)->get_point_count(), 1 << 16);
    EXPECT_FALSE(simple_marker_ring(Simple_marker::circle, INFINITY));
}

TEST(Step_shifts, each_layer_kind_reads_the_codes_its_own_way)
{
    // The box is off centre on purpose of the signs: its centre is (2, 2) and its four sides all
    // differ in magnitude, so a shift taken from the wrong side shows up.
    const Geometry::Envelope_2D e(-2, -4, 6, 8);
    struct Case
    {
        // The three shift functions share one signature, which lets a single table run them all.
        Geometry::Point_2D (*shift)(const Geometry::Envelope_2D&, int, int);
        int h;
        int v;
        double x;
        double y;
    };
    // Codes 0, 1 and 2 bring the left edge, centre or right edge to x = 0: -(-2) = 2, -(-2 + 6)/2
    // = -2 and -6. Vertically, 0 brings the top to zero (-8), 1 the centre (-2) and 3 the bottom
    // (4). The functions part ways at horizontal 3 and vertical 2.
    const Case cases[] = {
        { group_step_shift, 1, 1, -2, -2 }, // centre: −(ymin + ymax)/2, x by the rule alone
        { group_step_shift, 0, 0, 2, -8 },
        { group_step_shift, 2, 3, -6, 4 },
        { group_step_shift, 3, 2, 0, 0 }, // a group ignores justify and baseline
        { marker_step_shift, 3, 2, 0, -2 }, // a marker centres on the baseline
        { text_step_shift, 3, 2, 2, -2 }, // justified text starts at the left
        { text_step_shift, 4, 4, 0, 0 },
    };
    for (const auto& c : cases) {
        const auto s = c.shift(e, c.h, c.v);
        EXPECT_EQ(s.x, c.x) << c.h << ' ' << c.v;
        EXPECT_EQ(s.y, c.y) << c.h << ' ' << c.v;
    }
}

TEST(Layer_rendering, point_placed_text_keeps_its_own_alignment_unless_the_placement_sets_one)
{
    // The measured box is already aligned, so a text placed "around" its
    // point is drawn at the point (plus its offsets) and the back end's
    // alignment places it; "north" brings the box's bottom centre over it.
    struct Case
    {
        int method;
        int horizontal;
        int vertical;
        Geometry::Envelope_2D box;
        double x;
        double y;
    };
    // In the last row the box's bottom centre is (-5, 0). Bringing it over the point adds 5 to x,
    // the placement's distance adds 1 to y, and the layer's own offsets add 2 and 3, giving (7,
    // 4).
    const Case cases[] = {
        { 0, Text_style::right, Text_style::bottom, { -10, 0, 0, 5 }, 2, 3 },
        { 0, Text_style::center, Text_style::baseline, { -5, -1, 5, 4 }, 2, 3 },
        { 0, Text_style::justify, Text_style::top, { 0, -5, 10, 0 }, 2, 3 },
        { 2, Text_style::right, Text_style::bottom, { -10, 0, 0, 5 }, 5 + 2, 1 + 3 },
    };
    for (const Case& c : cases) {
        // Packs the row's three codes into one number, with the method in the hundreds, so a
        // failure tells which row it came from.
        SCOPED_TRACE(c.method * 100 + c.horizontal * 10 + c.vertical);
        auto placement = Text_placement::create();
        placement->type = Text_placement::point;
        placement->set_int(Operator_text_on_point_cursor::method_property, c.method);
        // Set in each row, yet it counts only for method 2: the rows with method 0 expect the
        // layer's offsets alone.
        placement->set_double(Operator_text_on_point_cursor::offset_property, 1);
        auto layer = std::make_shared<Text_layer>();
        layer->text = "Tally";
        layer->style.horizontal_alignment = c.horizontal;
        layer->style.vertical_alignment = c.vertical;
        layer->xOffset = 2;
        layer->yOffset = 3;
        layer->set_text_placement(std::move(placement));

        Recording_draw_helper helper;
        helper.text_box = c.box;
        helper.draw_symbol(Testing::symbol_of({ layer }), std::make_shared<Geometry::Point>(30.0, 40.0), nullptr);
        ASSERT_EQ(helper.text_placements.size(), 1u);
        const auto& drawn = helper.text_placements[0];
        // The anchor stays the untouched input point, without the y flip seen in recorded shapes;
        // all movement goes into the offset.
        EXPECT_EQ(drawn.anchor.x, 30);
        EXPECT_EQ(drawn.anchor.y, 40);
        EXPECT_NEAR(drawn.offset.x, c.x, 1e-12);
        EXPECT_NEAR(drawn.offset.y, c.y, 1e-12);
    }
}

TEST(Layer_rendering, fills_by_pattern_kind)
{
    auto gradient = std::make_shared<Fill_layer>();
    // A gradient pattern with nothing set still paints: one shape in opaque black.
    gradient->set_pattern(std::make_shared<Gradient_pattern>());
    auto hatched = std::make_shared<Fill_layer>();
    hatched->set_pattern(hatch(0, 2));

    Recording_draw_helper helper;
    helper.draw_symbol(Testing::symbol_of({ gradient }), Testing::square(0, 0, 10, 10), nullptr);
    ASSERT_EQ(helper.shapes.size(), 1u);
    EXPECT_EQ(helper.shapes[0].colour, 0xFF000000u);

    // The helper keeps adding to its list, so it is emptied before the indices are used for the
    // second symbol.
    helper.shapes.clear();
    helper.draw_symbol(Testing::symbol_of({ hatched }), Testing::square(0, 0, 10, 10), nullptr);
    // Clipped to the area, the lines are one stroke of seven paths.
    ASSERT_EQ(helper.shapes.size(), 2u);
    // The clip has to come before the stroke, since the hatch lines overrun the square.
    EXPECT_EQ(helper.shapes[0].operation, "clip");
    EXPECT_EQ(helper.shapes[1].operation, "stroke");
    EXPECT_EQ(helper.shapes[1].paths.size(), 7u);
    // The bounds are those of the lines before clipping: 10 plus one unit at either end.
    EXPECT_EQ(helper.shapes[1].bounds.get_width(), 12);
    EXPECT_EQ(helper.open_clips, 0);
}

TEST(Layer_rendering, a_tiled_fill_hands_its_encoded_bytes_to_the_picture)
{
    // A 3 × 1 PNG behind a reference the drawing cannot open.
    std::string encoded;
    ASSERT_TRUE(HAL::Image_ARGB_32::create(3, 1)->encode(1, encoded));
    // The encoder hands back base64 text, while the pattern keeps raw bytes, so the text is
    // decoded first.
    const std::string bytes = Common::base64_decode(encoded);
    auto tile = std::make_shared<Tiled_pattern>();
    tile->url = "tiles/brick.png";
    tile->height = 10;
    auto fill = std::make_shared<Fill_layer>();
    fill->set_pattern(tile);

    // The pass without bytes must run first: the tile is shared by both passes and keeps the bytes
    // once they are assigned.
    for (const bool with_bytes : { false, true }) {
        if (with_bytes)
            tile->image_data.assign(bytes.begin(), bytes.end());
        Recording_draw_helper helper;
        helper.draw_symbol(Testing::symbol_of({ fill }), Testing::square(0, 0, 10, 10), nullptr);
        // Without the bytes there is no picture to draw.
        ASSERT_EQ(helper.images.empty(), !with_bytes);
        for (const auto& drawn : helper.images) {
            ASSERT_TRUE(drawn.image && drawn.image->bitmap);
            // A width of 3 shows that the picture was decoded from the given bytes. The nominal
            // height comes from the tile's height of 10, not from the bitmap's single row.
            EXPECT_EQ(drawn.image->bitmap->width(), 3);
            EXPECT_EQ(drawn.image->nominal_height, 10);
        }
        EXPECT_EQ(helper.open_clips, 0);
    }
}

TEST(Layer_rendering, prepared_substitutes_are_drawn_exactly_where_the_back_end_asks)
{
    auto hatched = std::make_shared<Fill_layer>();
    hatched->set_pattern(hatch(0, 2));
    const auto symbol = Testing::symbol_of({ hatched });
    // The symbol is the same in both passes, so on_canvas alone accounts for the different result.
    for (const bool on_canvas : { false, true }) {
        Recording_draw_helper helper;
        helper.on_canvas = on_canvas;
        helper.draw_symbol(symbol, Testing::square(0, 0, 10, 10), nullptr);
        // Index 1 is read next, so at least two shapes must exist.
        ASSERT_GT(helper.shapes.size(), 1u);
        // The substitute tiles one period of the hatch: lines as long as
        // the separation, not lines across the area.
        const double length = helper.shapes[1].bounds.get_width();
        EXPECT_EQ(length, on_canvas ? 2 : 12) << on_canvas;
        EXPECT_EQ(helper.open_clips, 0);
    }
}

// The simple dash-dot line of width 4: dash 8, gap 8, dot 0.01, gap 7.99,
// meeting the line's ends with half a dash (HalfPattern).
std::shared_ptr<Stroke_layer> dash_dot_line()
{
    auto layer = Testing::solid_stroke(4, 0xFF000000);
    auto dashes = Geometric_effect::create();
    dashes->type = Geometric_effect::dashes;
    // One period is 8 + 8 + 0.01 + 7.99 = 24, the length the expected repeats are worked out from.
    dashes->set_vector(0, { 8, 8, 0.01, 7.99 });
    dashes->set_int(1, 1);
    layer->add_geometric_effect(std::move(dashes));
    return layer;
}

TEST(Layer_rendering, a_dashed_stroke_is_fitted_to_its_line_drawn_directly_and_tiles_one_period_when_prepared)
{
    const auto line = Testing::polyline({ { 8, 64 }, { 120, 64 } });

    // A back end without prepared strokes (the canvas) dashes the whole
    // line: 112 holds round(112 / 24) = 5 repeats, so they are stretched to
    // 22.4 between the half dashes at both ends.
    Recording_draw_helper direct;
    direct.on_canvas = true;
    direct.draw_symbol(Testing::symbol_of({ dash_dot_line() }), line, nullptr);
    // Five repeats give five dots and five dashes, and the dash split between the two ends adds
    // one more shape: two halves, four whole dashes and five dots make 11.
    ASSERT_EQ(direct.shapes.size(), 11u);
    EXPECT_NEAR(direct.shapes.front().bounds.xmin, 8, 1e-9);
    // Fitting scales each length by 22.4 / 24 = 112 / 120, so the half dash of 4 becomes about
    // 3.73.
    EXPECT_NEAR(direct.shapes.front().bounds.xmax, 8 + 4 * 112.0 / 120, 1e-9);
    // Even indices are dashes and odd ones dots. The first step is shorter because the line starts
    // in the middle of a dash: 4 + 8 + 0.01 + 7.99 = 20 before scaling, against 24 for a whole
    // period.
    for (std::size_t i = 2; i < 10; i += 2)
        EXPECT_NEAR(
            direct.shapes[i].bounds.xmin - direct.shapes[i - 2].bounds.xmin, i == 2 ? 20 * 112.0 / 120 : 22.4, 1e-9)
            << i;
    EXPECT_NEAR(direct.shapes.back().bounds.xmax, 120, 1e-9);

    // Through the prepared tile the layer inside the tile dashes one period
    // itself instead of asking for a tile of its own again and again.
    Recording_draw_helper tiled;
    tiled.on_canvas = true;
    tiled.prepared_strokes = true;
    tiled.draw_symbol(Testing::symbol_of({ dash_dot_line() }), line, nullptr);
    ASSERT_GE(tiled.shapes.size(), 3u);
    // One unscaled period from x = 8 to 8 + 24 = 32: half a dash to 12, a gap of 8, the dot at 20,
    // a gap of 7.99, then the other half dash from 28. The 112 / 120 fit is not applied here.
    const double period[3][2] = { { 8, 12 }, { 20, 20.01 }, { 28, 32 } };
    for (int i = 0; i < 3; ++i) {
        EXPECT_NEAR(tiled.shapes[i].bounds.xmin, period[i][0], 1e-9) << i;
        EXPECT_NEAR(tiled.shapes[i].bounds.xmax, period[i][1], 1e-9) << i;
    }
    EXPECT_EQ(tiled.marker_depth, 0);
}

TEST(Layer_rendering, strokes_without_width_or_colour_draw_nothing)
{
    struct Case
    {
        double width;
        std::uint32_t colour;
        std::size_t strokes;
    };
    // A width of zero or below draws nothing, and neither does a colour with zero alpha, even when
    // its other channels are set. The smallest nonzero alpha still draws.
    const Case cases[] = { { 0, 0xFF000000, 0 }, { 2, 0x00FFFFFF, 0 }, { -1, 0xFF000000, 0 }, { 2, 0x01000000, 1 } };
    for (const auto& c : cases) {
        Recording_draw_helper helper;
        helper.device_scale_x = 1.5;
        helper.device_dirty = true;
        helper.draw_symbol(Testing::symbol_of({ Testing::solid_stroke(c.width, c.colour) }),
            Testing::polyline({ { 0, 0 }, { 10, 0 } }), nullptr);
        ASSERT_EQ(helper.shapes.size(), c.strokes) << c.width;
        if (c.strokes) {
            // The recorded width is in device units: 2 × 1.5 = 3.
            EXPECT_EQ(helper.shapes[0].width, 3);
        }
    }
}

TEST(Layer_rendering, markers_without_placement_go_to_the_point_or_every_vertex)
{
    const auto symbol = Testing::symbol_of({ Testing::marker_layer(Testing::circle_marker(10)) });
    Recording_draw_helper helper;
    helper.draw_symbol(symbol, Testing::polyline({ { 0, 0 }, { 10, 0 }, { 10, 20 } }), nullptr);
    ASSERT_EQ(helper.shapes.size(), 3u);
    // Shapes follow the vertex order, with y negated: the vertex (10, 20) is found at (10, -20).
    const Geometry::Point_2D centres[] = { { 0, 0 }, { 10, 0 }, { 10, -20 } };
    for (std::size_t i = 0; i < 3; ++i) {
        EXPECT_EQ(helper.shapes[i].operation, "fill");
        // The size check comes before the direct indexing below, and at() throws if no path was
        // recorded.
        ASSERT_EQ(helper.shapes[i].paths.at(0).size(), 16u);
        // The ring starts one radius right of the marker's centre.
        const auto start = helper.shapes[i].paths[0][0];
        EXPECT_NEAR(start.x, centres[i].x + 5, 1e-9);
        EXPECT_NEAR(start.y, centres[i].y, 1e-9);
    }
    // Placing a marker changes the matrix, which must be back to no scaling and no shift after the
    // last vertex, or later drawing would be displaced.
    EXPECT_TRUE(helper.placement_matrix.xx == 1 && helper.placement_matrix.xd == 0);

    helper.shapes.clear();
    helper.draw_symbol(symbol, Testing::point(4, 5), nullptr);
    ASSERT_EQ(helper.shapes.size(), 1u);
    EXPECT_NEAR(helper.shapes[0].paths[0][0].x, 9, 1e-9);
    EXPECT_NEAR(helper.shapes[0].paths[0][0].y, -5, 1e-9);
}

TEST(Layer_rendering, a_group_without_placement_draws_its_children_where_the_group_is_drawn)
{
    auto group = std::make_shared<Group_layer>();
    group->add_layer(Testing::marker_layer(Testing::circle_marker(10)));
    group->add_layer(Testing::marker_layer(Testing::circle_marker(4)));
    Recording_draw_helper helper;
    helper.draw_symbol(Testing::symbol_of({ group }), Testing::point(30, 20), nullptr);
    ASSERT_EQ(helper.shapes.size(), 2u);
    // Both children are centred on the group's point and keep the order they were added in: 30 + 5
    // = 35 for the first ring's start, then 30 + 2 = 32.
    EXPECT_NEAR(helper.shapes[0].paths[0][0].x, 35, 1e-9);
    EXPECT_NEAR(helper.shapes[1].paths[0][0].x, 32, 1e-9);
    for (const auto& shape : helper.shapes)
        EXPECT_NEAR(shape.paths[0][0].y, -20, 1e-9);
    EXPECT_TRUE(helper.anchor_offsets.empty());
}

TEST(Layer_rendering, a_fill_on_a_polyline_paints_only_inside_a_vector_marker)
{
    const auto fill = Testing::symbol_of({ Testing::solid_fill(0xFF00FF00) });
    const auto open_line = Testing::polyline({ { -1, -1 }, { 1, -1 }, { 0, 1 } });
    Recording_draw_helper helper;
    helper.draw_symbol(fill, open_line, nullptr);
    // Besides showing that the open line isn't filled, this leaves the list empty, so the single
    // shape counted after the marker is drawn must be the marker's.
    EXPECT_TRUE(helper.shapes.empty());

    auto marker = std::make_shared<Vector_marker>();
    marker->add_graphic(open_line, fill);
    marker->frame = Geometry::Envelope_2D(-1, -1, 1, 1);
    // Size 8 over a frame height of 2 scales by 4, so y from -1 to 1 spans 8 units around the
    // point, from -54 to -46 in the recorded coordinates.
    marker->size = 8;
    helper.draw_symbol(Testing::symbol_of({ Testing::marker_layer(marker) }), Testing::point(100, 50), nullptr);
    ASSERT_EQ(helper.shapes.size(), 1u);
    EXPECT_EQ(helper.shapes[0].colour, 0xFF00FF00u);
    // The frame of height 2 drawn 8 points high around the point.
    EXPECT_NEAR(helper.shapes[0].bounds.get_height(), 8, 1e-9);
    EXPECT_NEAR(helper.shapes[0].bounds.get_center().x, 100, 1e-9);
    EXPECT_NEAR(helper.shapes[0].bounds.get_center().y, -50, 1e-9);
    // The nesting count decides nothing visible here, but it must return to zero once the marker's
    // graphics are drawn.
    EXPECT_EQ(helper.marker_depth, 0);
}

} // namespace symbol_layer_drawing_test
