/*
 * Checks the choice between the simple and the complex layout, the cutting of text into lines, and
 * the boxes, runs and drawing of the simple layout. A font with round metrics lets the expected
 * numbers be worked out by hand: a letter is 10 wide, one line is 14 high and each further line
 * adds 16. Tests that pass a size of 3 get margins of 4 on each side, those that pass 0 get none.
 * The tests share the font, the layout and the process-wide display resolution, so a test that
 * changes the resolution must put it back.
 */
#include "hal/device/display_dpi.h"
#include "hal/kit/Bitmap.h"
#include "labeling/text/Layout_engine_font.h"
#include "labeling/text/Simple_layout.h"
#include "labeling/text/Text_layout.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace text_layout_test {

using namespace Vexa_runtimecore;
using namespace Vexa_runtimecore::Map_renderer;

constexpr float font_ascent = 10;
// Negative, below the baseline, so one line is 10 - (-4) = 14 high. With n lines the box is (n -
// 1) * 16 + 14, plus the margins.
constexpr float font_descent = -4;
constexpr float line_height = 16;

// Every printable byte and the carriage return have a glyph (the byte
// itself) except '#'; letters advance 10, white space 4, CR 0.
class Fixed_font : public Layout_engine_font
{
public:
    Fixed_font()
        : Layout_engine_font(Font_description::make("fixed", 12, 0))
    {
        set_vertical_metrics(font_ascent, font_descent, line_height);
    }
    std::uint16_t char_to_glyph(std::uint32_t code) const override
    {
        // 0 means no glyph. The line feed and 0x7F fall under it as well as '#', while the tab is
        // mapped.
        return (code >= ' ' && code < 0x7F && code != '#') || code == '\t' || code == '\r' ? code : 0;
    }
    Glyph_metrics glyph_metrics(std::uint32_t glyph) const override
    {
        Glyph_metrics metrics;
        // Glyph 0 would get 10 here, like a letter. A layout that asked for the advance of an
        // unmapped byte would therefore come out too wide, which the test with '#' relies on.
        metrics.horizontal_advance = glyph == '\r' ? 0 : glyph == ' ' || glyph == '\t' ? 4 : 10;
        return metrics;
    }
    // No tables are needed: the one text laid out with this font by the complex layout is trimmed
    // away before anything is left to shape.
    std::vector<std::uint8_t> table_bytes(std::uint32_t) const override { return {}; }
};

// Built on the first call and then shared by the tests; it is const, so no test can change the
// metrics for another.
const std::shared_ptr<const Layout_engine_font>& font()
{
    static const std::shared_ptr<const Layout_engine_font> instance = std::make_shared<Fixed_font>();
    return instance;
}

const Text_layout& simple()
{
    return *Text_layout::simple_instance();
}

// 3 points at the default 96 dpi over 72 points per inch.
constexpr float size = 3;
// In pixels, 3 * 96 / 72. It counts on both sides, so it adds 8 to a width or a height.
constexpr float m = 4;

TEST(Text_layout, margin_is_points_at_the_display_resolution)
{
    EXPECT_FLOAT_EQ(Text_layout::margin(size), m);
    // 3 points are now 3 * 144 / 72 = 6 pixels.
    HAL::set_display_dpi(144, 72);
    EXPECT_FLOAT_EQ(Text_layout::margin(size), 6);
    // Zeros bring back the default resolution. Without this call, later tests in the same process
    // would get margins other than m.
    HAL::set_display_dpi(0, 0);
    EXPECT_FLOAT_EQ(Text_layout::margin(size), m);
}

TEST(Text_layout, any_byte_from_0x80_before_the_first_zero_selects_the_complex_layout)
{
    const struct
    {
        // A std::string rather than a pointer, so that a case can hold a zero byte: the last one
        // is built with an explicit length of 4, and its bytes after the zero must not count.
        std::string text;
        bool complex;
    } cases[] = {
        { "", false },
        { "plain 7-bit text\x7F", false },
        { "caf\xC3\xA9", true },
        { "\x80", true },
        { std::string("a\0\xC3\xA9", 4), false },
    };
    for (const auto& c : cases)
        EXPECT_EQ(
            Text_layout::for_text(c.text), c.complex ? Text_layout::complex_instance() : Text_layout::simple_instance())
            << c.text;
    // Callers may compare instances by pointer, as the loop above does, because repeated calls
    // give the same one.
    EXPECT_EQ(Text_layout::simple_instance(), Text_layout::simple_instance());
}

