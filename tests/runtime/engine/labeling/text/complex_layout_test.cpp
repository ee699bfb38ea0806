/*
 * Checks how UTF-8 text becomes positioned glyph runs, from decoding a line to shaping, stacking
 * and aligning it. Most cases lay out a short text with the shared complex layout and compare
 * runs, origins and box with the font's own metrics. The last argument but one of layout is the
 * level of detail: 0 gives the box alone, 2 adds the runs, and 4 is used where flags are checked.
 * A font made for the purpose throws during look-up, and further cases cover concurrent use and
 * very long input.
 */
#include "common/errors/Common_exceptions.h"
#include "labeling/text/Complex_layout.h"
#include "labeling/text/Font_cache.h"
#include "labeling/text/Skia_font.h"
#include "labeling/text/utf16_line.h"

#include <gtest/gtest.h>

#include <string>
#include <thread>
#include <vector>

namespace complex_layout_test {

using namespace Vexa_runtimecore;
using namespace Vexa_runtimecore::Map_renderer;

std::shared_ptr<const Layout_engine_font> dejavu()
{
    return Font_cache::get(Font_description::make("DejaVu Sans", 20, Font_description::anti_aliased));
}

const Text_layout& complex()
{
    return *Text_layout::complex_instance();
}

TEST(utf16_line, a_line_ends_at_its_first_bad_sequence)
{
    // The decoded text stops before the first byte of the bad sequence, and valid characters after
    // it are not picked up again: the "cd" of the third case is lost. The last case holds the
    // highest code points of three and of four bytes, which must still pass.
    const struct
    {
        const char* line;
        std::u16string decoded;
    } cases[] = {
        { "caf\xC3\xA9", u"caf\u00E9" },
        { "\xF0\x9F\x98\x80!", u"\U0001F600!" },
        { "ab\xC3(cd", u"ab" }, // a missing continuation byte
        { "ab\xE2\x82", u"ab" }, // truncated
        { "a\x80z", u"a" }, // a stray continuation byte
        { "a\xC0\xAFz", u"a" }, // overlong '/'
        { "a\xE0\x80\xAFz", u"a" }, // overlong, three bytes
        { "a\xF0\x80\x80\xAFz", u"a" }, // overlong, four bytes
        { "a\xED\xA0\x80z", u"a" }, // a surrogate
        { "a\xF4\x90\x80\x80z", u"a" }, // above U+10FFFF
        { "a\xF5\x80\x80\x80z", u"a" },
        { "\xEF\xBF\xBF\xF4\x8F\xBF\xBF", u"\uFFFF\U0010FFFF" },
    };
    for (const auto& c : cases)
        EXPECT_EQ(utf16_line(c.line), c.decoded) << c.line;
}

TEST(Complex_layout, bad_utf8_cuts_its_line_only)
{
    // The literal is split after \x80 because c and d are hexadecimal digits and would be read as
    // part of the escape.
    const auto result = complex().layout(dejavu(), 0,
        "ab\xED\xA0\x80"
        "cd\nx\xC3\xA9",
        0, 3, 2, 0);
    ASSERT_EQ(result.runs.size(), 2u);
    // The glyphs are a and b; the "cd" behind the bad sequence is dropped, while the next line
    // keeps both of its characters.
    EXPECT_EQ(result.runs[0].glyph_count(), 2u);
    EXPECT_EQ(result.runs[1].line_index, 1);
    EXPECT_EQ(result.runs[1].glyph_count(), 2u);
}

TEST(Complex_layout, lines_stack_and_widths_include_margins)
{
    const auto font = dejavu();
    const float m = Text_layout::margin(3);
    const auto result = complex().layout(font, 3, "\xC3\xA9t\xC3\xA9\n\nx", 0, 3, 2, 0);
    // The empty line adds a line height but no run.
    ASSERT_EQ(result.runs.size(), 2u);
    EXPECT_EQ(result.runs[0].line_index, 0);
    EXPECT_EQ(result.runs[1].line_index, 2);
    // Runs start at x 0: the margin counts in the widths only.
    EXPECT_FLOAT_EQ(result.runs[0].origin_x, 0);
    EXPECT_FLOAT_EQ(result.runs[0].origin_y, font->ascent() + m);
    // The third line lies two line spacings below the first, since the empty line between them
    // counts.
    EXPECT_FLOAT_EQ(result.runs[1].origin_y, font->ascent() + m + 2 * font->line_spacing());
    const auto& first = result.runs[0];
    // Three glyphs and the closing pen position make four x, y pairs, so index 6 is the x of the
    // pen after the run.
    ASSERT_EQ(first.positions.size(), 8u);
    // The closing pair is the pen after the run.
    EXPECT_GT(first.positions[6], first.positions[4]);
    EXPECT_FLOAT_EQ(result.width, 2 * m + first.positions[6]);
    // Three lines are two spacings plus the ascent and descent of one line. The descent is stored
    // as a negative number, so subtracting it adds to the height.
    EXPECT_FLOAT_EQ(result.height, 2 * font->line_spacing() + font->ascent() - font->negative_descent() + 2 * m);

    // Level 0: the same box, no runs; measuring goes through it.
    const auto sizes = complex().layout(font, 3, "\xC3\xA9t\xC3\xA9\n\nx", 0, 3, 0, 0);
    EXPECT_TRUE(sizes.runs.empty());
    EXPECT_FLOAT_EQ(sizes.width, result.width);
    EXPECT_FLOAT_EQ(sizes.height, result.height);
    // With both alignments 2 the box ends at the origin, so its left edge is at minus the width.
    const Geometry::Envelope_2D box = complex().measure(font, 3, "\xC3\xA9t\xC3\xA9\n\nx", 2, 2, 0);
    EXPECT_DOUBLE_EQ(box.xmax, 0);
    EXPECT_DOUBLE_EQ(box.ymax, 0);
    EXPECT_NEAR(box.xmin, -result.width, 1e-4);
}

TEST(Complex_layout, centre_alignment_moves_the_shorter_line)
{
    const auto two = complex().layout(dejavu(), 0, "\xC3\xA9\xC3\xA9\n\xC3\xA9", 1, 3, 2, 0);
    ASSERT_EQ(two.runs.size(), 2u);
    // A run of one glyph has its closing x at index 2, which is the width of the line. Half of
    // what the wider line has over it is the shift.
    const float one_wide = two.runs[1].positions[2];
    EXPECT_FLOAT_EQ(two.runs[0].origin_x, 0);
    EXPECT_NEAR(two.runs[1].origin_x, (two.width - one_wide) / 2, 1e-4);
}

TEST(Complex_layout, mixed_scripts_keep_logical_order_and_rtl_pieces_are_shaped_right_to_left)
{
    // Latin, Hebrew, Latin: three script runs left to right.
    const auto mixed = complex().layout(dejavu(), 0, "abc \xD7\xA9\xD7\x9C\xD7\x95\xD7\x9D def", 0, 3, 2, 0);
    ASSERT_EQ(mixed.runs.size(), 3u);
    EXPECT_FALSE(mixed.runs[0].right_to_left);
    EXPECT_TRUE(mixed.runs[1].right_to_left);
    EXPECT_FALSE(mixed.runs[2].right_to_left);
    EXPECT_LT(mixed.runs[0].origin_x, mixed.runs[1].origin_x);
    EXPECT_LT(mixed.runs[1].origin_x, mixed.runs[2].origin_x);
    // Digits inside an Arabic run: its visual runs right to left, left to
    // right, right to left.
    const auto font = Font_cache::get(Font_description::make("Noto Naskh Arabic", 20, 0));
    const auto arabic = complex().layout(font, 0,
        "\xD9\x85\xD8\xB1\xD8\xAD\xD8\xA8\xD8\xA7 123 \xD8\xA8\xD8\xA7\xD9\x84\xD8\xB9\xD8\xA7\xD9\x84\xD9\x85", 0, 3,
        2, 0);
    ASSERT_EQ(arabic.runs.size(), 3u);
    EXPECT_TRUE(arabic.runs[0].right_to_left);
    EXPECT_FALSE(arabic.runs[1].right_to_left);
    EXPECT_TRUE(arabic.runs[2].right_to_left);
    EXPECT_EQ(arabic.runs[1].glyph_count(), 3u);
}

TEST(Complex_layout, level_4_flags_mark_cluster_starts_and_white_space)
{
    // q with a combining acute is one cluster of two glyphs; a no-break
    // space is not white space.
    const auto result = complex().layout(dejavu(), 0, "q\xCC\x81 x\xC2\xA0y", 0, 3, 4, 0);
    ASSERT_EQ(result.runs.size(), 1u);
    // Bit 1 marks the start of a cluster and bit 2 white space. The glyphs are q (1), the accent
    // that continues its cluster (0), the space (1 + 2 = 3), x, the no-break space and y (1 each).
    EXPECT_EQ(result.runs[0].flags, (std::vector<std::uint8_t> { 1, 0, 3, 1, 1, 1 }));
    EXPECT_EQ(result.runs[0].auxiliary, std::vector<std::int32_t>(6, 0));
}

// No tables; every code point has a glyph of its own except 'x', whose
// look-up fails.
class Failing_font : public Layout_engine_font
{
public:
    Failing_font()
        : Layout_engine_font(Font_description::make("failing", 20, 0))
    {
        // Ascent, descent and line spacing are set by hand, as this font has no tables to take
        // them from.
        set_vertical_metrics(16, -4, 24);
    }
    std::uint16_t char_to_glyph(std::uint32_t code_point) const override
    {
        if (code_point == 'x')
            throw Common::Internal_error_exception("no glyph table", Common::facility_map_rendering);
        return static_cast<std::uint16_t>(code_point);
    }
    Glyph_metrics glyph_metrics(std::uint32_t) const override
    {
        Glyph_metrics metrics;
        // Every glyph is 10 wide, so the three glyphs of the plain text below measure 30.
        metrics.horizontal_advance = 10;
        return metrics;
    }
    std::vector<std::uint8_t> table_bytes(std::uint32_t) const override { return {}; }
};

TEST(Complex_layout, a_failing_font_look_up_is_thrown_after_shaping_not_through_it)
{
    const auto font = std::make_shared<Failing_font>();
    // Without tables the shaper takes the font's glyphs and advances as they are.
    const auto plain = complex().layout(font, 0, "\xC3\xA9t\xC3\xA9", 0, 3, 2, 0);
    ASSERT_EQ(plain.runs.size(), 1u);
    // The font returns the code point as the glyph, so the ids are the characters themselves.
    EXPECT_EQ(plain.runs[0].glyph_ids, (std::vector<std::uint32_t> { 0xE9, 't', 0xE9 }));
    EXPECT_FLOAT_EQ(plain.width, 30);
    // The 'x' makes char_to_glyph throw while the text is being shaped. The caller must still
    // receive that same exception type from layout.
    EXPECT_THROW(complex().layout(font, 0, "\xC3\xA9 x", 0, 3, 2, 0), Common::Internal_error_exception);
    // The shaper keeps no failure for the next text.
    EXPECT_EQ(complex().layout(font, 0, "\xC3\xA9 y", 0, 3, 2, 0).runs.size(), 1u);
}

TEST(Complex_layout, threads_lay_out_at_once_alike)
{
    const auto font = Font_cache::get(Font_description::make("Noto Naskh Arabic", 18, 16));
    const std::string text = "\xD9\x85\xD8\xB1\xD8\xAD\xD8\xA8\xD8\xA7 12 abc\n\xD8\xA8\xD8\xA7\xD9\x84";
    const auto alone = complex().layout(font, 0, text, 1, 3, 4, 0);
    // The results are sized before the threads start, so each thread keeps a valid reference to a
    // slot of its own and no lock is needed.
    std::vector<Text_layout::Glyph_runs> results(4);
    std::vector<std::thread> threads;
    for (auto& result : results)
        threads.emplace_back([&] {
            // Repeating the layout makes the threads overlap; the last result of each is the one
            // compared with the single-threaded layout.
            for (int i = 0; i < 50; ++i)
                result = complex().layout(font, 0, text, 1, 3, 4, 0);
        });
    for (auto& thread : threads)
        thread.join();
    for (const auto& result : results) {
        ASSERT_EQ(result.runs.size(), alone.runs.size());
        for (std::size_t i = 0; i < alone.runs.size(); ++i) {
            EXPECT_EQ(result.runs[i].glyph_ids, alone.runs[i].glyph_ids);
            EXPECT_EQ(result.runs[i].positions, alone.runs[i].positions);
            EXPECT_EQ(result.runs[i].flags, alone.runs[i].flags);
        }
    }
}

// No time is measured: work that grew with the square of the length would show as a test that
// hardly ends.
TEST(Complex_layout, long_texts_finish_in_bounded_time)
{
    std::string line;
    for (int i = 0; i < 500000; ++i)
        line += "\xC3\xA9"; // 10^6 bytes on one line
    const auto wide = complex().layout(dejavu(), 0, line, 0, 3, 0, 0);
    EXPECT_TRUE(wide.runs.empty());
    // Half a million letters wider than 10^6 pixels means more than 2 pixels for each.
    EXPECT_GT(wide.width, 1e6f);
    const std::string feeds = "\xC3\xA9" + std::string(100000, '\n');
    const auto tall = complex().layout(dejavu(), 0, feeds, 0, 3, 2, 0);
    // 100000 line feeds make 100001 lines, but only the first has text and so a run. The height
    // passes 100000 spacings by the ascent and descent of one line.
    EXPECT_EQ(tall.runs.size(), 1u);
    EXPECT_GT(tall.height, 100000 * dejavu()->line_spacing());
}

} // namespace complex_layout_test
