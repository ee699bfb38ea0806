// The label layout: measured boxes of label texts, and glyphs moved onto
// their placements along a line.

#include "labeling/engine/Label_layout.h"
#include "labeling/text/Font_description.h"

#include <gtest/gtest.h>

#include <stdexcept>

namespace label_layout_test {

using namespace Vexa_runtimecore::Map_renderer;
using Vexa_runtimecore::Labeling::Glyph_placement;

// Letters advance 10 pixels, blanks 4; ascent 10, descent 4, lines 16 apart.
class Fixed_font : public Layout_engine_font
{
public:
    Fixed_font()
        : Layout_engine_font(Font_description::make("fixed", 12, 0))
    {
        set_vertical_metrics(10, -4, 16);
    }
    std::uint16_t char_to_glyph(std::uint32_t code) const override { return code >= ' ' && code < 0x7F ? code : 0; }
    Glyph_metrics glyph_metrics(std::uint32_t glyph) const override
    {
        Glyph_metrics metrics;
        metrics.horizontal_advance = glyph == ' ' ? 4 : 10;
        return metrics;
    }
    std::vector<std::uint8_t> table_bytes(std::uint32_t) const override { return {}; }
};

std::shared_ptr<const Layout_engine_font> fixed_font()
{
    static const std::shared_ptr<const Layout_engine_font> font = std::make_shared<Fixed_font>();
    return font;
}

TEST(Label_layout, measures_the_widest_line_and_one_line_spacing_per_line_feed)
{
    const auto font = fixed_font();
    const auto layout = Label_layout::create(Text_layout::simple_instance(), {});
    const auto two_lines = layout->measure(font, 0, "abc\nab", 0, 0, 0);
    EXPECT_EQ(two_lines.xmin, 0);
    EXPECT_EQ(two_lines.xmax, 30);
    EXPECT_EQ(two_lines.get_height(), 16 + 10 + 4);
    const auto one_line = layout->measure(font, 0, "ab", 0, 0, 0);
    EXPECT_EQ(one_line.get_width(), 20);
    EXPECT_EQ(one_line.get_height(), 14);
    const auto straight = layout->layout(font, 0, "abc\nab", 0, 0, 4, 0);
    EXPECT_EQ(straight.width, 30);
    EXPECT_EQ(straight.height, 30);
    EXPECT_THROW(Label_layout::create(nullptr, {}), std::invalid_argument);
}

TEST(Label_layout, glyphs_along_a_line_start_at_their_placements)
{
    const auto font = fixed_font();
    // "a b": a placement per character, two visible glyphs; the blank
    // passes over its own placement and follows the first one's direction.
    const std::vector<Glyph_placement> placements { { 5, 6, 0, 1 }, { 99, 99, 1, 0 }, { 50, 60, 1, 0 } };
    const auto layout = Label_layout::create(Text_layout::simple_instance(), placements);
    const Glyph_runs runs = layout->layout(font, 0, "a b", 0, 0, 4, 0);
    EXPECT_EQ(runs.width, 0);
    EXPECT_EQ(runs.height, 0);
    ASSERT_EQ(runs.runs.size(), 1u);
    const Glyph_run& run = runs.runs[0];
    ASSERT_EQ(run.glyph_count(), 3u);
    EXPECT_EQ(run.origin_x, 0);
    EXPECT_EQ(run.origin_y, 0);
    EXPECT_EQ(run.positions[0], 5);
    EXPECT_EQ(run.positions[1], 6);
    // The blank: the first glyph's advance of 10 along (0, 1).
    EXPECT_EQ(run.positions[2], 5);
    EXPECT_EQ(run.positions[3], 16);
    EXPECT_EQ(run.positions[4], 50);
    EXPECT_EQ(run.positions[5], 60);
    EXPECT_EQ(layout->glyph_placements().size(), 3u);
}

} // namespace label_layout_test