TEST(Text_layout, lines_are_cut_at_line_feeds_and_trimmed)
{
    using Lines = std::vector<std::string_view>;
    const struct
    {
        const char* text;
        // A set of bits: 1 and 2 drop empty lines at the two ends of the text, 4 trims white space
        // at line starts and 8 at line ends, so 12 trims both sides of a line. With 0, a line feed
        // at the end still opens a last, empty line.
        int trim;
        Lines lines;
    } cases[] = {
        { "", 0, { "" } },
        { "A\n", 0, { "A", "" } },
        { "A\n", Text_layout::trailing_lines, { "A" } },
        { "\n\nA", 0, { "", "", "A" } },
        { "\n\nA", Text_layout::leading_lines, { "A" } },
        { "  A  ", 12, { "A" } },
        { "  A  ", Text_layout::line_starts, { "A  " } },
        { "  A  ", Text_layout::line_ends, { "  A" } },
        { "A\r\nB", 0, { "A\r", "B" } },
        { "A\r\nB", Text_layout::line_ends, { "A", "B" } },
        // Only white space, trimmed and at an end: gone.
        { " \t\nA\n  ", 1 | 2 | 4 | 8, { "A" } },
        { "\n\n", 1 | 2, {} },
    };
    for (const auto& c : cases)
        EXPECT_EQ(Text_layout::lines(c.text, c.trim), c.lines) << c.text << " / " << c.trim;
}

TEST(Simple_layout, empty_text_is_one_empty_line)
{
    const Geometry::Envelope_2D box = simple().measure(font(), size, "", 0, 3, 0);
    EXPECT_EQ(box.xmin, 0);
    EXPECT_EQ(box.xmax, 0); // no glyph: no margins either
    // 14 for the line and 4 above and below: 22. The margins are left out across but not in
    // height.
    EXPECT_FLOAT_EQ(box.get_height(), font_ascent - font_descent + 2 * m);

    const auto result = simple().layout(font(), size, "", 0, 3, 2, 0);
    ASSERT_EQ(result.runs.size(), 1u);
    EXPECT_EQ(result.runs[0].glyph_count(), 0u);
    // The closing pair is there even without glyphs: n glyphs have 2 * (n + 1) numbers.
    EXPECT_EQ(result.runs[0].positions, (std::vector<float> { 0, 0 }));
    // Differs from measure above, which gives this text no width: the layout counts both margins,
    // 0 + 8.
    EXPECT_FLOAT_EQ(result.width, 2 * m);
}

TEST(Simple_layout, lines_stack_from_the_first_baseline)
{
    const auto result = simple().layout(font(), size, "AB\nC", 0, 3, 2, 0);
    ASSERT_EQ(result.runs.size(), 2u);
    EXPECT_EQ(result.runs[0].line_index, 0);
    EXPECT_EQ(result.runs[1].line_index, 1);
    // The first line starts at the margin, later ones at x 0.
    EXPECT_FLOAT_EQ(result.runs[0].origin_x, m);
    EXPECT_FLOAT_EQ(result.runs[0].origin_y, font_ascent + m);
    EXPECT_FLOAT_EQ(result.runs[1].origin_x, 0);
    // 10 + 4 puts the first baseline at 14, one line height more puts the second at 30.
    EXPECT_FLOAT_EQ(result.runs[1].origin_y, font_ascent + m + line_height);
    EXPECT_EQ(result.runs[0].glyph_ids, (std::vector<std::uint32_t> { 'A', 'B' }));
    // One x, y pair for each glyph, then the closing pair. The simple layout leaves that pair at
    // zero instead of storing the advance of the line, 20, so the width has to be taken from the
    // result.
    EXPECT_EQ(result.runs[0].positions, (std::vector<float> { 0, 0, 10, 0, 0, 0 }));
    EXPECT_FALSE(result.runs[0].right_to_left);
    // The widest line counts: "AB" is 20, with margins 28.
    EXPECT_FLOAT_EQ(result.width, 20 + 2 * m);
    // 16 + 14 + 8 = 38.
    EXPECT_FLOAT_EQ(result.height, line_height + font_ascent - font_descent + 2 * m);
    // Level 0 has the box only, the same as measuring.
    const auto sizes = simple().layout(font(), size, "AB\nC", 0, 3, 0, 0);
    EXPECT_TRUE(sizes.runs.empty());
    EXPECT_FLOAT_EQ(sizes.width, result.width);
    EXPECT_FLOAT_EQ(sizes.height, result.height);
}

