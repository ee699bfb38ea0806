/*
 * Draws geometries and symbols through the canvas draw helper and reads the result back pixel by
 * pixel. A small surface pairs a bitmap with a helper and flips y, so tests can probe in geometry
 * coordinates. The same symbol is sent along alternative routes, such as image or vector, texture
 * or lines, and immediate drawing or a recorded display list, and the pixels are compared. Other
 * tests watch the canvas save count, because clips and picture fills must leave the saves balanced
 * for whatever is drawn next.
 */
#include "map_renderer/canvas_drawing/Canvas_draw_helper.h"

#include "support/cim_symbol_fixtures.h"

#include "cim_rasterizer/display_list/Display_list.h"
#include "cim_rasterizer/display_list/Display_list_highlighter.h"
#include "cim_rasterizer/model/Fill_layer.h"
#include "cim_rasterizer/model/Hatch_pattern.h"
#include "cim_rasterizer/model/Marker_layer.h"
#include "cim_rasterizer/model/Overrides.h"
#include "cim_rasterizer/model/Simple_marker.h"
#include "cim_rasterizer/model/Solid_pattern.h"
#include "cim_rasterizer/model/Symbol.h"
#include "cim_rasterizer/model/Texture_pattern.h"
#include "common/errors/Common_exceptions.h"
#include "geometry/multi_vertex/Polygon.h"
#include "geometry/multi_vertex/Polyline.h"
#include "hal/image/Image_ARGB_32.h"
#include "hal/kit/Bitmap.h"
#include "hal/kit/Canvas.h"
#include "hal/kit/Path.h"

#include <gtest/gtest.h>

#include <cmath>
#include <deque>
#include <initializer_list>
#include <limits>
#include <memory>
#include <string>
#include <utility>

