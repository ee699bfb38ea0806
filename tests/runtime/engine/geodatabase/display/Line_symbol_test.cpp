#include "geodatabase/display/Simple_line_symbol.h"
#include "geodatabase/display/display_ratio.h"

#include <gtest/gtest.h>

#include <memory>

namespace Line_symbol_test {

namespace Gdb = Vexa_runtimecore::Geodatabase;

// A symbol that was drawn: it holds a drawing form.
Gdb::Simple_line_symbol drawn_symbol(float width)
{
    Gdb::Simple_line_symbol symbol;
    symbol.set_drawing_form(std::make_shared<int>(1), std::make_shared<int>(2));
    // Through zero width, which draws nothing, so that any other width is
    // stored; the form is set again afterwards.
    symbol.set_width(0.0f);
    symbol.set_width(width);
    symbol.set_drawing_form(std::make_shared<int>(1), std::make_shared<int>(2));
    return symbol;
}

class Line_symbol_test : public ::testing::Test
{
protected:
    void SetUp() override { Gdb::set_display_dpi(0, 0); }
    void TearDown() override { Gdb::set_display_dpi(0, 0); }
};

TEST_F(Line_symbol_test, changes_only_when_the_width_in_half_pixels_changes)
{
    EXPECT_EQ(Gdb::display_dpi(), 96.0f);
    EXPECT_EQ(Gdb::reference_dpi(), 72.0f);
    EXPECT_EQ(Gdb::Simple_line_symbol().width(), 1.0f);

    struct Case
    {
        float stored;
        float asked;
        bool changes;
    };
    // With 96/72: 1.0 and 1.1 both draw 1.5 pixels; 1.2 draws 2.0.
    const Case cases[] = {
        { 1.1f, 1.0f, false },
        { 1.0f, 1.1f, false },
        { 1.0f, 1.2f, true },
        { 1.2f, 1.2f, false },
        { 2.0f, 2.0f, false },
        { 1.0f, 0.0f, true },
    };
    for (const Case& c : cases) {
        auto symbol = drawn_symbol(c.stored);
        ASSERT_EQ(symbol.width(), c.stored);
        symbol.set_width(c.asked);
        EXPECT_EQ(symbol.width(), c.changes ? c.asked : c.stored) << c.stored << " -> " << c.asked;
        EXPECT_EQ(symbol.has_drawing_form(), !c.changes) << c.stored << " -> " << c.asked;
    }
}

TEST_F(Line_symbol_test, reads_the_display_ratio_at_each_call)
{
    // At 72/72, 1.1 and 1.2 both round up to 1.5 pixels.
    Gdb::set_display_dpi(72, 72);
    auto symbol = drawn_symbol(1.1f);
    symbol.set_width(1.2f);
    EXPECT_EQ(symbol.width(), 1.1f);
    EXPECT_TRUE(symbol.has_drawing_form());
    // At 96/72 the same change crosses a half pixel.
    Gdb::set_display_dpi(-1, 0);
    EXPECT_EQ(Gdb::display_dpi(), 96.0f);
    symbol.set_width(1.2f);
    EXPECT_EQ(symbol.width(), 1.2f);
    EXPECT_FALSE(symbol.has_drawing_form());
}

} // namespace Line_symbol_test
