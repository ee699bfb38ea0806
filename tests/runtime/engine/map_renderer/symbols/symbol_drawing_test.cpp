/*
 * Draws symbols into swatch bitmaps and collects their draw items, then checks the result by
 * measuring pixels or reading the overrides. The swatch tests share a fixture, because drawing
 * depends on the initialised rasterizer and on the display dpi. Sizes are given in points and
 * become pixels through the dpi passed to the swatch call, with 0 standing for the display's own.
 * The draw item tests render no bitmap: they look at which rasterizer symbol an item holds and at
 * the rotation attached to it.
 */
#include "cim_rasterizer/drawing/initialize_cim_rasterizer.h"
#include "cim_rasterizer/model/Overrides.h"
#include "cim_rasterizer/model/Property.h"
#include "common/errors/Common_exceptions.h"
#include "geometry/multi_vertex/Polyline.h"
#include "hal/device/display_dpi.h"
#include "hal/kit/Bitmap.h"
#include "map_renderer/symbols/Picture_marker_symbol.h"
#include "map_renderer/symbols/Simple_line_symbol.h"
#include "map_renderer/symbols/Simple_marker_symbol.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>

namespace symbol_drawing_test {

namespace Mr = Vexa_runtimecore::Map_renderer;
namespace Kit = Vexa_runtimecore::Kit;
namespace Geo = Vexa_runtimecore::Geometry;
using Vexa_runtimecore::Common::Invalid_argument_exception;

// Bounds are inclusive, hence the + 1: ink in columns 11 to 20 is 10 wide.
struct Ink_box
{
    // Starts inside out, so the first pixel found replaces all four bounds. If none is found the
    // maxima stay at -1, which width and height report as 0.
    int xmin = 1 << 30, ymin = 1 << 30, xmax = -1, ymax = -1;
    int width() const { return xmax < 0 ? 0 : xmax - xmin + 1; }
    int height() const { return ymax < 0 ? 0 : ymax - ymin + 1; }
};

// The pixels whose alpha is at least half.
Ink_box ink_of(const Kit::Bitmap& bitmap)
{
    Ink_box box;
    for (int y = 0; y < bitmap.height(); ++y) {
        for (int x = 0; x < bitmap.width(); ++x) {
            // Alpha is the top byte of the pixel. The threshold leaves out the faint antialiased
            // rim, which would otherwise widen the box.
            if ((bitmap.pixel(x, y) >> 24) < 128)
                continue;
            box.xmin = std::min(box.xmin, x);
            box.ymin = std::min(box.ymin, y);
            box.xmax = std::max(box.xmax, x);
            box.ymax = std::max(box.ymax, y);
        }
    }
    return box;
}

// The display dpi is state outside the fixture, so it is reset both before and after each test;
// neither an earlier setting nor one made here carries over.
class Symbol_drawing_test : public ::testing::Test
{
protected:
    void SetUp() override
    {
        Vexa_runtimecore::Cim_rasterizer::initialize_cim_rasterizer();
        Vexa_runtimecore::HAL::set_display_dpi(0, 0);
    }
    void TearDown() override { Vexa_runtimecore::HAL::set_display_dpi(0, 0); }
};

TEST_F(Symbol_drawing_test, marker_swatch_is_centred_and_scales_with_dpi)
{
    Mr::Simple_marker_symbol marker(Mr::Simple_marker_symbol::square, 10, Mr::Color(0, 0, 0, 255));
    struct Case
    {
        float dpi;
        int pixels;
    };
    // dpi 0 takes the display's 96: 10 points are 13.3 pixels.
    for (const Case c : { Case { 72, 10 }, Case { 144, 20 }, Case { 0, 13 } }) {
        // A point is 1/72 inch, so 10 points give 10 pixels at 72 dpi and 20 at 144. The tolerance
        // of 1 covers edges that fall inside a pixel.
        const auto bitmap = marker.draw_swatch(513, 32, 32, Mr::Color(), c.dpi);
        ASSERT_EQ(bitmap->width(), 32);
        const auto ink = ink_of(*bitmap);
        EXPECT_NEAR(ink.width(), c.pixels, 1) << c.dpi;
        EXPECT_NEAR(ink.height(), c.pixels, 1) << c.dpi;
        // In a 32 pixel bitmap, first and last ink column add up to 31 when the ink is centred,
        // for example 11 + 20.
        EXPECT_NEAR(ink.xmin + ink.xmax, 31, 1) << c.dpi;
        EXPECT_NEAR(ink.ymin + ink.ymax, 31, 1) << c.dpi;
    }
}

TEST_F(Symbol_drawing_test, line_swatch_runs_corner_to_corner_inside_the_border)
{
    // The coordinates are pixels around the bitmap's centre. Half of 32 is 16, and the ends at 14
    // leave a border of 2 on each side.
    const auto sample
        = std::dynamic_pointer_cast<Geo::Polyline>(Mr::swatch_geometry(25607, Geo::Envelope_2D(-1, -1, 1, 1), 32, 32));
    ASSERT_NE(sample, nullptr);
    ASSERT_EQ(sample->get_point_count(), 2);
    EXPECT_EQ(sample->get_xy(0).x, -14);
    EXPECT_EQ(sample->get_xy(0).y, -14);
    EXPECT_EQ(sample->get_xy(1).x, 14);
    EXPECT_EQ(sample->get_xy(1).y, 14);

    Mr::Simple_line_symbol line(Mr::Color(0, 0, 0, 255), 2, Mr::Simple_line_symbol::solid);
    // At 72 dpi the 2 point line is 2 pixels wide. The background is opaque white, so ink is
    // recognised by a dark low byte and not by alpha.
    const auto bitmap = line.draw_swatch(25607, 32, 32, Mr::Color(255, 255, 255, 255), 72);
    // Rising to the right: ink at the lower left and the upper right only.
    EXPECT_LT(bitmap->pixel(3, 28) & 0xff, 128u);
    EXPECT_LT(bitmap->pixel(28, 3) & 0xff, 128u);
    // The first pixel lies off the diagonal. The second is on it but in the corner, beyond the end
    // of the line, so the border must have stayed clear.
    EXPECT_EQ(bitmap->pixel(3, 3), 0xffffffffu);
    EXPECT_EQ(bitmap->pixel(0, 31), 0xffffffffu);
}

TEST_F(Symbol_drawing_test, bad_types_sizes_and_empty_symbols)
{
    Mr::Simple_marker_symbol marker;
    try {
        marker.draw_swatch(1, 32, 32, Mr::Color(), 0);
        // Reached only if the call did not throw, which would otherwise let the test pass.
        FAIL();
    } catch (const Invalid_argument_exception& error) {
        EXPECT_EQ(error.message(), "Invalid geometry type.");
    }
    // A bad size raises a different exception class than a bad geometry type. Both a negative side
    // and a product of ten billion pixels are refused.
    EXPECT_THROW(marker.draw_swatch(513, -1, 32, Mr::Color(), 0), Vexa_runtimecore::Common::Internal_error_exception);
    EXPECT_THROW(
        marker.draw_swatch(513, 100000, 100000, Mr::Color(), 0), Vexa_runtimecore::Common::Internal_error_exception);
    // A symbol with nothing to draw is no error: the bitmap still comes back, holding just the
    // background.
    Mr::Simple_line_symbol invisible(Mr::Color(0, 0, 0, 0), 2, Mr::Simple_line_symbol::solid);
    const auto bitmap = invisible.draw_swatch(25607, 8, 8, Mr::Color(), 0);
    EXPECT_EQ(ink_of(*bitmap).width(), 0);
    EXPECT_EQ(bitmap->pixel(4, 4), 0u);
}

TEST(Symbol_draw_items_test, rotation_by_whole_turns_and_no_item_without_a_drawing)
{
    Mr::Simple_marker_symbol marker;
    struct Case
    {
        float angle;
        double override_angle;
    };
    // The angle is folded into the range from 0 up to 360: -90 + 360 is 270, and 725 - 720 is 5. A
    // whole turn of 360 still attaches an override, with the value 0, whereas an angle of exactly
    // 0 attaches none, as checked below.
    for (const Case c :
        { Case { -90, 270 }, Case { 540, 180 }, Case { 360, 0 }, Case { -180, 180 }, Case { 725, 5 } }) {
        Mr::Draw_items items;
        marker.add_draw_items(items, c.angle, 0);
        ASSERT_EQ(items.size(), 1u);
        // The item refers to the symbol's cached rasterizer form and not to a copy.
        EXPECT_EQ(items[0].symbol, marker.rasterizer_symbol(0));
        ASSERT_NE(items[0].overrides, nullptr);
        const auto* rotation = dynamic_cast<const Vexa_runtimecore::Cim_rasterizer::Property_val<double>*>(
            items[0].overrides->find("", Vexa_runtimecore::Cim_rasterizer::Overrides::symbol_rotation));
        ASSERT_NE(rotation, nullptr);
        EXPECT_DOUBLE_EQ(rotation->value, c.override_angle) << c.angle;
    }
    Mr::Draw_items plain;
    marker.add_draw_items(plain, 0, 1);
    ASSERT_EQ(plain.size(), 1u);
    EXPECT_EQ(plain[0].overrides, nullptr);
    // A picture marker waiting for its picture builds nothing to draw.
    Mr::Picture_marker_symbol pending;
    pending.url = "http://127.0.0.1/p.png";
    Mr::Draw_items none;
    pending.add_draw_items(none, 0, 0);
    EXPECT_TRUE(none.empty());
}

TEST(Symbol_draw_items_test, a_nan_angle_is_carried_and_a_repeated_override_rewrites_the_earlier_entry)
{
    Mr::Simple_marker_symbol marker;
    Mr::Draw_items items;
    // NaN is not equal to 0, so it counts as a rotation and gets an override; the folding leaves
    // it NaN.
    marker.add_draw_items(items, std::nanf(""), 0);
    ASSERT_EQ(items.size(), 1u);
    ASSERT_NE(items[0].overrides, nullptr);
    const auto* rotation = dynamic_cast<const Vexa_runtimecore::Cim_rasterizer::Property_val<double>*>(
        items[0].overrides->find("", Vexa_runtimecore::Cim_rasterizer::Overrides::symbol_rotation));
    ASSERT_NE(rotation, nullptr);
    EXPECT_TRUE(std::isnan(rotation->value));

    Vexa_runtimecore::Cim_rasterizer::Overrides overrides;
    overrides.set_double("m", Vexa_runtimecore::Cim_rasterizer::Overrides::marker_rotation, 10);
    // The second call with the same name and property adds its own entry and also changes the
    // first, so there are two entries and both hold 20.
    overrides.set_double("m", Vexa_runtimecore::Cim_rasterizer::Overrides::marker_rotation, 20);
    ASSERT_EQ(overrides.get_entry_count(), 2);
    for (int i = 0; i < 2; ++i) {
        const auto& entry = overrides.get_entry(i);
        EXPECT_EQ(entry.name, "m");
        const auto* value
            = dynamic_cast<const Vexa_runtimecore::Cim_rasterizer::Property_val<double>*>(entry.value.get());
        ASSERT_NE(value, nullptr);
        EXPECT_DOUBLE_EQ(value->value, 20) << i;
    }
}

} // namespace symbol_drawing_test