namespace Canvas_draw_helper_test {

using namespace Vexa_runtimecore;
using Map_renderer::Canvas_draw_helper;

// All three colours are opaque, with alpha in the top byte, so a painted pixel can be compared
// with them directly and an untouched one reads 0.
constexpr std::uint32_t red = 0xFF0000FF; // engine colours: red in the low byte
constexpr std::uint32_t blue = 0xFFFF0000;
constexpr std::uint32_t green = 0xFF00FF00;

// A transparent bitmap with a helper over it that maps geometry units one
// to one onto pixels, y up, the origin at the bottom-left corner.
struct Surface
{
    Surface(int width, int height, bool antialias = false)
        : helper(antialias)
    {
        // The bitmap needs its pixels before a canvas is put over it, and set_target takes the
        // device size from that canvas. The offset is a plain field written afterwards, so
        // device_dirty is raised by hand.
        bitmap.allocate(width, height);
        helper.set_target(std::make_shared<Kit::Canvas>(bitmap));
        helper.device_offset_y = height;
        helper.device_dirty = true;
    }
    // The engine colour of the pixel whose centre is at geometry (x, y).
    std::uint32_t at(double x, double y) const
    {
        // Bitmap rows run downwards, so y is flipped: with a height of 10, y = 5.5 is row 10 - 1 -
        // 5 = 4. Taking the floor first makes every y within one pixel give the same row.
        return bitmap.pixel(static_cast<int>(std::floor(x)), bitmap.height() - 1 - static_cast<int>(std::floor(y)));
    }
    // Declared before the helper so that it is destroyed after it: the helper holds a canvas that
    // draws into this bitmap.
    Kit::Bitmap bitmap;
    Canvas_draw_helper helper;
};

using Cim_rasterizer::Testing::polyline;

std::shared_ptr<Geometry::Polygon> box(double xmin, double ymin, double xmax, double ymax)
{
    return Cim_rasterizer::Testing::square(xmin, ymin, xmax, ymax);
}

TEST(Canvas_draw_helper, set_and_clear_target_track_the_device_size)
{
    Surface surface(30, 20);
    EXPECT_EQ(surface.helper.device_width, 30);
    EXPECT_EQ(surface.helper.device_height, 20);
    EXPECT_TRUE(surface.helper.draws_on_canvas());
    EXPECT_FALSE(surface.helper.accepts_prepared_strokes());
    surface.helper.clear_target();
    EXPECT_FALSE(surface.helper.target);
    EXPECT_EQ(surface.helper.device_width, 0);
    EXPECT_EQ(surface.helper.device_height, 0);
}

TEST(Canvas_draw_helper, stroke_widths_that_are_not_positive_are_refused_before_drawing)
{
    // NaN is listed because it fails every ordered comparison, so a plain test for width <= 0
    // would let it through.
    for (const double width : { 0.0, -1.0, std::numeric_limits<double>::quiet_NaN() }) {
        Surface surface(10, 10);
        surface.helper.null_outline = true;
        try {
            surface.helper.stroke_geometry(*polyline({ { 0, 5 }, { 10, 5 } }), width, 0, 0, red);
            // Reached only when nothing was thrown. The checks after the catch then show that the
            // refusal came before any pixel or the null_outline flag was touched.
            ADD_FAILURE() << width;
        } catch (const Common::Invalid_argument_exception& e) {
            EXPECT_EQ(e.code(), 3);
            EXPECT_EQ(e.facility(), 11);
            EXPECT_EQ(e.message(), "Invalid stroke width.");
        }
        EXPECT_EQ(surface.at(5, 5.5), 0u);
        EXPECT_TRUE(surface.helper.null_outline);
    }
}

TEST(Canvas_draw_helper, thin_strokes_are_one_pixel_wide_and_colours_reach_the_kit_as_engine_colours)
{
    Surface surface(10, 10);
    // The line runs through the centres of one pixel row, so a stroke widened from 0.3 to one
    // pixel covers y from 5 to 6 and leaves both neighbouring rows clear.
    surface.helper.stroke_geometry(*polyline({ { 0, 5.5 }, { 10, 5.5 } }), 0.3, 0, 0, red);
    EXPECT_EQ(surface.at(5, 5.5), red);
    EXPECT_EQ(surface.at(5, 4.5), 0u);
    EXPECT_EQ(surface.at(5, 6.5), 0u);
    // Red and blue are both probed because a swap of those two channels on the way to the kit
    // would turn one into the other.
    surface.helper.fill_geometry(*box(0, 0, 10, 3), blue);
    EXPECT_EQ(surface.at(5, 1.5), blue);
}

TEST(Canvas_draw_helper, hollow_caps_are_butt_and_join_two_is_bevel)
{
    struct Case
    {
        int cap;
        int join;
        bool beyond_end; // painted two pixels past the line's end
        bool outer_corner; // painted at the mitre tip of the right angle
    };
    // The stroke reaches 3 units to each side. A cap that extends the end at x = 30 therefore
    // covers the probe at 32, while a butt cap stops short of it. The mitre tip lies at (7, 7); a
    // bevel cuts the corner along the line from (7, 10) to (10, 7) and leaves the probe at (7.5,
    // 7.5) clear.
    const Case cases[] = {
        { 2, 0, true, true },
        { 3, 0, false, true },
        { 4, 0, false, true },
        { 0, 2, false, false },
        { 0, 3, false, true },
    };
    for (const auto& c : cases) {
        Surface surface(40, 40);
        // Down the left, then right along the bottom: the outer corner is at
        // the bottom-left.
        surface.helper.stroke_geometry(*polyline({ { 10, 30 }, { 10, 10 }, { 30, 10 } }), 6, c.cap, c.join, red);
        EXPECT_EQ(surface.at(32, 10) != 0, c.beyond_end) << c.cap << ' ' << c.join;
        EXPECT_EQ(surface.at(7.5, 7.5) != 0, c.outer_corner) << c.cap << ' ' << c.join;
    }
}

TEST(Canvas_draw_helper, paths_drop_points_in_the_same_pixel_and_skip_points_that_do_not_map)
{
    Kit::Path path;
    const Cim_rasterizer::Matrix identity;
    ASSERT_TRUE(
        Canvas_draw_helper::geometry_to_path(path, *polyline({ { 1.1, 1.1 }, { 1.5, 1.2 }, { 1.9, 1.8 } }), identity));
    // All three points fall in pixel (1, 1). The middle one is dropped but the last is kept, so a
    // part smaller than a pixel still has one segment instead of vanishing.
    ASSERT_EQ(path.verbs().size(), 2u);
    EXPECT_EQ(path.verbs()[1], Kit::Path::Verb::line);
    EXPECT_FLOAT_EQ(path.points()[1].x, 1.9f);

    const double inf = std::numeric_limits<double>::infinity();
    auto line = polyline({ { 0, 0 }, { inf, 3 }, { 5, 5 } });
    // A second part with no usable point at all: neither its infinite start nor its NaN vertex may
    // leave a stray move in the path.
    line->start_path(inf, 0);
    line->line_to(std::nan(""), 1);
    ASSERT_TRUE(Canvas_draw_helper::geometry_to_path(path, *line, identity));
    // Only (0, 0) and (5, 5) remain, joined across the skipped vertex. The two points of the
    // earlier call are gone as well, so a successful conversion replaces the contents of the path
    // it is given.
    ASSERT_EQ(path.points().size(), 2u);
    EXPECT_EQ(path.points()[1].x, 5);

    // An empty geometry is reported by the return value and leaves the caller's path as it was,
    // here with its single move.
    Kit::Path untouched;
    untouched.move_to(1, 1);
    EXPECT_FALSE(Canvas_draw_helper::geometry_to_path(untouched, Geometry::Polyline(), identity));
    EXPECT_EQ(untouched.points().size(), 1u);

    // A line whose every point fails to map draws nothing.
    Surface surface(10, 10);
    surface.helper.stroke_geometry(*polyline({ { inf, 5 }, { -inf, 5 } }), 2, 0, 0, red);
    EXPECT_EQ(surface.at(5, 5), 0u);
}

TEST(Canvas_draw_helper, the_override_colour_replaces_colours_only_when_it_shows_and_not_in_images)
{
    struct Case
    {
        std::uint32_t override_colour;
        bool image_mode;
        std::uint32_t painted;
    };
    // The first override has colour bits but an alpha of 0, so it does not show and the symbol's
    // own colour is painted. The last one is opaque but is ignored in image mode.
    const Case cases[] = { { 0x00FF0000, false, red }, { green, false, green }, { green, true, red } };
    for (const auto& c : cases) {
        Surface surface(10, 10);
        surface.helper.override_colour = c.override_colour;
        surface.helper.image_mode = c.image_mode;
        surface.helper.fill_geometry(*box(0, 0, 10, 10), red);
        EXPECT_EQ(surface.at(5, 5), c.painted);
        surface.helper.stroke_geometry(*polyline({ { 0, 5.5 }, { 10, 5.5 } }), 1, 0, 0, blue);
        // A red fill means that the override was not applied, so the stroke keeps its own blue;
        // otherwise the stroke takes the override colour as the fill did.
        EXPECT_EQ(surface.at(5, 5.5), c.painted == red ? blue : c.painted);
    }
}

TEST(Canvas_draw_helper, the_null_line_symbol_outlines_selected_items_only)
{
    for (const bool selected : { false, true }) {
        Surface surface(10, 10);
        surface.helper.null_outline = true;
        surface.helper.item_selected = selected;
        surface.helper.highlight_colour = green;
        surface.helper.stroke_geometry(*polyline({ { 0, 5.5 }, { 10, 5.5 } }), 1, 0, 0, red);
        // A selected item gets the outline in the highlight colour, not in the red passed to the
        // stroke; an unselected one leaves the pixel untouched.
        EXPECT_EQ(surface.at(5, 5.5), selected ? green : 0u);
    }
}

TEST(Canvas_draw_helper, clips_nest_and_unbalanced_ends_do_nothing)
{
    Surface surface(20, 20);
    auto& helper = surface.helper;
    helper.end_clip();
    // A fresh canvas counts as one save, so 1 is the balanced level; an end without a begin must
    // not go below it.
    EXPECT_EQ(helper.target->save_count(), 1);
    helper.begin_clip(*box(0, 0, 10, 20));
    // An empty clip adds no save, but it still has to be remembered so that its own end is matched
    // with it.
    helper.begin_clip(Geometry::Polygon());
    EXPECT_EQ(helper.target->save_count(), 2);
    // Ends the empty clip only. If it restored the canvas here, the outer clip would be lost and
    // the fill below would reach x = 15.
    helper.end_clip();
    helper.fill_geometry(*box(0, 0, 20, 20), red);
    EXPECT_EQ(surface.at(5, 5), red);
    EXPECT_EQ(surface.at(15, 5), 0u);
    helper.end_clip();
    // One end more than there were begins; the save count has to stay at 1.
    helper.end_clip();
    EXPECT_EQ(helper.target->save_count(), 1);
    helper.fill_geometry(*box(0, 0, 20, 20), blue);
    EXPECT_EQ(surface.at(15, 5), blue);
}

TEST(Canvas_draw_helper, a_rectangle_wider_than_the_world_is_limited_on_the_left_only)
{
    Surface surface(200, 10);
    // Geometry x = -100 lands on pixel 0, which is why the probes below add 100 to their x.
    surface.helper.origin_x = -100;
    // The rectangle is 160 wide against a world width of 100. The probe at -60 is clipped although
    // it lies inside the rectangle, and the one at -40 is painted, so the left edge has moved in.
    // On the right 70 is painted and 90 is not, in keeping with the given edge at 80.
    surface.helper.clip_to_rectangle(100, -80, 0, 80, 10);
    surface.helper.fill_geometry(*box(-100, 0, 100, 10), red);
    surface.helper.end_clip();
    EXPECT_EQ(surface.at(-60 + 100, 5), 0u);
    EXPECT_EQ(surface.at(-40 + 100, 5), red);
    EXPECT_EQ(surface.at(70 + 100, 5), red);
    EXPECT_EQ(surface.at(90 + 100, 5), 0u);
    EXPECT_EQ(surface.helper.target->save_count(), 1);

    // An empty rectangle clips nothing and is still ended by end_clip.
    surface.helper.clip_to_rectangle(0, 5, 0, 5, 10);
    EXPECT_EQ(surface.helper.target->save_count(), 1);
    surface.helper.end_clip();
}

std::shared_ptr<Cim_rasterizer::Simple_marker> square_marker(double size, std::uint32_t colour)
{
    auto marker = std::make_shared<Cim_rasterizer::Simple_marker>();
    marker->simpleMarkerType = Cim_rasterizer::Simple_marker::square;
    marker->size = size;
    marker->fillColor = colour;
    return marker;
}

TEST(Canvas_draw_helper, picture_fills_keep_their_tiles_in_phase_with_the_geometry)
{
    // Half of each 8-point tile is red: a 4-point square in an 8-point cell.
    auto marker = square_marker(4, red);
    // The fixed envelope, not the drawn square, sets the tile size: from -2 to 6 is 8 wide, and
    // the square from -2 to 2 fills half of it.
    marker->fixed_envelope = Geometry::Envelope_2D(-2, -2, 6, 6);
    std::uint32_t reference[32] = {};
    // The first pass stores one row of pixels, and the second moves the device by 3 and compares
    // each pixel 3 further right. Tiles anchored to the device instead of the geometry would be
    // out of step by 3.
    for (const int shift : { 0, 3 }) {
        Surface surface(64, 8);
        surface.helper.device_offset_x = shift;
        surface.helper.device_dirty = true;
        surface.helper.fill_with_picture(box(0, 0, 40, 8), marker, 0);
        // The fill must leave exact_fit off, because a later marker bitmap would otherwise be
        // sized without its margin, and its clip must be undone.
        EXPECT_EQ(surface.helper.exact_fit, false);
        EXPECT_EQ(surface.helper.target->save_count(), 1);
        for (int x = 0; x < 32; ++x) {
            const auto pixel = surface.bitmap.pixel(x + shift, 4);
            if (shift == 0)
                reference[x] = pixel;
            else
                EXPECT_EQ(pixel, reference[x]) << x;
        }
        // Nothing outside the area.
        EXPECT_EQ(surface.at(50 + shift, 4), 0u);
    }
    // Guards against two equally blank rows: 32 pixels hold 4 tiles with 4 red pixels each, which
    // makes 16.
    int painted = 0;
    for (const auto pixel : reference)
        painted += pixel == red;
    EXPECT_EQ(painted, 16);
}

// Draws hatches as clipped vector lines instead of through their texture.
class Vector_hatch_helper : public Canvas_draw_helper
{
public:
    using Canvas_draw_helper::Canvas_draw_helper;
    bool draws_on_canvas() const override { return false; }
};

// Changes between painted and clear pixels met walking 20 pixels either way
// from the centre of the image in the direction `degrees` (counter-clockwise,
// y up).
int crossings(const Kit::Bitmap& bitmap, double degrees)
{
    const double c = std::cos(degrees * 3.14159265358979323846 / 180);
    const double s = std::sin(degrees * 3.14159265358979323846 / 180);
    int changes = 0;
    bool previous = false;
    // Steps of half a pixel, 81 samples in all, so that a line two pixels wide cannot be stepped
    // over.
    for (int step = -40; step <= 40; ++step) {
        const double t = step * 0.5;
        // The sine is subtracted because bitmap rows run downwards while the angle is measured
        // with y up. Alpha above 127 counts as painted, which settles partly covered pixels.
        const bool painted = (bitmap.pixel(static_cast<int>(32 + t * c), static_cast<int>(32 - t * s)) >> 24) > 127;
        // The first sample has no predecessor, so it may not count as a change even when it is
        // painted.
        changes += step > -40 && painted != previous;
        previous = painted;
    }
    return changes;
}

TEST(Canvas_draw_helper, hatches_turn_the_same_way_through_their_texture_and_as_lines)
{
    auto hatch = std::make_shared<Cim_rasterizer::Hatch_pattern>();
    hatch->rotation = 30;
    hatch->separation = 8;
    hatch->set_line_width(2);
    hatch->set_line_color(0xFF000000);
    auto fill = std::make_shared<Cim_rasterizer::Fill_layer>();
    fill->set_pattern(hatch);
    auto symbol = Cim_rasterizer::Symbol::create();
    symbol->add_layer(fill);
    // Both routes must agree on the sense of rotation. The texture is turned as an image and the
    // lines as geometry, so a flipped y in one of them would mirror its hatch.
    for (const bool texture : { true, false }) {
        Kit::Bitmap bitmap;
        bitmap.allocate(64, 64);
        std::unique_ptr<Canvas_draw_helper> helper
            = texture ? std::make_unique<Canvas_draw_helper>(false) : std::make_unique<Vector_hatch_helper>(false);
        helper->set_target(std::make_shared<Kit::Canvas>(bitmap));
        helper->device_offset_y = 64;
        helper->device_dirty = true;
        helper->draw_symbol(symbol, box(0, 0, 64, 64), nullptr);
        // Along the lines nothing changes; across the mirrored direction
        // several lines are crossed.
        EXPECT_LE(crossings(bitmap, 30), 2) << texture;
        // The walk meets the lines at 60 degrees and so advances 40 * sin 60, about 35 pixels,
        // across them. At a separation of 8 that is some four lines with two changes each, and 6
        // leaves room for the ends.
        EXPECT_GE(crossings(bitmap, -30), 6) << texture;
    }
}

TEST(Canvas_draw_helper, marker_bitmaps_are_sized_from_the_scaled_envelope)
{
    struct Case
    {
        Geometry::Envelope_2D envelope;
        bool exact_fit;
        int bitmap_width, bitmap_height;
        double nominal_width, nominal_height;
        double anchor_x, anchor_y;
    };
    // A width of 10.0000004 counts as 10, so rounding noise does not add a column, and a height of
    // 7.5 needs 8 rows. One pixel of margin on each side gives 12 by 10, and exact_fit leaves the
    // margin out. The anchors are the envelope's centre taken up to a whole number: 3.75 and 3.5
    // become 4, and -2.5 becomes -2.
    const Case cases[] = {
        { { 0, 0, 10.0000004, 7.5 }, false, 12, 10, 10, 7.5, 5, 4 },
        { { 0, 0, 10.0000004, 7.5 }, true, 10, 8, 10, 7.5, 5, 4 },
        { { 1.5, -4.5, 5.5, -0.5 }, false, 6, 6, 4, 4, 4, -2 },
    };
    for (const auto& c : cases) {
        Canvas_draw_helper helper(true);
        helper.exact_fit = c.exact_fit;
        auto marker = square_marker(4, red);
        marker->fixed_envelope = c.envelope;
        const auto image = helper.rasterize_marker(marker);
        ASSERT_TRUE(image && image->bitmap);
        EXPECT_EQ(image->bitmap->width(), c.bitmap_width);
        EXPECT_EQ(image->bitmap->height(), c.bitmap_height);
        EXPECT_EQ(image->nominal_width, c.nominal_width);
        EXPECT_EQ(image->nominal_height, c.nominal_height);
        EXPECT_EQ(image->anchor_offset.x, c.anchor_x);
        EXPECT_EQ(image->anchor_offset.y, c.anchor_y);
    }
}

TEST(Canvas_draw_helper, markers_too_large_for_a_bitmap_get_no_image_and_draw_nothing)
{
    Canvas_draw_helper helper(true);
    auto huge = square_marker(1e9, red);
    EXPECT_FALSE(helper.rasterize_marker(huge));
    // The size is ordinary here, but the infinite offset leaves the marker without a finite
    // envelope to size a bitmap from.
    auto far = square_marker(4, red);
    far->offsetX = std::numeric_limits<double>::infinity();
    EXPECT_FALSE(helper.rasterize_marker(far));
    auto wide = square_marker(4, red);
    wide->fixed_envelope = Geometry::Envelope_2D(0, 0, 16383, 8);
    EXPECT_FALSE(helper.rasterize_marker(wide)); // 16385 pixels with the margin
    // A null marker or symbol is answered with a null image, the same result as for one that is
    // too large.
    EXPECT_FALSE(helper.rasterize_marker(nullptr));
    EXPECT_FALSE(helper.rasterize_symbol(nullptr));

    // Neither the image path (scale 1) nor the vector path (any other scale)
    // paints them, at a point or at every vertex; a marker that fits does.
    struct Case
    {
        std::shared_ptr<Cim_rasterizer::Simple_marker> marker;
        double symbol_scale;
        bool drawn;
    };
    // The last two rows are the control: without a marker that does paint, a helper that drew
    // nothing at all would pass.
    const Case cases[] = { { huge, 1, false }, { huge, 2, false }, { far, 1, false }, { far, 2, false },
        { square_marker(4, red), 1, true }, { square_marker(4, red), 2, true } };
    for (const auto& c : cases) {
        const auto symbol = Cim_rasterizer::Testing::symbol_of({ Cim_rasterizer::Testing::marker_layer(c.marker) });
        // The point places one marker and the polyline one at each vertex, and both vertices lie
        // well inside the 20-pixel surface.
        const std::shared_ptr<Geometry::Geometry> geometries[]
            = { std::make_shared<Geometry::Point>(10.0, 10.0), polyline({ { 5, 5 }, { 15, 15 } }) };
        for (const auto& geometry : geometries) {
            Surface surface(20, 20, true);
            surface.helper.symbol_scale = c.symbol_scale;
            surface.helper.draw_symbol(symbol, geometry, nullptr);
            int painted = 0;
            for (int y = 0; y < 20; ++y) {
                for (int x = 0; x < 20; ++x)
                    painted += surface.bitmap.pixel(x, y) != 0;
            }
            EXPECT_EQ(painted > 0, c.drawn) << c.marker->size << ' ' << c.symbol_scale << ' ' << painted;
        }
    }
}

TEST(Canvas_draw_helper, point_symbols_are_blitted_from_their_image_where_they_would_be_drawn)
{
    auto symbol = Cim_rasterizer::Symbol::create();
    symbol->add_layer(std::make_shared<Cim_rasterizer::Marker_layer>(square_marker(6, red)));
    std::uint32_t drawn[20][20] = {};
    // The second scale differs from 1 just enough to take the other route, yet far too little to
    // move an edge, so both images must be identical. Scale 1 has to run first because it fills
    // the reference array.
    for (const double scale : { 1.0, 1.0000001 }) {
        // Scale 1 goes through the symbol image, any other through vectors.
        Surface surface(20, 20, true);
        surface.helper.symbol_scale = scale;
        surface.helper.draw_symbol(symbol, std::make_shared<Geometry::Point>(10.0, 10.0), nullptr);
        // The image route keeps the symbol's image in the helper, and the vector route adds none.
        // This shows that the two passes really took different routes.
        EXPECT_EQ(surface.helper.symbol_images.size(), scale == 1 ? 1u : 0u);
        EXPECT_EQ(surface.at(10, 10), red);
        // A 6-point square centred on (10, 10) spans 7 to 13, so this probe is its top-left corner
        // pixel, and the next one at 6.5 is just outside.
        EXPECT_EQ(surface.at(7.5, 12.5), red);
        EXPECT_EQ(surface.at(6.5, 10), 0u);
        for (int y = 0; y < 20; ++y) {
            for (int x = 0; x < 20; ++x) {
                if (scale == 1)
                    drawn[y][x] = surface.bitmap.pixel(x, y);
                else
                    EXPECT_EQ(surface.bitmap.pixel(x, y), drawn[y][x]) << x << ' ' << y;
            }
        }
    }
}

// Fills, strokes, hatch clips, marker images rotated about their anchor and
// a picture fill, on a polygon and at its vertices.
std::shared_ptr<Cim_rasterizer::Symbol> busy_symbol()
{
    using namespace Cim_rasterizer::Testing;
    auto hatched = std::make_shared<Cim_rasterizer::Fill_layer>();
    auto hatch = std::make_shared<Cim_rasterizer::Hatch_pattern>();
    hatch->rotation = 30;
    hatch->separation = 5;
    hatch->set_line_width(1.5);
    hatch->set_line_color(blue);
    hatched->set_pattern(hatch);
    // Turned by 20 degrees so that its image cannot simply be copied upright onto the canvas.
    auto turned = square_marker(7, green);
    turned->rotation = 20;
    auto tiled = std::make_shared<Cim_rasterizer::Fill_layer>();
    auto tile = square_marker(3, red);
    // The tile cell is 6 wide around a square of 3, which leaves gaps between the tiles for the
    // other layers to show through.
    tile->fixed_envelope = Geometry::Envelope_2D(-3, -3, 3, 3);
    tiled->set_pattern(std::make_shared<Cim_rasterizer::Texture_pattern>(tile, 15));
    // The solid fill is half transparent, so the final colours depend on how the layers are
    // blended, and a playback in another order would show up in the pixels.
    return symbol_of({ solid_fill(0x80FF8000), tiled, hatched, solid_stroke(2.5, red), marker_layer(turned) });
}

TEST(Canvas_draw_helper, a_recorded_symbol_plays_back_as_it_draws_pixel_for_pixel)
{
    const auto symbol = busy_symbol();
    const auto area = box(6, 8, 50, 40);
    // The symbol rotation turns the marker images through a transform.
    auto overrides = Cim_rasterizer::Overrides::create();
    overrides->set_double("", Cim_rasterizer::Overrides::symbol_rotation, 30);
    Surface direct(64, 48, true);
    direct.helper.draw_symbol(symbol, area, overrides.get());

    Surface recorded(64, 48, true);
    recorded.helper.display_list = std::make_shared<Map_renderer::Display_list>();
    recorded.helper.draw_symbol(symbol, area, overrides.get());
    int transforms = 0;
    int images = 0;
    // Items are grouped by draw key, and a key without items gives a null group, so a small range
    // of keys is scanned for whatever was recorded.
    for (int key = -1; key < 8; ++key) {
        if (const auto* items = recorded.helper.display_list->group(key)) {
            for (const auto& item : *items) {
                transforms += dynamic_cast<const Map_renderer::Display_list::Transform*>(item.get()) != nullptr;
                images += dynamic_cast<const Map_renderer::Display_list::Image*>(item.get()) != nullptr;
            }
        }
    }
    EXPECT_EQ(images, 4); // one marker image per corner
    // Each marker image is recorded with two transform items, so the count also catches one that
    // is left without its partner.
    EXPECT_EQ(transforms, 2 * images);
    int painted = 0;
    for (int y = 0; y < 48; ++y) {
        for (int x = 0; x < 64; ++x)
            painted += recorded.bitmap.pixel(x, y) != 0;
    }
    EXPECT_EQ(painted, 0); // recording leaves the target alone
    EXPECT_FALSE(recorded.helper.display_list->has_highlights());
    // The first playback of the list, with no highlight margin or colour because nothing was
    // recorded as selected. It draws onto the bitmap that was just shown to be blank.
    Map_renderer::Display_list::draw(*recorded.helper.display_list, 0, *recorded.helper.target, 0);

    int differing = 0;
    for (int y = 0; y < 48; ++y) {
        for (int x = 0; x < 64; ++x) {
            painted += direct.bitmap.pixel(x, y) != 0;
            differing += direct.bitmap.pixel(x, y) != recorded.bitmap.pixel(x, y);
        }
    }
    // The polygon alone covers 44 by 32 = 1408 pixels. Without this check, two empty bitmaps would
    // count as a perfect match.
    EXPECT_GT(painted, 1000);
    EXPECT_EQ(differing, 0);
}

TEST(Canvas_draw_helper, selected_items_record_highlight_style_and_shape_under_the_draw_key)
{
    using Item = Map_renderer::Display_list::Item;
    // Turns a group into a string with one letter for each item in recorded order, so a case can
    // state kinds and order together: "HSP" is a highlight, then a style, then a shape.
    const auto kinds = [](const std::deque<std::shared_ptr<Item>>& items) {
        std::string text;
        for (const auto& item : items) {
            const Item* i = item.get();
            text += dynamic_cast<const Map_renderer::Display_list::Highlight*>(i) ? 'H'
                : dynamic_cast<const Map_renderer::Display_list::Style*>(i)       ? 'S'
                : dynamic_cast<const Map_renderer::Display_list::Shape*>(i)       ? 'P'
                : dynamic_cast<const Map_renderer::Display_list::Clip*>(i)        ? 'C'
                                                                                  : '?';
        }
        return text;
    };
    struct Case
    {
        bool selected;
        bool highlight_fills;
        const char* fill;
        const char* stroke;
    };
    // Selection alone highlights strokes, while fills also need highlight_fills. The highlight
    // item comes before the style and shape it belongs to.
    const Case cases[] = {
        { false, false, "SP", "SP" },
        { true, false, "SP", "HSP" },
        { true, true, "HSP", "HSP" },
    };
    for (const auto& c : cases) {
        Surface surface(16, 16);
        auto& helper = surface.helper;
        helper.display_list = std::make_shared<Map_renderer::Display_list>();
        helper.item_selected = c.selected;
        helper.highlight_fills = c.highlight_fills;
        helper.highlight_colour = 0xFFFFFF00;
        helper.highlight_width = 2;
        helper.draw_key = 7;
        helper.fill_geometry(*box(2, 2, 8, 8), red);
        // The key is read when an item is recorded, so changing it between the calls puts the fill
        // in group 7, and the stroke and the clips after it in group 9.
        helper.draw_key = 9;
        helper.stroke_geometry(*polyline({ { 2, 2 }, { 12, 12 } }), 2, 0, 0, blue);
        // A clip on an empty geometry records nothing and its end neither.
        helper.begin_clip(*box(2, 2, 8, 8));
        helper.begin_clip(Geometry::Polygon());
        helper.end_clip();
        helper.end_clip();
        // A third end for two begins. Group 9 may hold just two clip items, one from the start and
        // one from the end of the box clip.
        helper.end_clip();
        ASSERT_TRUE(helper.display_list->group(7) && helper.display_list->group(9));
        EXPECT_EQ(kinds(*helper.display_list->group(7)), c.fill);
        EXPECT_EQ(kinds(*helper.display_list->group(9)), std::string(c.stroke) + "CC");
        // The stroke is highlighted for a selected item even when fills are not, so the flag
        // follows the selection in all three cases.
        EXPECT_EQ(helper.display_list->has_highlights(), c.selected);
    }
}

TEST(Canvas_draw_helper, the_immediate_highlight_glows_as_the_played_back_list_does)
{
    const auto symbol = busy_symbol();
    // The left edge is at 14 and the 2.5-wide stroke reaches out to 12.75. The pixel at x = 10,
    // halfway up and away from the corner markers, can thus be painted only by a glow 3 wide,
    // which reaches 9.75.
    const auto area = box(14, 12, 46, 36);
    auto overrides = Cim_rasterizer::Overrides::create();
    overrides->set_double("", Cim_rasterizer::Overrides::symbol_rotation, 30);
    const auto select = [](Canvas_draw_helper& helper, bool selected) {
        helper.item_selected = selected;
        helper.highlight_fills = selected;
        helper.highlight_colour = 0xFFFFFF00;
        helper.highlight_width = 3;
    };
    for (const bool selected : { false, true }) {
        Surface immediate(64, 48, true);
        select(immediate.helper, selected);
        // Created after the highlight fields are set, because its margin comes from
        // highlight_width, as the next check shows.
        immediate.helper.create_highlighter();
        ASSERT_TRUE(immediate.helper.highlighter);
        EXPECT_EQ(immediate.helper.highlighter->margin(), 3);
        immediate.helper.draw_symbol(symbol, area, overrides.get());
        // The glow is drawn after the symbol, once the highlighted shapes and their bounds are
        // known. The result tells whether there was anything to glow, so it is false for an
        // unselected item.
        EXPECT_EQ(immediate.helper.highlighter->draw_glow(
                      *immediate.helper.target, immediate.helper.highlight_bounds, nullptr),
            selected);

        Surface recorded(64, 48, true);
        select(recorded.helper, selected);
        recorded.helper.display_list = std::make_shared<Map_renderer::Display_list>();
        recorded.helper.draw_symbol(symbol, area, overrides.get());
        // The margin and colour repeat the values given to the helper, since playback takes them
        // as arguments; other values here would make the two images differ.
        Map_renderer::Display_list::draw(*recorded.helper.display_list, 3, *recorded.helper.target, 0xFFFFFF00);

        int differing = 0;
        for (int y = 0; y < 48; ++y) {
            for (int x = 0; x < 64; ++x)
                differing += immediate.bitmap.pixel(x, y) != recorded.bitmap.pixel(x, y);
        }
        // The unselected pass matters too: it shows that a highlighter with nothing to highlight
        // leaves the ordinary drawing unchanged.
        EXPECT_EQ(differing, 0) << selected;
        // The glow shows beside the area only for a selected item.
        EXPECT_EQ(immediate.at(10, 24) != 0, selected);
    }
}

} // namespace Canvas_draw_helper_test
