/*
 * Draws short text symbols into a bitmap and compares the pixels they cover with the box the text
 * should fill. Symbols are built from JSON, drawn about one fixed point, and the result is reduced
 * to a box of ink. That box is held against one worked out from the layout and its anchor, and
 * against the symbol's own envelope turned into pixels. Drawing and envelope conversion take the
 * same scale from the display resolution, so the fixture sets that resolution before each test.
 */
#include "cim_rasterizer/drawing/initialize_cim_rasterizer.h"
#include "common/json/JSON_parser.h"
#include "geometry/model/Point.h"
#include "hal/device/display_dpi.h"
#include "hal/kit/Bitmap.h"
#include "hal/kit/Canvas.h"
#include "labeling/text/Skia_font.h"
#include "labeling/text/Text_layout.h"
#include "map_renderer/canvas_drawing/Canvas_draw_helper.h"
#include "map_renderer/symbols/Text_symbol.h"
#include "map_renderer/symbols/symbol_factory.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>

namespace text_symbol_placement_test {

namespace Mr = Vexa_runtimecore::Map_renderer;
namespace Kit = Vexa_runtimecore::Kit;
namespace Geo = Vexa_runtimecore::Geometry;
namespace HAL = Vexa_runtimecore::HAL;
namespace Common = Vexa_runtimecore::Common;

// The point sits in the middle of the bitmap, which leaves 80 pixels on every side for text in any
// alignment or angle.
constexpr int side = 160;
constexpr double point_x = 80;
constexpr double point_y = 80;

struct Box
{
    double xmin, ymin, xmax, ymax;
};

std::shared_ptr<Mr::Text_symbol> text_symbol(const std::string& horizontal, const std::string& vertical, int angle)
{
    // The alignments are quoted in the JSON while the angle goes in as a bare number.
    Common::JSON_parser parser(R"({"type":"vexaTS","color":[0,0,0,255],"horizontalAlignment":")" + horizontal
        + R"(","verticalAlignment":")" + vertical + R"(","angle":)" + std::to_string(angle)
        + R"(,"text":"Tally","font":{"family":"DejaVu Sans","size":14}})");
    // The cast gives null when the factory returns another kind of symbol, so callers assert on
    // the result before using it.
    return std::dynamic_pointer_cast<Mr::Text_symbol>(Mr::read_symbol(parser));
}

// The symbol's drawing symbol at the point, on the canvas at the display's
// resolution (the one its envelope is measured at), the point at
// (point_x, point_y) pixels, y down.
std::shared_ptr<Kit::Bitmap> drawn(Mr::Text_symbol& symbol)
{
    auto bitmap = std::make_shared<Kit::Bitmap>();
    EXPECT_TRUE(bitmap->allocate(side, side));
    // Starting fully transparent means that any alpha found later comes from the drawing; ink_of
    // relies on this.
    bitmap->erase(0);
    const double s = HAL::display_dpi() / HAL::points_per_inch();
    Mr::Canvas_draw_helper helper(true);
    helper.device_scale_x = s;
    // Symbol coordinates run upward and bitmap rows downward, hence the negative scale.
    helper.device_scale_y = -s;
    helper.reference_scale = s;
    helper.device_offset_x = point_x;
    helper.device_offset_y = point_y;
    helper.device_dirty = true;
    helper.set_target(std::make_shared<Kit::Canvas>(*bitmap));
    // The point is at the origin, so the device offset alone puts it at pixel (80, 80).
    helper.draw_symbol(symbol.rasterizer_symbol(0), std::make_shared<Geo::Point>(0.0, 0.0), nullptr);
    helper.clear_target();
    return bitmap;
}

// The pixels whose alpha is at least half, as a box of pixel edges.
Box ink_of(const Kit::Bitmap& bitmap)
{
    // The box starts inside out so that the first inked pixel sets all four sides. A blank bitmap
    // leaves it that way, with a negative width.
    Box box { 1e9, 1e9, -1e9, -1e9 };
    for (int y = 0; y < bitmap.height(); ++y) {
        for (int x = 0; x < bitmap.width(); ++x) {
            if ((bitmap.pixel(x, y) >> 24) < 128)
                continue;
            // A pixel covers the span from x to x + 1: a single one at (10, 20) gives the box 10,
            // 20, 11, 21.
            box = { std::min(box.xmin, double(x)), std::min(box.ymin, double(y)), std::max(box.xmax, x + 1.0),
                std::max(box.ymax, y + 1.0) };
        }
    }
    return box;
}

