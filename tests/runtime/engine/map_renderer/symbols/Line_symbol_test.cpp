/*
 * Checks how a line symbol's width in points becomes a drawn width in pixels, and how reading a
 * new width from JSON uses that result to decide whether the stored width and the cached
 * rasterizer symbol are replaced. The display resolution is global state that each conversion
 * reads, so the tests set it before they measure.
 */
#include "cim_rasterizer/model/Symbol.h"
#include "hal/device/display_dpi.h"
#include "map_renderer/symbols/Simple_line_symbol.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>

namespace Line_symbol_test {

namespace Mr = Vexa_runtimecore::Map_renderer;
namespace HAL = Vexa_runtimecore::HAL;

// The resolution outlives a test, so it is reset on both sides; zeros bring back the defaults of
// 96 and 72.
class Line_symbol_test : public ::testing::Test
{
protected:
    void SetUp() override { HAL::set_display_dpi(0, 0); }
    void TearDown() override { HAL::set_display_dpi(0, 0); }
};

TEST_F(Line_symbol_test, pixel_width_rounds_up_to_half_pixels_at_the_display_ratio)
{
    EXPECT_EQ(HAL::display_dpi(), 96.0f);
    EXPECT_EQ(HAL::points_per_inch(), 72.0f);
    struct Case
    {
        float dpi;
        float width;
        float pixels;
        int tenths;
    };
    // Points times dpi / 72, rounded up to the next half: at 96 dpi, 1.1 gives 1.47 and so 1.5,
    // while 1.2 gives 1.6 and so 2.0.
    const Case cases[] = {
        { 96, 1.0f, 1.5f, 15 },
        { 96, 1.1f, 1.5f, 15 },
        { 96, 1.2f, 2.0f, 20 },
        { 96, 0.0f, 0.0f, 0 },
        { 72, 1.1f, 1.5f, 15 },
        { 72, 1.2f, 1.5f, 15 },
        { 144, 1.0f, 2.0f, 20 },
    };
    for (const Case& c : cases) {
        HAL::set_display_dpi(c.dpi, 72);
        const Mr::Simple_line_symbol line(Mr::opaque_red, c.width, Mr::Simple_line_symbol::solid);
        EXPECT_EQ(line.pixel_width(), c.pixels) << c.dpi << " " << c.width;
        EXPECT_EQ(line.pixel_width_tenths(), c.tenths) << c.dpi << " " << c.width;
    }
    // Negative values count as unset too, so each falls back to its default.
    HAL::set_display_dpi(-1, 0);
    EXPECT_EQ(HAL::display_dpi(), 96.0f);
    EXPECT_EQ(HAL::points_per_inch(), 72.0f);
}

// Widths from services reach 1e30, or infinity in single precision: the
// pixel width is held to the widest line drawn, 3276.5 pixels, so that its
// tenths always fit.
TEST_F(Line_symbol_test, pixel_width_is_held_to_the_widest_line_drawn)
{
    // A ratio of 1 makes points equal pixels, so the limits can be written down directly.
    HAL::set_display_dpi(72, 72);
    constexpr float infinity = std::numeric_limits<float>::infinity();
    struct Case
    {
        float width;
        float pixels;
        int tenths;
    };
    // The limit holds on both sides of zero. NaN fails every ordered comparison, so clamping alone
    // wouldn't catch it; it has to come out as 0.
    const Case cases[] = {
        { 3276.5f, 3276.5f, 32765 },
        { 3276.6f, 3276.5f, 32765 },
        { 1e30f, 3276.5f, 32765 },
        { std::numeric_limits<float>::max(), 3276.5f, 32765 },
        { infinity, 3276.5f, 32765 },
        { std::nanf(""), 0.0f, 0 },
        { -1.0f, -1.0f, -10 },
        { -1e30f, -3276.5f, -32765 },
        { -infinity, -3276.5f, -32765 },
    };
    for (const Case& c : cases) {
        EXPECT_EQ(Mr::line_pixel_width(c.width), c.pixels) << c.width;
        EXPECT_EQ(Mr::line_pixel_width_tenths(c.width), c.tenths) << c.width;
    }
}

// Reading a width that draws the same half pixel keeps the stored width and
// the cached rasterizer symbols; one that draws another replaces both.
TEST_F(Line_symbol_test, read_width_changes_only_when_the_half_pixel_changes)
{
    struct Case
    {
        float stored;
        const char* asked;
        bool changes;
    };
    // At 96 dpi 1.0 and 1.1 both draw 1.5 pixels, so the stored width stays; 1.2 draws 2.0 and
    // replaces it. 1e30 and 2e30 are both held to 3276.5 and count as the same.
    const Case cases[] = {
        { 1.0f, "1.1", false },
        { 1.1f, "1", false },
        { 1.0f, "1.2", true },
        { 1.0f, "2", true },
        { 2.0f, "2", false },
        { 1.0f, "0", true },
        // Beyond single precision: no width a drawing could use.
        { 1.0f, "4.4e96", false },
        { 1.0f, "1e30", true },
        { 1e30f, "2e30", false },
    };
    for (const Case& c : cases) {
        Mr::Simple_line_symbol line(Mr::opaque_red, c.stored, Mr::Simple_line_symbol::solid);
        // Fills the cache first; otherwise there would be nothing to keep or drop.
        const auto drawn = line.rasterizer_symbol(0);
        line.from_json_text(std::string("{\"width\":") + c.asked + "}");
        // std::stof runs only for the cases that change, which matters because it would throw
        // out_of_range on "4.4e96".
        EXPECT_EQ(line.width(), c.changes ? std::stof(c.asked) : c.stored) << c.stored << " -> " << c.asked;
        EXPECT_EQ(line.has_rasterizer_symbol(0), !c.changes) << c.stored << " -> " << c.asked;
        // The drawing code keeps what it holds either way.
        EXPECT_EQ(drawn->get_layer_count(), 1u);
    }
}

TEST_F(Line_symbol_test, the_ratio_is_read_at_each_use)
{
    Mr::Simple_line_symbol line(Mr::opaque_red, 1.1f, Mr::Simple_line_symbol::solid);
    HAL::set_display_dpi(72, 72);
    line.rasterizer_symbol(0);
    // At a ratio of 1 both 1.1 and 1.2 draw 1.5 pixels, so nothing changes.
    line.from_json_text("{\"width\":1.2}");
    EXPECT_EQ(line.width(), 1.1f);
    EXPECT_TRUE(line.has_rasterizer_symbol(0));
    HAL::set_display_dpi(96, 72);
    // The same JSON now counts as a change: at 96 over 72 the stored 1.1 draws 1.5 pixels and 1.2
    // draws 2.0. A ratio remembered from the first read would miss it.
    line.from_json_text("{\"width\":1.2}");
    EXPECT_EQ(line.width(), 1.2f);
    EXPECT_FALSE(line.has_rasterizer_symbol(0));
}


} // namespace Line_symbol_test
