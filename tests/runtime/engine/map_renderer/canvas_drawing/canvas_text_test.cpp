/*
 * Checks how the canvas helper draws, measures, highlights and records text, with a real bitmap or
 * a display list as the witness. The drawing tests go through Surface: it draws a string at (100,
 * 100), and the resulting ink, mask or highlight bounds are compared with the layout code's box
 * for the same string and font. The measuring, recording and symbol tests use a bare helper and
 * set its public fields directly. The fields must be set before the draw or measure call that is
 * meant to see them.
 */
#include "map_renderer/canvas_drawing/Canvas_draw_helper.h"

#include "cim_rasterizer/display_list/Display_list.h"
#include "cim_rasterizer/display_list/Display_list_highlighter.h"
#include "cim_rasterizer/drawing/Marker_image.h"
#include "hal/image/Image_ARGB_32.h"
#include "hal/kit/Bitmap.h"
#include "hal/kit/Canvas.h"
#include "labeling/text/Font_cache.h"
#include "labeling/text/Skia_font.h"
#include "labeling/text/Text_font.h"
#include "labeling/text/Text_layout.h"
#include "map_renderer/symbols/Texture_font_symbol.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <string>

namespace canvas_text_test {

using namespace Vexa_runtimecore;
using Cim_rasterizer::Text_style;
using Map_renderer::Canvas_draw_helper;

// The high byte is alpha, FF in all three, so each colour is opaque; the pixel loops read it back
// with a shift by 24.
constexpr std::uint32_t red = 0xFF0000FF; // engine colours: red in the low byte
constexpr std::uint32_t blue = 0xFFFF0000;
// Red and blue are both zero, so this value reads the same in either channel order.
constexpr std::uint32_t green = 0xFF00FF00;

Cim_rasterizer::Font_description dejavu(float points)
{
    Cim_rasterizer::Font_description font;
    font.family = "DejaVu Sans";
    font.size = points;
    font.flags = Cim_rasterizer::Font_description::anti_aliased;
    return font;
}

// Horizontal codes are 0 left, 1 centre, 2 right and 3 justify; vertical codes are 0 bottom, 1
// centre, 2 top and 3 baseline. The outline starts at width 0, so the box is that of the glyphs
// alone until a test sets a halo.
Text_style style(int horizontal, int vertical)
{
    Text_style text;
    text.horizontal_alignment = horizontal;
    text.vertical_alignment = vertical;
    text.text_color = red;
    text.outline_width = 0;
    return text;
}

// A transparent bitmap with a helper that maps geometry one to one onto
// pixels, y down.
struct Surface
{
    // The bitmap gets its pixels before the canvas is built on it. The scales keep their defaults
    // apart from y, which is set to 1 so that y runs down like the pixel rows.
    explicit Surface(int side = 200)
        : helper(true)
    {
        bitmap.allocate(side, side);
        helper.set_target(std::make_shared<Kit::Canvas>(bitmap));
        helper.device_scale_y = 1;
        helper.device_dirty = true;
    }
    // The bounding box of the inked pixels; empty when none.
    Kit::Rect ink() const
    {
        // The box starts inside out, so the first inked pixel replaces all four sides and a bitmap
        // without ink leaves it empty. Right and bottom use x + 1 and y + 1: a single pixel at (3,
        // 5) gives { 3, 5, 4, 6 }.
        Kit::Rect box { 1e9f, 1e9f, -1e9f, -1e9f };
        for (int y = 0; y < bitmap.height(); ++y)
            for (int x = 0; x < bitmap.width(); ++x)
                if ((bitmap.pixel(x, y) >> 24) != 0)
                    box = { std::min(box.left, float(x)), std::min(box.top, float(y)),
                        std::max(box.right, float(x + 1)), std::max(box.bottom, float(y + 1)) };
        return box;
    }
    // The angle is in radians. Nothing here is scaled, so 20 points come out as a 20-pixel font,
    // which is why the tests fetch size 20 from the cache to compute what they expect.
    void draw(const std::string& text, const Text_style& with, double angle = 0, float points = 20)
    {
        Cim_rasterizer::Placement_record at;
        at.anchor = { 100, 100 };
        at.angle = angle;
        helper.draw_text(text, dejavu(points), with, at);
    }
    // Declared ahead of the helper, so it is destroyed after it; the helper was handed a canvas
    // that draws on this bitmap.
    Kit::Bitmap bitmap;
    Canvas_draw_helper helper;
};

TEST(Canvas_text, fonts_are_asked_for_at_the_text_scale_and_measures_divide_by_the_device_scale)
{
    Canvas_draw_helper helper(true);
    helper.symbol_scale = 1.5;
    helper.device_scale_x = 2;
    // This is 2.25. Multiplied by 4/3 it gives 3 pixels per point, the factor that turns 10 points
    // into the 30-pixel font.
    EXPECT_DOUBLE_EQ(helper.text_scale(), 1.5 * 2 * 72 / 96);
    // 10 points × 1.5 × 2: a 30-pixel font.
    const auto font = Map_renderer::Font_cache::get(Map_renderer::Font_description::make("DejaVu Sans", 30, 16));
    const auto pixels = Map_renderer::Text_layout::simple_instance()->measure(font, 0, "Main", 1, 1, 0);
    const auto measured = helper.measure_text("Main", dejavu(10), style(1, 1));
    // Only the device scale of 2 is divided out; the symbol scale of 1.5 stays in the measured
    // size.
    EXPECT_NEAR(measured.get_width(), pixels.get_width() / 2, 1e-4);
    EXPECT_NEAR(measured.ymin, pixels.ymin / 2, 1e-4);
    // A drawn outline pads the box by its width × the text scale.
    Text_style halo = style(0, 0);
    halo.outline_width = 2;
    halo.outline_color = blue;
    // Worked through: an outline of 2 at 3 pixels per point pads each side by 6 pixels, 12 for
    // both, and dividing by the device scale leaves 6. The differing alignment codes do not
    // matter, as they move the box without widening it.
    EXPECT_NEAR(helper.measure_text("Main", dejavu(10), halo).get_width(),
        measured.get_width() + 2 * 2 * helper.text_scale() * 4 / 3 / 2, 1e-3);
    helper.device_scale_x = -1;
    EXPECT_TRUE(helper.measure_text("Main", dejavu(10), style(1, 1)).is_empty());
    // NaN fails every ordered comparison, so a check for negative scales alone would let it
    // through.
    helper.device_scale_x = std::nan("");
    EXPECT_TRUE(helper.measure_text("Main", dejavu(10), style(1, 1)).is_empty());
}

TEST(Canvas_text, alignments_move_the_box_from_the_anchor)
{
    const auto font = Map_renderer::Font_cache::get(Map_renderer::Font_description::make("DejaVu Sans", 20, 16));
    const auto box = Map_renderer::Text_layout::simple_instance()->layout(font, 0, "Hxg", 0, 3, 0, 0);
    const auto ink_of = [](int horizontal, int vertical) {
        Surface surface;
        surface.draw("Hxg", style(horizontal, vertical));
        return surface.ink();
    };
    // This case is the reference for the others. Glyph ink does not fill the layout box exactly,
    // and comparing ink with ink cancels that inset.
    const Kit::Rect top_left = ink_of(0, 2);
    // Top leaves the box's top at the anchor: the ink starts just below it.
    EXPECT_GE(top_left.top, 100);
    EXPECT_LE(top_left.top, 100 + font->ascent());
    EXPECT_GE(top_left.left, 100);
    // Each row gives the shift of the ink from the reference. Bottom alignment lifts it by the
    // whole box height; baseline alignment lifts it by less, because the descent stays below the
    // anchor.
    const struct
    {
        int horizontal;
        int vertical;
        float dx;
        float dy;
    } cases[] = {
        { 3, 2, 0, 0 }, // justify as left
        { 1, 2, -box.width / 2, 0 },
        { 2, 2, -box.width, 0 },
        { 0, 1, 0, -box.height / 2 },
        { 0, 0, 0, -box.height },
        { 0, 3, 0, -(box.height + font->negative_descent()) },
    };
    for (const auto& c : cases) {
        const Kit::Rect ink = ink_of(c.horizontal, c.vertical);
        // A pixel of slack is needed because shifts such as half the width can be fractional,
        // which changes the edge pixels that receive ink.
        EXPECT_NEAR(ink.left, top_left.left + c.dx, 1) << c.horizontal << "/" << c.vertical;
        EXPECT_NEAR(ink.top, top_left.top + c.dy, 1) << c.horizontal << "/" << c.vertical;
        EXPECT_NEAR(ink.right - ink.left, top_left.right - top_left.left, 1);
    }
    // A size not above 0 draws nothing.
    Surface none;
    none.draw("Hxg", style(0, 2), 0, 0);
    EXPECT_TRUE(none.ink().is_empty());
}

TEST(Canvas_text, rotation_turns_the_text_about_its_anchor)
{
    Surface flat;
    flat.draw("Main", style(0, 2));
    Surface turned;
    // The placement takes radians, while the kit's rotation below takes degrees.
    turned.draw("Main", style(0, 2), M_PI / 2);
    const Kit::Rect a = flat.ink();
    const Kit::Rect b = turned.ink();
    // The flat box mapped by the kit's rotation of 90 degrees about (100, 100).
    const Kit::Matrix rotation
        = Kit::Matrix::translate(100, 100) * Kit::Matrix::rotate(90) * Kit::Matrix::translate(-100, -100);
    // Two opposite corners are enough, since a quarter turn keeps the box parallel to the axes. It
    // does change which corner is the smaller, hence the min and max below.
    const Kit::Point p = rotation.map_point(a.left, a.top);
    const Kit::Point q = rotation.map_point(a.right, a.bottom);
    EXPECT_NEAR(b.left, std::min(p.x, q.x), 1.5);
    EXPECT_NEAR(b.right, std::max(p.x, q.x), 1.5);
    EXPECT_NEAR(b.top, std::min(p.y, q.y), 1.5);
    EXPECT_NEAR(b.bottom, std::max(p.y, q.y), 1.5);
}

TEST(Canvas_text, the_override_colour_replaces_text_and_halo_colours)
{
    Surface surface;
    surface.helper.override_colour = green;
    Text_style halo = style(0, 2);
    halo.outline_width = 2;
    halo.outline_color = blue;
    surface.draw("Main", halo);
    int opaque = 0;
    for (int y = 0; y < surface.bitmap.height(); ++y)
        for (int x = 0; x < surface.bitmap.width(); ++x) {
            const std::uint32_t pixel = surface.bitmap.pixel(x, y);
            // Anti-aliased edge pixels are only partly covered, so their channels need not equal
            // the plain colour; only opaque pixels can be compared exactly.
            if ((pixel >> 24) != 0xFF)
                continue;
            ++opaque;
            EXPECT_EQ(pixel, green) << x << "," << y;
        }
    // Without this count the loop would also pass on an empty bitmap.
    EXPECT_GT(opaque, 50);
}

TEST(Canvas_text, selected_text_grows_the_highlight_by_half_the_halo_and_two_pixels)
{
    // A visible halo of 3 adds 1.5 to the fixed 2 pixels, 3.5 in all. With the alpha cleared the
    // halo counts as absent, and only the 2 remain although its width is still 3.
    const struct
    {
        std::uint32_t outline_color;
        float grow;
    } cases[] = { { blue, 3 * 1.0f / 2 + 2 }, { blue & 0x00FFFFFFu, 2 } };
    for (const auto& c : cases) {
        Surface surface;
        surface.helper.item_selected = true;
        surface.helper.highlight_width = 3;
        surface.helper.highlight_colour = blue;
        // Called after the highlight width and colour are set and before drawing, so the mask
        // exists when the glyphs are drawn.
        surface.helper.create_highlighter();
        ASSERT_TRUE(surface.helper.highlighter);
        Text_style halo = style(0, 2);
        halo.outline_width = 3;
        halo.outline_color = c.outline_color;
        surface.draw("Main", halo);
        // The box of the layout with the halo as its padding, at (100, 100).
        const float padding = (c.outline_color >> 24) != 0 ? 3 : 0;
        const auto font = Map_renderer::Font_cache::get(Map_renderer::Font_description::make("DejaVu Sans", 20, 16));
        const auto box = Map_renderer::Text_layout::simple_instance()->layout(font, padding, "Main", 0, 2, 0, 0);
        const Kit::Rect bounds = surface.helper.highlight_bounds;
        EXPECT_NEAR(bounds.left, 100 - c.grow, 1e-3);
        EXPECT_NEAR(bounds.top, 100 - c.grow, 1e-3);
        EXPECT_NEAR(bounds.right, 100 + box.width + c.grow, 1e-3);
        EXPECT_NEAR(bounds.bottom, 100 + box.height + c.grow, 1e-3);
        // The glyphs went into the mask too.
        int masked = 0;
        const Kit::Bitmap& mask = surface.helper.highlighter->mask();
        for (int y = 0; y < mask.height(); ++y)
            for (int x = 0; x < mask.width(); ++x)
                masked += (mask.pixel(x, y) >> 24) != 0;
        EXPECT_GT(masked, 50);
    }
}

TEST(Canvas_text, recording_brackets_rotated_text_with_transforms_under_the_draw_key)
{
    Canvas_draw_helper helper(true);
    // No canvas is attached, so the list is the only evidence of what was drawn.
    helper.display_list = std::make_shared<Map_renderer::Display_list>();
    helper.draw_key = 7;
    helper.item_selected = true;
    helper.highlight_width = 2;
    helper.highlight_colour = blue;
    Cim_rasterizer::Placement_record at;
    at.anchor = { 50, 50 };
    at.angle = 0.5;
    helper.draw_text("Hi", dejavu(12), style(1, 1), at);
    const auto* items = helper.display_list->group(7);
    ASSERT_NE(items, nullptr);
    // Four is the least possible: the opening transform, the highlight, one text item and the
    // closing transform.
    ASSERT_GE(items->size(), 4u);
    const auto* first = dynamic_cast<const Map_renderer::Display_list::Transform*>(items->front().get());
    ASSERT_NE(first, nullptr);
    EXPECT_FALSE(first->matrix.is_identity());
    // The rotation keeps the anchor where it is.
    const auto pixel = helper.current_transformation().transform_xy(50, 50);
    const Kit::Point anchor = first->matrix.map_point(static_cast<float>(pixel.x), static_cast<float>(pixel.y));
    EXPECT_NEAR(anchor.x, pixel.x, 1e-3);
    EXPECT_NEAR(anchor.y, pixel.y, 1e-3);
    // The highlight comes right after the opening transform, so it is rotated together with the
    // text and precedes the glyphs.
    EXPECT_NE(dynamic_cast<const Map_renderer::Display_list::Highlight*>((*items)[1].get()), nullptr);
    const auto* last = dynamic_cast<const Map_renderer::Display_list::Transform*>(items->back().get());
    ASSERT_NE(last, nullptr);
    // The identity at the end cancels the rotation for whatever is recorded next.
    EXPECT_TRUE(last->matrix.is_identity());
    int texts = 0;
    for (const auto& item : *items)
        texts += dynamic_cast<const Map_renderer::Display_list::Text*>(item.get()) != nullptr;
    EXPECT_GE(texts, 1);
}

TEST(Canvas_text, a_text_symbol_goes_through_symbol_rasterising_unchanged)
{
    Map_renderer::Text_font font;
    font.family = "DejaVu Sans";
    auto symbol = Map_renderer::Texture_font_symbol::make("Main", font, Map_renderer::Text_properties());
    Canvas_draw_helper helper(true);
    helper.device_scale_x = 2;
    // The dry run that sizes symbol images counts no text, so a symbol of
    // text alone has no image; its text measures through the helper.
    EXPECT_EQ(helper.rasterize_symbol(symbol->rasterizer_symbol(0)), nullptr);
    const auto extent = symbol->envelope();
    Text_style centred = style(1, 1);
    // The device scale of 2 is divided out again, so the result can be compared with the symbol's
    // envelope directly.
    const auto measured = helper.measure_text("Main", dejavu(15), centred);
    // Both in points.
    EXPECT_NEAR(measured.get_width(), extent.get_width(), 1e-3);
}

} // namespace canvas_text_test