// The symbol's envelope (points, y up, about the point) in device pixels.
Box envelope_pixels(Mr::Text_symbol& symbol)
{
    const double s = HAL::display_dpi() / HAL::points_per_inch();
    const auto e = symbol.envelope();
    // Flipping y swaps the ends, so the envelope's ymax gives the top edge. With s at 4/3, a ymax
    // of 6 points lands at 80 - 8 = 72.
    return { point_x + s * e.xmin, point_y - s * e.ymax, point_x + s * e.xmax, point_y - s * e.ymin };
}

class Text_symbol_placement : public ::testing::Test
{
protected:
    void SetUp() override
    {
        Vexa_runtimecore::Cim_rasterizer::initialize_cim_rasterizer();
        HAL::set_display_dpi(0, 0);
    }
};

TEST_F(Text_symbol_placement, each_alignment_puts_the_box_where_the_anchor_rule_puts_the_point)
{
    struct Case
    {
        const char* horizontal;
        const char* vertical;
        // Rows that leave this out are compared with the envelope as well.
        bool envelope_agrees = true;
    };
    const Case cases[] = {
        { "left", "top" },
        { "center", "top" },
        { "right", "top" },
        { "left", "middle" },
        { "center", "middle" },
        { "right", "middle" },
        { "left", "bottom" },
        { "center", "bottom" },
        { "right", "bottom" },
        // The measured envelope of a baseline text ends at the point, as a
        // bottom one does; the drawing puts the baseline there.
        { "left", "baseline", false },
        { "right", "baseline", false },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.horizontal) + " " + c.vertical);
        const auto symbol = text_symbol(c.horizontal, c.vertical, 0);
        ASSERT_NE(symbol, nullptr);
        const auto& properties = symbol->properties();
        const auto font = symbol->font();
        const auto runs = symbol->layout()->layout(
            font, 0, symbol->text(), properties.horizontal_alignment, properties.vertical_alignment, 2, 0);
        // A layout that came out empty would give a box with nothing to test, so a plausible width
        // is required first.
        ASSERT_GT(runs.width, 20);
        // The anchor is the point's place inside the box, measured from the top left corner. A box
        // 40 wide with anchor.x at 20 therefore spans 60 to 100.
        const auto anchor = Mr::Text_layout::anchor_in_box(runs.width, runs.height, properties.horizontal_alignment,
            properties.vertical_alignment, font->negative_descent());
        // The box from the point and the anchor rule; the envelope says the
        // same within rounding.
        const Box box { point_x - anchor.x, point_y - anchor.y, point_x - anchor.x + runs.width,
            point_y - anchor.y + runs.height };
        if (c.envelope_agrees) {
            const Box envelope = envelope_pixels(*symbol);
            EXPECT_NEAR(envelope.xmin, box.xmin, 0.01);
            EXPECT_NEAR(envelope.ymin, box.ymin, 0.01);
            EXPECT_NEAR(envelope.xmax, box.xmax, 0.01);
            EXPECT_NEAR(envelope.ymax, box.ymax, 0.01);
        }

        // The glyphs' ink lies inside that box, filling most of its width.
        const Box ink = ink_of(*drawn(*symbol));
        // One pixel of slack allows for ink being counted in whole pixels while the box has
        // fractional edges.
        EXPECT_GE(ink.xmin, box.xmin - 1);
        EXPECT_GE(ink.ymin, box.ymin - 1);
        EXPECT_LE(ink.xmax, box.xmax + 1);
        EXPECT_LE(ink.ymax, box.ymax + 1);
        // Lying inside the box is not enough: text drawn too small or cut off would pass the four
        // checks above but not this one.
        EXPECT_GT(ink.xmax - ink.xmin, runs.width * 0.8);
    }
}

TEST_F(Text_symbol_placement, a_turned_text_stays_inside_its_turned_envelope)
{
    // Right and bottom alignment puts the text to one side of the point, so a turn in the wrong
    // direction would carry the ink out of the envelope. The angles cover both signs and a quarter
    // turn.
    for (const int angle : { 30, 90, -45 }) {
        SCOPED_TRACE(angle);
        const auto symbol = text_symbol("right", "bottom", angle);
        ASSERT_NE(symbol, nullptr);
        const Box envelope = envelope_pixels(*symbol);
        const Box ink = ink_of(*drawn(*symbol));
        EXPECT_GE(ink.xmin, envelope.xmin - 1);
        EXPECT_GE(ink.ymin, envelope.ymin - 1);
        EXPECT_LE(ink.xmax, envelope.xmax + 1);
        EXPECT_LE(ink.ymax, envelope.ymax + 1);
    }
}

} // namespace text_symbol_placement_test
