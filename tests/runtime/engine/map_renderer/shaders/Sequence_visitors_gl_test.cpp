/*
 * Draws and picks real sequences in a 64 × 64 OpenGL ES frame and judges the visitors by the
 * pixels or ids that come back. The fixture's helpers add markers, lines and areas to one shared
 * graphic buffer; draw and pick then upload pending textures and run that buffer through a draw or
 * pick visitor. Drawn pixels are read with y running up, as in the map, while pick windows take y
 * running down. The halo colour outlives a test, so the fixture sets it anew each time.
 */
#include "map_renderer/shaders/Sequence_draw_visitor.h"
#include "map_renderer/shaders/Sequence_pick_visitor.h"

#include "common/errors/Common_exceptions.h"
#include "geometry/multi_vertex/Polygon.h"
#include "geometry/multi_vertex/Polyline.h"
#include "hal/device/Device_state.h"
#include "hal/device/Rendering_device.h"
#include "hal/resources/Device.h"
#include "hal/resources/Frame_buffer.h"
#include "map_renderer/display/Display_properties.h"
#include "map_renderer/sequences/Area_sequence.h"
#include "map_renderer/sequences/Graphic_buffer.h"
#include "map_renderer/sequences/Line_sequence.h"
#include "map_renderer/sequences/Point_sequence.h"
#include "map_renderer/sequences/Sequence_runs.h"
#include "map_renderer/sequences/Sequence_tessellator.h"
#include "map_renderer/shaders/Sequence_shaders.h"
#include "map_renderer/textures/Texture_glyph.h"
#include "map_renderer/textures/Texture_mosaic.h"
#include "map_renderer/textures/Textures_manager.h"

#include "gl_draw_context.h"
#include "gl_fixture.h"

#include "hal/image/Image_ARGB_32.h"
#include "hal/kit/Bitmap.h"

#include <GLES2/gl2.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>

namespace Sequence_visitors_gl_test {

using namespace Vexa_runtimecore;
using namespace Vexa_runtimecore::Map_renderer;

using Rgba = std::array<std::uint8_t, 4>;

// A 64 × 64 view at one map unit per pixel, map (0, 0) at the bottom left,
// drawing with premultiplied blending.
class Visitors_gl : public testing::Test
{
protected:
    // The view puts map point (32, 32) at the middle of the frame with a resolution of 1, so map
    // coordinates double as pixel numbers in the checks.
    void SetUp() override
    {
        display->set_view({ 32, 32 }, { 32, 32 }, false, 1.0, 0);
        display->drawing_origin = { 0, 0 };
        buffer->set_origin(0, 0);
        ASSERT_TRUE(buffer->initialize(device));
        // One test turns the halo blue, and the value is process-wide, so the others would inherit
        // it without this.
        set_halo_color({ 0, 255, 255, 255 });
    }

    // The width is passed on to the visitor; the default of -1 is for tests that do not repeat the
    // world.
    void draw(float world_width_px = -1)
    {
        // Glyphs made since the last call must reach the device's textures before the buffer
        // samples them.
        context->textures_->update_textures(device);
        device->device_state()->set_blend_state_enabled(true);
        device->device_state()->set_blend_function(1, 5, 1, 5);
        // Each draw starts from a fully transparent frame, so untouched pixels read as zero and
        // nothing is left from an earlier draw.
        device->clear_color(0, 0, 0, 0, 1);
        buffer->draw(device, Sequence_draw_visitor::create(world_width_px, device, display), true);
    }

    // The window is centred on (x, y_down). The visitor works on a clone of the display, so the
    // fixture's own display stays as it is for later draws, and its ids are read only after the
    // buffer has been drawn.
    std::vector<std::uint64_t> pick(double x, double y_down, int w, int h)
    {
        context->textures_->update_textures(device);
        auto visitor = Sequence_pick_visitor::create(device, display->clone());
        visitor->set_pick_request(x, y_down, w, h);
        buffer->draw(device, visitor, true);
        return visitor->results();
    }

    // An 8 × 8 opaque white square marker.
    std::shared_ptr<Texture_glyph> square_glyph()
    {
        // The callback supplies both halves of a glyph: it replaces the passed glyph with an 8 × 8
        // box anchored at its middle and returns the image. The white pixels let the marker show
        // in its own colour.
        return context->textures_->rasterized_glyph(false, 0, { 3, 0, 8 }, [](std::shared_ptr<Texture_glyph>& glyph) {
            glyph = Texture_glyph::from_box({}, 0, 0, 8, 8, 4, 4, 8, 8);
            auto image = HAL::Image_ARGB_32::create(8, 8);
            image->bitmap()->erase(0xFFFFFFFFu);
            return image;
        });
    }

