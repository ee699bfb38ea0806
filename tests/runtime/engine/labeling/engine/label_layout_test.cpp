// The label layout: measured boxes of label texts, and glyphs moved onto
// their placements along a line.

#include "labeling/engine/Label_layout.h"
#include "labeling/text/Font_cache.h"
#include "labeling/text/Font_description.h"
#include "labeling/text/Skia_font.h"

#include <gtest/gtest.h>

#include <cmath>
#include <stdexcept>
#include <string>

namespace label_layout_test {

using namespace Vexa_runtimecore::Map_renderer;
using Vexa_runtimecore::Labeling::Glyph_placement;

// Letters advance 10 pixels, blanks 4, "^" nothing; ascent 10, descent 4,
// lines 16 apart.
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
        metrics.horizontal_advance = glyph == ' ' ? 4 : glyph == '^' ? 0 : 10;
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
    // A placement turns, so every glyph has its angle: the blank that of the
    // glyph it follows.
    ASSERT_EQ(run.angles.size(), 3u);
    EXPECT_FLOAT_EQ(run.angles[0], -90);
    EXPECT_FLOAT_EQ(run.angles[1], -90);
    EXPECT_FLOAT_EQ(run.angles[2], 0);
    for (const std::uint8_t flags : run.flags)
        EXPECT_FALSE(flags & Glyph_run::unplaced);
}

// The engine's placements, in pixels with y up, turn a glyph by the
// negated angle of their direction; level ones add no angles.
TEST(Label_layout, glyphs_turn_to_their_placements_direction)
{
    const auto font = fixed_font();
    const double h = std::sqrt(0.5);
    const auto turned = Label_layout::create(
        Text_layout::simple_instance(), { { 0, 0, h, h }, { 10, 0, 0, -1 }, { 20, 0, -1, 0 } });
    const Glyph_runs runs = turned->layout(font, 0, "abc", 0, 0, 4, 0);
    ASSERT_EQ(runs.runs.size(), 1u);
    const std::vector<float>& angles = runs.runs[0].angles;
    ASSERT_EQ(angles.size(), 3u);
    EXPECT_FLOAT_EQ(angles[0], -45);
    EXPECT_FLOAT_EQ(angles[1], 90);
    EXPECT_FLOAT_EQ(angles[2], -180);

    const auto level = turned->with_placements({ { 0, 0, 1, 0 }, { 10, 0, 1, 0 }, { 20, 0, 1, 0 } });
    EXPECT_TRUE(level->layout(font, 0, "abc", 0, 0, 4, 0).runs[0].angles.empty());
    EXPECT_EQ(level->glyph_metrics(), turned->glyph_metrics());
    EXPECT_TRUE(level->follows_line());
    EXPECT_FALSE(level->with_placements({})->follows_line());
}

// The extent of a label along a line: every placed glyph's cell (advance by
// ascent 10 and descent 4) turned about its pen point; "b" rises from
// (10, 0), its descent to the right of the line it stands on.
TEST(Label_layout, the_placed_extent_covers_each_glyphs_turned_cell)
{
    const auto font = fixed_font();
    const auto layout = Label_layout::create(Text_layout::simple_instance(), { { 0, 0, 1, 0 }, { 10, 0, 0, 1 } });
    const auto extent = layout->placed_extent(font, "ab", 0, 0);
    EXPECT_NEAR(extent.xmin, 0, 1e-12);
    EXPECT_NEAR(extent.xmax, 14, 1e-12);
    EXPECT_NEAR(extent.ymin, -4, 1e-12);
    EXPECT_NEAR(extent.ymax, 10, 1e-12);
    // One placement: "b" has no place and no part of the extent.
    const auto first_only = layout->with_placements({ { 0, 0, 1, 0 } })->placed_extent(font, "ab", 0, 0);
    EXPECT_NEAR(first_only.xmax, 10, 1e-12);
    EXPECT_TRUE(layout->with_placements({})->placed_extent(font, "ab", 0, 0).is_empty());
}

// Placements are the engine's graphemes: a character without advance has
// none and follows the glyph before it; glyphs past the last placement are
// flagged unplaced, whatever they are.
TEST(Label_layout, a_character_without_advance_follows_and_the_rest_waits_for_placements)
{
    const auto font = fixed_font();
    const auto layout = Label_layout::create(Text_layout::simple_instance(), { { 0, 0, 1, 0 }, { 30, 5, 1, 0 } });
    const Glyph_runs runs = layout->layout(font, 0, "a^bc^", 0, 0, 4, 0);
    ASSERT_EQ(runs.runs.size(), 1u);
    const Glyph_run& run = runs.runs[0];
    ASSERT_EQ(run.glyph_count(), 5u);
    const float expected[][2] = { { 0, 0 }, { 10, 0 }, { 30, 5 } };
    for (std::size_t i = 0; i < 3; ++i) {
        EXPECT_EQ(run.positions[2 * i], expected[i][0]) << i;
        EXPECT_EQ(run.positions[2 * i + 1], expected[i][1]) << i;
        EXPECT_FALSE(run.flags[i] & Glyph_run::unplaced) << i;
    }
    EXPECT_TRUE(run.flags[3] & Glyph_run::unplaced);
    EXPECT_TRUE(run.flags[4] & Glyph_run::unplaced);
}

// A combining accent that has no precomposed form with its letter shares
// the letter's cluster: it takes no placement of its own and sits the
// letter's advance further along the letter's direction, turned with it.
TEST(Label_layout, a_combining_accent_follows_its_letter_up_the_letters_direction)
{
    const auto font = Font_cache::get(Font_description::make("DejaVu Sans", 14, Font_description::anti_aliased));
    ASSERT_TRUE(font);
    const std::string text = "ax\u0301b";
    const auto layout
        = Label_layout::create(Text_layout::for_text(text), { { 0, 0, 1, 0 }, { 20, 10, 0, 1 }, { 40, 0, 1, 0 } });
    const Glyph_runs plain = Text_layout::for_text(text)->layout(font, 0, text, 0, 0, 4, 0);
    const Glyph_runs runs = layout->layout(font, 0, text, 0, 0, 4, 0);
    ASSERT_EQ(runs.runs.size(), 1u);
    ASSERT_EQ(plain.runs.size(), 1u);
    const Glyph_run& run = runs.runs[0];
    ASSERT_EQ(run.glyph_count(), 4u);
    const float x_advance = plain.runs[0].positions[4] - plain.runs[0].positions[2];
    EXPECT_GT(x_advance, 4);
    EXPECT_EQ(run.positions[2], 20);
    EXPECT_EQ(run.positions[3], 10);
    EXPECT_FLOAT_EQ(run.positions[4], 20);
    EXPECT_FLOAT_EQ(run.positions[5], 10 + x_advance);
    EXPECT_FLOAT_EQ(run.angles[2], -90);
    EXPECT_EQ(run.positions[6], 40);
    EXPECT_EQ(run.positions[7], 0);
    EXPECT_FLOAT_EQ(run.angles[3], 0);
}

} // namespace label_layout_test