TEST(Text_layout, trimming_every_line_away_leaves_a_box_of_no_lines)
{
    // (0 - 1) line heights: the count is not taken as unsigned.
    for (const Text_layout* layout : { &simple(), Text_layout::complex_instance().get() }) {
        // The trim bits add up to 15: the blank in the middle line goes first, then the three
        // empty lines go from the ends.
        const auto result = layout->layout(font(), 0, "\n \n", 0, 3, 2, 1 | 2 | 12);
        EXPECT_TRUE(result.runs.empty());
        // 14 - 16 = -2, so callers can meet a negative height when no line is left.
        EXPECT_FLOAT_EQ(result.height, font_ascent - font_descent - line_height);
    }
}

TEST(Simple_layout, arrays_follow_the_detail_level)
{
    for (int level = 1; level <= 4; ++level) {
        const auto result = simple().layout(font(), 0, "A B", 0, 3, level, 0);
        ASSERT_EQ(result.runs.size(), 1u);
        const auto& run = result.runs[0];
        EXPECT_EQ(run.detail_level, level);
        EXPECT_EQ(run.glyph_ids.size(), 3u);
        // Three glyphs and the closing pair make 4 * 2 = 8 numbers.
        EXPECT_EQ(run.positions.size(), level >= 2 ? 8u : 0u);
        // The parentheses matter: this is a vector of 3 zeros or an empty one, not a list of two
        // values.
        EXPECT_EQ(run.auxiliary, std::vector<std::int32_t>(level >= 3 ? 3 : 0, 0));
        EXPECT_EQ(run.flags.size(), level >= 4 ? 3u : 0u);
    }
    // Bit 0 on every glyph, bit 1 on spaces and tabs.
    const auto flagged = simple().layout(font(), 0, "A B\tC", 0, 3, 4, 0);
    EXPECT_EQ(flagged.runs[0].flags, (std::vector<std::uint8_t> { 1, 3, 1, 3, 1 }));
}

TEST(Simple_layout, unmapped_bytes_take_no_glyph_and_no_advance)
{
    const auto result = simple().layout(font(), size, "A#A#", 0, 3, 4, 0);
    const auto& run = result.runs[0];
    EXPECT_EQ(run.glyph_ids, (std::vector<std::uint32_t> { 'A', 'A' }));
    // The closing pair stays (0, 0).
    EXPECT_EQ(run.positions, (std::vector<float> { 0, 0, 10, 0, 0, 0 }));
    EXPECT_EQ(run.auxiliary.size(), 2u);
    EXPECT_EQ(run.flags.size(), 2u);
    // Two letters give 20. Had '#' taken the font's advance for glyph 0, the text would be 40 wide
    // before margins.
    EXPECT_FLOAT_EQ(result.width, 20 + 2 * m);
    EXPECT_FLOAT_EQ(static_cast<float>(simple().measure(font(), size, "A#A#", 0, 3, 0).get_width()), 20 + 2 * m);
}

TEST(Simple_layout, carriage_return_stays_unless_line_ends_are_trimmed)
{
    // The line is cut at the line feed alone, so the carriage return before it stays in the first
    // line as a glyph of no width.
    EXPECT_EQ(
        simple().layout(font(), 0, "A\r\nB", 0, 3, 1, 0).runs[0].glyph_ids, (std::vector<std::uint32_t> { 'A', '\r' }));
    EXPECT_EQ(
        simple().layout(font(), 0, "A\r\nB", 0, 3, 1, 12).runs[0].glyph_ids, (std::vector<std::uint32_t> { 'A' }));
    // Trailing spaces kept by trim 4 count in the width.
    EXPECT_FLOAT_EQ(simple().layout(font(), size, "  A  ", 0, 3, 2, 4).width, 10 + 8 + 2 * m);
    // Without the spaces the width is 10 + 8 = 18; keeping the two trailing ones, at 4 each, makes
    // it 26.
    EXPECT_FLOAT_EQ(simple().layout(font(), size, "  A  ", 0, 3, 2, 12).width, 10 + 2 * m);
}