    std::shared_ptr<Point_sequence> marker_at(
        double x, double y, std::uint32_t argb, int pick_id, double world_width = 0, float rotation = 0)
    {
        const auto glyph = square_glyph();
        auto points = Point_sequence::create(glyph->mosaic.lock(), 0, 0, {}, argb, pick_id, 1, world_width);
        points->add_marker(*glyph, { x, y }, { 0, 0 }, argb, { 0, 0 }, 0);
        // Skipped for 0 because even an explicit rotation of 0 keeps a sequence from joining one
        // that was never rotated.
        if (rotation != 0)
            points->set_rotation(0, rotation);
        points->add_to_buffer(buffer);
        return points;
    }

    // The line runs from x 4 to x 60, leaving a margin on both sides of the frame. Width and style
    // choose the line texture, whose mosaic the sequence must share.
    std::shared_ptr<Line_sequence> line_across(double y, float width, int style, std::uint32_t argb, int pick_id)
    {
        const auto glyph = context->textures_->line_texture(width, style);
        auto line = Line_sequence::create(glyph->mosaic.lock(), 0, 0, {}, argb, pick_id, 0, 0);
        Geometry::Polyline path;
        path.start_path(4, y);
        path.line_to(60, y);
        line->add_path_with_joins(path, glyph, argb, 1.0);
        line->add_to_buffer(buffer);
        return line;
    }

    // The rectangle (x0, y0)-(x1, y1) with the square hole (hx0, hy0)-(hx1,
    // hy1) filled with a built-in pattern.
    std::shared_ptr<Area_sequence> area_of(
        std::array<double, 4> outer, std::array<double, 4> hole, unsigned pattern, std::uint32_t argb, int pick_id)
    {
        Geometry::Polygon polygon;
        polygon.start_path(outer[0], outer[1]);
        polygon.line_to(outer[2], outer[1]);
        polygon.line_to(outer[2], outer[3]);
        polygon.line_to(outer[0], outer[3]);
        // An empty hole, such as four zeros, adds no second path. A real one is wound clockwise,
        // against the counter-clockwise outer ring: up its left side first, where the outer path
        // goes along the bottom.
        if (hole[2] > hole[0]) {
            polygon.start_path(hole[0], hole[1]);
            polygon.line_to(hole[0], hole[3]);
            polygon.line_to(hole[2], hole[3]);
            polygon.line_to(hole[2], hole[1]);
        }
        const auto tile = context->textures_->fill_pattern_texture(pattern);
        auto area = Area_sequence::create(tile->mosaic.lock(), 0, 0, {}, argb, pick_id, 0, 0);
        // Filling uses the tessellator of the buffer the area is then added to.
        area->fill(*buffer->tessellator(), polygon, *tile, argb, 1, 1);
        area->add_to_buffer(buffer);
        return area;
    }