TEST(Simple_layout, centre_and_right_move_short_lines_justify_does_not)
{
    const struct
    {
        int alignment;
        // The second line is 10 narrower than the first: half of that is 5 for the centre, all of
        // it 10 for the right. Size 0 keeps margins out of these numbers.
        float shift;
    } cases[] = { { 0, 0 }, { 1, 5 }, { 2, 10 }, { 3, 0 } };
    for (const auto& c : cases) {
        const auto result = simple().layout(font(), 0, "AA\nA", c.alignment, 3, 2, 0);
        EXPECT_FLOAT_EQ(result.runs[0].origin_x, 0) << c.alignment;
        EXPECT_FLOAT_EQ(result.runs[1].origin_x, c.shift) << c.alignment;
        // One line is never moved.
        EXPECT_FLOAT_EQ(simple().layout(font(), size, "A", c.alignment, 3, 2, 0).runs[0].origin_x, m);
    }
}

TEST(Text_layout, measure_is_shifted_for_the_alignments)
{
    const double w = 20 + 2 * m;
    const double h = font_ascent - font_descent + 2 * m;
    const struct
    {
        int horizontal;
        int vertical;
        double xmin;
        double ymin;
    } cases[] = { { 0, 0, 0, 0 }, { 1, 1, -w / 2, -h / 2 }, { 2, 2, -w, -h }, { 3, 3, 0, 0 } };
    // Naming Text_layout:: in the second call turns off virtual dispatch, so the base version runs
    // on the same object. With w = 28 and h = 22, alignment 1 puts the corner at (-14, -11) and 2
    // at (-28, -22).
    for (const auto& c : cases) {
        // The simple measure and the base one (through level 0) agree.
        const Geometry::Envelope_2D boxes[] = {
            simple().measure(font(), size, "AB", c.horizontal, c.vertical, 0),
            simple().Text_layout::measure(font(), size, "AB", c.horizontal, c.vertical, 0),
        };
        for (const Geometry::Envelope_2D& box : boxes) {
            EXPECT_DOUBLE_EQ(box.xmin, c.xmin);
            EXPECT_DOUBLE_EQ(box.ymin, c.ymin);
            EXPECT_DOUBLE_EQ(box.xmax, c.xmin + w);
            EXPECT_DOUBLE_EQ(box.ymax, c.ymin + h);
        }
    }
}

// No clock is read: work that grew with the square of the length would show as a test that hardly
// ends.
TEST(Text_layout, long_texts_finish_in_bounded_time)
{
    const std::string line(1000000, 'A');
    EXPECT_DOUBLE_EQ(simple().measure(font(), 0, line, 0, 3, 0).get_width(), 1e7);
    const std::string feeds(100000, '\n');
    const auto result = simple().layout(font(), 0, feeds, 0, 3, 2, 0);
    // 100000 line feeds separate 100001 lines, and each empty line still has its run.
    EXPECT_EQ(result.runs.size(), 100001u);
    EXPECT_FLOAT_EQ(result.height, 100000 * line_height + font_ascent - font_descent);
}

TEST(Glyph_runs, draw_fills_the_background_and_refuses_sizes_beyond_the_kit)
{
    Cim_rasterizer::Text_style properties;
    properties.reserved = 0xFF0000FFu; // opaque red
    const auto result = simple().layout(font(), 0, "A", 0, 3, 2, 0);
    const auto bitmap = result.draw(2, 3, properties);
    ASSERT_TRUE(bitmap->has_pixels());
    // The arguments widen the box on both sides: 10 + 2 * 2 = 14, and below 14 + 2 * 3 = 20.
    EXPECT_EQ(bitmap->width(), 14);
    EXPECT_EQ(bitmap->height(), 20);
    // The corner lies in the added border, outside the letter's box, so it shows the background
    // alone.
    EXPECT_EQ(bitmap->pixel(0, 0), 0xFF0000FFu);

    // The capture spans both refused calls and must be ended by GetCapturedStderr before another
    // can start.
    testing::internal::CaptureStderr();
    const auto refused = result.draw(1e9f, 1e9f, properties);
    const auto negative = result.draw(-100, 0, properties);
    const std::string said = testing::internal::GetCapturedStderr();
    // A refusal is an object without pixels, not a null pointer, so callers have to ask
    // has_pixels.
    EXPECT_FALSE(refused->has_pixels());
    EXPECT_FALSE(negative->has_pixels());
    EXPECT_NE(said.find("Text_layout::Glyph_runs::draw FAILED, SkBitmap is NULL or empty\n"), std::string::npos);
}

} // namespace text_layout_test