    // Members are built in this order and destroyed in reverse: the GL context has to exist before
    // the device, the draw context needs the device, and the buffer needs the draw context.
    Gl_fixture gl { 64, 64 };
    std::shared_ptr<HAL::Device> device = HAL::Device::create(1, nullptr);
    std::shared_ptr<Display_properties> display = Display_properties::create(64, 64, 96, 1, { 32, 32 }, 96, 0);
    std::shared_ptr<Gl_draw_context> context = std::make_shared<Gl_draw_context>(device);
    std::shared_ptr<Graphic_buffer> buffer = Graphic_buffer::create(context, 0, false);
};

constexpr Rgba clear { 0, 0, 0, 0 };
constexpr Rgba red { 255, 0, 0, 255 };

// The 8 × 8 marker at (20, 20) covers 16 to 24 in both directions, so (17, 22) is inside and x 26
// lies beyond its right edge.
TEST_F(Visitors_gl, markers_draw_as_their_glyph_in_their_colour)
{
    marker_at(20, 20, 0xFFFF0000u, 1);
    draw();
    EXPECT_EQ(gl.read_pixel(20, 20), red);
    EXPECT_EQ(gl.read_pixel(17, 22), red);
    EXPECT_EQ(gl.read_pixel(26, 20), clear);
    EXPECT_EQ(gl.read_pixel(40, 40), clear);
}

TEST_F(Visitors_gl, invisible_buffers_draw_nothing_and_keep_empty_runs)
{
    marker_at(20, 20, 0xFFFF0000u, 1)->set_visible(false);
    marker_at(40, 40, 0xFFFF0000u, 2)->set_visible(false);
    draw();
    for (const auto& [x, y] : { std::pair { 20, 20 }, std::pair { 40, 40 } })
        EXPECT_EQ(gl.read_pixel(x, y), clear);
    // The draw still leaves a runs object under "draw", which can be asked for its count; it
    // merely holds no runs.
    EXPECT_EQ(buffer->runs_for("draw")->run_count(), 0);
}

// Asks can_join directly without drawing. Each candidate starts as a twin of the head and differs
// in one respect, so a refusal points to that one property.
TEST_F(Visitors_gl, runs_join_only_what_one_draw_call_can_show)
{
    auto visitor = Sequence_draw_visitor::create(-1, device, display);
    const auto glyph = square_glyph();
    const auto make = [&] { return Point_sequence::create(glyph->mosaic.lock(), 0, 0, {}, 0xFF000000u, 1, 1, 0); };
    const auto head = make();
    EXPECT_TRUE(visitor->can_join(head, make()));
    auto other_texture = Point_sequence::create(nullptr, 0, 0, {}, 0xFF000000u, 1, 1, 0);
    EXPECT_FALSE(visitor->can_join(head, other_texture));
    auto turned = make();
    turned->set_rotation(1, 30);
    EXPECT_FALSE(visitor->can_join(head, turned));
    // The angle is still 0, but the first argument differs from the default, and that alone
    // prevents joining.
    auto screen_relative = make();
    screen_relative->set_rotation(0, 0);
    EXPECT_FALSE(visitor->can_join(head, screen_relative));
    auto selected = make();
    selected->set_selected(true);
    EXPECT_FALSE(visitor->can_join(head, selected));
    auto line = Line_sequence::create(glyph->mosaic.lock(), 0, 0, {}, 0xFF000000u, 1, 0, 0);
    EXPECT_FALSE(visitor->can_join(head, line));
    // A NaN rotation never equals, not even itself.
    auto nan_turned = make();
    nan_turned->set_rotation(1, std::numeric_limits<float>::quiet_NaN());
    EXPECT_FALSE(visitor->can_join(nan_turned, nan_turned));
}

TEST_F(Visitors_gl, the_faint_body_is_discarded_and_a_selected_line_gets_its_halo_first)
{
    // Style 4 is the band of alpha 1 alone: the normal pass draws nothing.
    auto line = line_across(32, 2, 4, 0xFFFF0000u, 1);
    draw();
    EXPECT_EQ(gl.read_pixel(32, 32), clear);
    // Selected, the halo of the opaque body shows in the halo colour,
    // nearly opaque over the body (the halo is blurred).
    line->set_selected(true);
    // Nothing is added to the buffer again: a change of selection must show at the next draw by
    // itself.
    draw();
    const auto centre = gl.read_pixel(32, 32);
    EXPECT_EQ(centre[0], 0);
    EXPECT_GE(centre[3], 240);
    // In premultiplied cyan, green and blue both equal alpha at any opacity, so these hold without
    // knowing the exact blur.
    EXPECT_EQ(centre[1], centre[3]);
    EXPECT_EQ(centre[2], centre[3]);
    EXPECT_EQ(gl.read_pixel(32, 50), clear);
}

TEST_F(Visitors_gl, a_solid_line_covers_its_width_over_the_halo)
{
    auto line = line_across(32, 4, 9, 0xFFFF0000u, 1);
    line->set_selected(true);
    draw();
    // The line on top of its halo: red at the centre, cyan beside it.
    EXPECT_EQ(gl.read_pixel(32, 32), red);
    // A width of 4 around y 32 covers rows 30 to 33, so row 31 is line while row 36 can only be
    // halo.
    EXPECT_EQ(gl.read_pixel(32, 31), red);
    const auto beside = gl.read_pixel(32, 36);
    EXPECT_EQ(beside[0], 0);
    EXPECT_GT(beside[1], 0);
    EXPECT_EQ(beside[1], beside[2]);
    EXPECT_EQ(gl.read_pixel(32, 50), clear);
}

// Copies lie one world width apart: 10 + 40 = 50 is in view, while 10 - 40 = -30 and 10 + 80 = 90
// are not.
TEST_F(Visitors_gl, every_run_is_drawn_once_per_visible_world_copy)
{
    // A world 40 units wide in a 64-unit view: the marker at 10 shows at 10
    // and 50.
    display->wrap_around = true;
    // The display's width is in map units and the one given to draw is in pixels; at a resolution
    // of 1 both are 40.
    display->world_width = 40;
    marker_at(10, 20, 0xFFFF0000u, 1, 40);
    draw(40);
    EXPECT_EQ(gl.read_pixel(10, 20), red);
    EXPECT_EQ(gl.read_pixel(50, 20), red);
    EXPECT_EQ(gl.read_pixel(30, 20), clear);

    // Without wrapping, once.
    display->wrap_around = false;
    draw(40);
    EXPECT_EQ(gl.read_pixel(10, 20), red);
    EXPECT_EQ(gl.read_pixel(50, 20), clear);
}

// The 16 × 16 window around x 22 spans 14 to 30 and touches both markers, at 16 to 24 and 20 to
// 28. Each covers many of its pixels, yet its id is listed a single time.
TEST_F(Visitors_gl, a_pick_reports_each_id_under_the_window_once)
{
    marker_at(20, 20, 0xFFFF0000u, 7);
    marker_at(24, 20, 0xFF00FF00u, 9);
    marker_at(50, 50, 0xFF0000FFu, 11);
    // Screen y runs down: map y 20 is row 44.
    EXPECT_EQ(pick(22, 44, 16, 16), (std::vector<std::uint64_t> { 7, 9 }));
    EXPECT_EQ(pick(50, 14, 3, 3), (std::vector<std::uint64_t> { 11 }));
    // Background only.
    EXPECT_TRUE(pick(40, 10, 4, 4).empty());
}

// 16777215 is 2^24 - 1, the largest 24-bit value. The marker lies squarely under the window, so
// the empty result comes from its id alone.
TEST_F(Visitors_gl, the_reserved_id_is_never_reported)
{
    marker_at(20, 20, 0xFFFF0000u, 16777215);
    EXPECT_TRUE(pick(20, 44, 8, 8).empty());
}

// The frame buffer must not grow with the request: 100000 pixels a side are cut to the display's
// 64, and the marker in the middle is still found.
TEST_F(Visitors_gl, a_pick_window_larger_than_the_display_is_clipped_to_it)
{
    marker_at(32, 32, 0xFFFF0000u, 5);
    EXPECT_EQ(pick(32, 32, 100000, 100000), (std::vector<std::uint64_t> { 5 }));
    EXPECT_LE(context->pick_->width(), 64);
    EXPECT_LE(context->pick_->height(), 64);
}

TEST_F(Visitors_gl, a_pick_without_a_frame_buffer_fails)
{
    marker_at(32, 32, 0xFFFF0000u, 5);
    context->pick_.reset();
    auto visitor = Sequence_pick_visitor::create(device, display->clone());
    // The request itself is valid and the pick helper's steps are repeated by hand, so the missing
    // frame buffer is what makes the draw throw.
    visitor->set_pick_request(32, 32, 4, 4);
    try {
        buffer->draw(device, visitor, true);
        // Reached only if the draw returns normally, which would mean the error went unreported.
        FAIL();
    } catch (const Common::Internal_error_exception& e) {
        EXPECT_EQ(e.message(), "Failed to bind pick frame buffer");
    }
}

// The points (12, 12) and (50, 36) lie between the outer ring and the hole, (32, 24) lies in the
// hole, and (32, 50) is above the top edge at 40.
TEST_F(Visitors_gl, solid_areas_fill_their_interior_and_keep_their_holes)
{
    area_of({ 8, 8, 56, 40 }, { 20, 16, 44, 32 }, 6, 0xFF00FF00u, 3);
    draw();
    const Rgba green { 0, 255, 0, 255 };
    EXPECT_EQ(gl.read_pixel(12, 12), green);
    EXPECT_EQ(gl.read_pixel(50, 36), green);
    EXPECT_EQ(gl.read_pixel(32, 24), clear);
    EXPECT_EQ(gl.read_pixel(32, 50), clear);
}

// Counts lit rows in one column instead of checking fixed rows, so the pattern's phase does not
// matter: 64 rows hold 6.4 tiles of two lit rows, about 13.
TEST_F(Visitors_gl, a_pattern_repeats_over_the_area_in_its_colour)
{
    // Pattern 4: a 2-pixel horizontal line in each 10-pixel tile.
    area_of({ 0, 0, 64, 64 }, { 0, 0, 0, 0 }, 4, 0xFFFF0000u, 3);
    draw();
    int lit_rows = 0;
    for (int y = 0; y < 64; ++y) {
        const auto p = gl.read_pixel(32, y);
        EXPECT_EQ(p[1], 0);
        EXPECT_EQ(p[2], 0);
        // Adds one for a row more than half opaque, so faint rows at a line's border do not count.
        lit_rows += p[3] > 128;
    }
    // Two rows in ten, give or take the tile's sampling at the borders.
    EXPECT_GE(lit_rows, 10);
    EXPECT_LE(lit_rows, 16);
}

// The halo colour is set to blue so that any halo would show in a channel the red area leaves at
// 0. An alpha of 0x80 exposes a second pass: drawn twice, red and alpha would reach 128 + 128 ×
// 127 / 255, about 192, not 128.
TEST_F(Visitors_gl, a_selected_area_is_drawn_once_without_a_halo)
{
    set_halo_color({ 0, 0, 255, 255 });
    auto area = area_of({ 8, 8, 56, 40 }, { 0, 0, 0, 0 }, 6, 0x80FF0000u, 3);
    area->set_selected(true);
    draw();
    // Half-transparent red over nothing, once: no halo blue, no doubling.
    const auto p = gl.read_pixel(32, 24);
    EXPECT_EQ(p[2], 0);
    EXPECT_NEAR(p[0], 128, 1);
    EXPECT_NEAR(p[3], 128, 1);
}

// The id 70000 does not fit in 16 bits, so it comes back whole only if more than two bytes of it
// survive the trip through the frame buffer.
TEST_F(Visitors_gl, area_picks_write_their_id_and_marker_margins_do_not)
{
    area_of({ 8, 8, 30, 30 }, { 0, 0, 0, 0 }, 5, 0xFF00FF00u, 70000);
    marker_at(48, 48, 0xFFFF0000u, 12);
    // Pattern 5 is transparent, yet the whole area picks.
    EXPECT_EQ(pick(20, 44, 4, 4), (std::vector<std::uint64_t> { 70000 }));
    // The quad reaches 2 pixels beyond the 8 × 8 marker: its margin is
    // transparent and picks nothing.
    EXPECT_TRUE(pick(48 + 5.5, 16, 1, 1).empty());
    // The marker's right edge is at 52 and its quad ends at 54: x 53.5 above falls in the margin
    // and x 51.5 here in the marker. Row 16 is map y 48.
    EXPECT_EQ(pick(48 + 3.5, 16, 1, 1), (std::vector<std::uint64_t> { 12 }));
}

TEST_F(Visitors_gl, a_pick_restores_the_viewport_and_counts_only_masked_pixels)
{
    marker_at(20, 20, 0xFFFF0000u, 7);
    marker_at(26, 20, 0xFF00FF00u, 9);
    // Sets a known viewport, since picking draws into a frame buffer of its own and must put this
    // one back afterwards.
    device->rendering_device()->set_viewport(0, 0, 64, 64);
    context->textures_->update_textures(device);
    // A 12 × 1 window over both; the mask keeps its left half only.
    auto mask = std::make_shared<Sequence_pick_visitor::Mask>(12, 0);
    // The window covers x 17 to 28, and the first five mask entries keep 17 to 21. Marker 9 begins
    // at 22, so a sixth entry would already let its id in.
    std::fill(mask->begin(), mask->begin() + 5, 1);
    auto visitor = Sequence_pick_visitor::create(device, display->clone());
    visitor->set_pick_request(23, 44, 12, 1, mask);
    buffer->draw(device, visitor, true);
    EXPECT_EQ(visitor->results(), (std::vector<std::uint64_t> { 7 }));
    GLint viewport[4] = {};
    glGetIntegerv(GL_VIEWPORT, viewport);
    EXPECT_EQ(viewport[2], 64);
    EXPECT_EQ(viewport[3], 64);
}

// Here binding succeeds and the later read of the pixels fails, so the message differs from that
// of a missing frame buffer.
TEST_F(Visitors_gl, a_pick_frame_buffer_that_cannot_be_read_fails)
{
    marker_at(32, 32, 0xFFFF0000u, 5);
    // Read-back buffers hand pixels to the caller only: no whole frame.
    context->pick_ = HAL::Frame_buffer::create(HAL::Frame_buffer::Usage::read_back);
    auto visitor = Sequence_pick_visitor::create(device, display->clone());
    visitor->set_pick_request(32, 32, 4, 4);
    try {
        buffer->draw(device, visitor, true);
        FAIL();
    } catch (const Common::Internal_error_exception& e) {
        EXPECT_EQ(e.message(), "Failed to read from pick frame buffer");
    }
    // The exception must not leave the pick buffer bound, or later drawing would go into it
    // instead of the screen.
    EXPECT_FALSE(context->pick_->is_bound());
}

} // namespace Sequence_visitors_gl_test
