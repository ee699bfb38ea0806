#include "labeling/text/Bidi_runs.h"
#include "labeling/text/ScriptRun.h"
#include "labeling/text/clusters.h"
#include "labeling/text/line_widths.h"

#include <gtest/gtest.h>

#include <unicode/ubidi.h>
#include <unicode/uchar.h>
#include <unicode/uscript.h>
#include <unicode/utf16.h>

#include <algorithm>
#include <iterator>
#include <memory>
#include <random>
#include <string>
#include <vector>

namespace text_runs_test {

using namespace Vexa_runtimecore::Map_renderer;

struct Bidi_closer
{
    void operator()(UBiDi* bidi) const { ubidi_close(bidi); }
};

std::vector<Visual_run> visual_runs(const std::u16string& text)
{
    UErrorCode error = U_ZERO_ERROR;
    std::unique_ptr<UBiDi, Bidi_closer> bidi(ubidi_openSized(0, 0, &error));
    Bidi_runs runs(bidi.get());
    EXPECT_TRUE(runs.compute(text.data(), static_cast<std::int32_t>(text.size())));
    return runs.runs();
}

TEST(Bidi_runs, one_run_for_text_of_one_direction_and_runs_in_visual_order_for_mixed_text)
{
    const std::u16string arabic = u"\u0645\u0631\u062D\u0628\u0627";
    EXPECT_EQ(visual_runs(arabic), (std::vector<Visual_run> { { 0, 5, 1 } }));
    EXPECT_EQ(visual_runs(u"Hamburg"), (std::vector<Visual_run> { { 0, 7, 0 } }));
    // Latin, a space, Hebrew: left to right paragraph, the Hebrew run after
    // the Latin one.
    EXPECT_EQ(visual_runs(u"abc \u05D0\u05D1\u05D2"), (std::vector<Visual_run> { { 0, 4, 0 }, { 4, 3, 1 } }));
    // Hebrew first: a right-to-left paragraph, the Latin word on the left.
    EXPECT_EQ(visual_runs(u"\u05D0\u05D1\u05D2 abc"), (std::vector<Visual_run> { { 4, 3, 0 }, { 0, 4, 1 } }));
}

// ICU's own runs of the text, as the bidirectional algorithm finds them.
std::vector<Visual_run> icu_runs(UBiDi* bidi, const std::u16string& text)
{
    UErrorCode error = U_ZERO_ERROR;
    ubidi_setPara(bidi, text.data(), static_cast<std::int32_t>(text.size()), UBIDI_DEFAULT_LTR, nullptr, &error);
    EXPECT_TRUE(U_SUCCESS(error));
    const UBiDiDirection direction = ubidi_getDirection(bidi);
    if (direction != UBIDI_MIXED)
        return { { 0, static_cast<std::int32_t>(text.size()), direction == UBIDI_RTL ? 1 : 0 } };
    std::vector<Visual_run> runs(static_cast<std::size_t>(ubidi_countRuns(bidi, &error)));
    for (std::size_t i = 0; i < runs.size(); ++i)
        runs[i].direction
            = ubidi_getVisualRun(bidi, static_cast<std::int32_t>(i), &runs[i].logical_start, &runs[i].length)
                == UBIDI_RTL
            ? 1
            : 0;
    return runs;
}

// Text below the first right-to-left unit is answered without ICU: no
// character there is of a class that could make a run right to left, and
// random text of those characters (marks, controls, separators and numbers
// included) gets ICU's runs.
TEST(Bidi_runs, text_below_the_first_right_to_left_unit_gets_icu_s_runs)
{
    for (UChar32 c = 0; c < Bidi_runs::first_right_to_left_unit; ++c)
        for (const UCharDirection d :
            { U_RIGHT_TO_LEFT, U_RIGHT_TO_LEFT_ARABIC, U_ARABIC_NUMBER, U_RIGHT_TO_LEFT_EMBEDDING,
                U_RIGHT_TO_LEFT_OVERRIDE, U_RIGHT_TO_LEFT_ISOLATE, U_LEFT_TO_RIGHT_EMBEDDING, U_LEFT_TO_RIGHT_OVERRIDE,
                U_LEFT_TO_RIGHT_ISOLATE, U_FIRST_STRONG_ISOLATE, U_POP_DIRECTIONAL_FORMAT, U_POP_DIRECTIONAL_ISOLATE })
            ASSERT_NE(u_charDirection(c), d) << std::hex << c;
    UErrorCode error = U_ZERO_ERROR;
    std::unique_ptr<UBiDi, Bidi_closer> bidi(ubidi_openSized(0, 0, &error));
    std::unique_ptr<UBiDi, Bidi_closer> oracle(ubidi_openSized(0, 0, &error));
    Bidi_runs runs(bidi.get());
    std::mt19937 random(1410);
    std::uniform_int_distribution<int> unit(0, Bidi_runs::first_right_to_left_unit - 1);
    std::uniform_int_distribution<int> length(0, 40);
    for (int round = 0; round < 3000; ++round) {
        std::u16string text(static_cast<std::size_t>(length(random)), u' ');
        for (char16_t& c : text)
            c = static_cast<char16_t>(unit(random));
        ASSERT_TRUE(runs.compute(text.data(), static_cast<std::int32_t>(text.size())));
        ASSERT_EQ(runs.runs(), icu_runs(oracle.get(), text)) << round;
    }
}

TEST(Bidi_runs, refused_text_gives_false_and_no_runs)
{
    UErrorCode error = U_ZERO_ERROR;
    std::unique_ptr<UBiDi, Bidi_closer> bidi(ubidi_openSized(0, 0, &error));
    Bidi_runs runs(bidi.get());
    ASSERT_TRUE(runs.compute(u"abc", 3));
    EXPECT_FALSE(runs.compute(u"abc", -5));
    EXPECT_TRUE(runs.runs().empty());
    EXPECT_FALSE(Bidi_runs(nullptr).compute(u"abc", 3));
}

struct Script_run
{
    std::int32_t start;
    std::int32_t end;
    std::int32_t script;
    friend bool operator==(const Script_run& a, const Script_run& b)
    {
        return a.start == b.start && a.end == b.end && a.script == b.script;
    }
};

std::vector<Script_run> script_runs(const std::u16string& text)
{
    std::vector<Script_run> runs;
    ScriptRun run(text.data(), 0, static_cast<std::int32_t>(text.size()));
    while (run.next())
        runs.push_back({ run.getScriptStart(), run.getScriptEnd(), run.getScriptCode() });
    return runs;
}

TEST(ScriptRun, paired_characters_take_the_script_of_their_opening_one)
{
    EXPECT_EQ(script_runs(u"ab(cd)ef"), (std::vector<Script_run> { { 0, 8, USCRIPT_LATIN } }));
    // Han, "(", Latin, ")": the parentheses go with the Han character.
    EXPECT_EQ(script_runs(u"\u4E2D(a)"),
        (std::vector<Script_run> { { 0, 2, USCRIPT_HAN }, { 2, 3, USCRIPT_LATIN }, { 3, 4, USCRIPT_HAN } }));
    EXPECT_EQ(script_runs(u"abc \u05D0\u05D1"),
        (std::vector<Script_run> { { 0, 4, USCRIPT_LATIN }, { 4, 6, USCRIPT_HEBREW } }));
    // A supplementary Han character after Latin: the run ends before its
    // high surrogate.
    EXPECT_EQ(
        script_runs(u"a\U00020000"), (std::vector<Script_run> { { 0, 1, USCRIPT_LATIN }, { 1, 3, USCRIPT_HAN } }));
    EXPECT_TRUE(script_runs(u"").empty());
    // A pair closed before the first strong character: the fix-up mark
    // stays at the empty stack.
    EXPECT_EQ(script_runs(u"()a(b)"), (std::vector<Script_run> { { 0, 6, USCRIPT_LATIN } }));
}

TEST(ScriptRun, lone_high_surrogate_at_the_end_ends_the_run_at_the_limit)
{
    // The surrogate alone is of no script: a run of its own, ending at the
    // limit.
    EXPECT_EQ(
        script_runs(u"ab\xD800"), (std::vector<Script_run> { { 0, 2, USCRIPT_LATIN }, { 2, 3, USCRIPT_UNKNOWN } }));
    // The limit inside the text: the low surrogate beyond it is not read.
    const std::u16string pair = u"a\U00020000";
    ScriptRun run(pair.data(), 0, 2);
    std::int32_t end = 0;
    while (run.next())
        end = run.getScriptEnd();
    EXPECT_EQ(end, 2);
}

TEST(ScriptRun, nesting_beyond_the_stack_drops_only_the_oldest_pairings)
{
    // 200 opening parentheses after a Han character, a Latin letter, then
    // 200 closing ones: the stack keeps the last 128 openings, whose closings
    // take the Han script; the 72 oldest closings find no opening left.
    std::u16string text = u"\u4E2D";
    text += std::u16string(200, u'(');
    text += u"a";
    text += std::u16string(200, u')');
    const auto runs = script_runs(text);
    ASSERT_EQ(runs.size(), 3u);
    EXPECT_EQ(runs[0], (Script_run { 0, 201, USCRIPT_HAN }));
    EXPECT_EQ(runs[1], (Script_run { 201, 202, USCRIPT_LATIN }));
    EXPECT_EQ(runs[2].start, 202);
    EXPECT_EQ(runs[2].script, USCRIPT_HAN);
    EXPECT_EQ(runs[2].end, static_cast<std::int32_t>(text.size()));
}

TEST(ScriptRun, pair_table_holds_the_34_characters_in_order)
{
    const std::uint32_t pairs[] = { 0x28, 0x29, 0x3C, 0x3E, 0x5B, 0x5D, 0x7B, 0x7D, 0xAB, 0xBB, 0x2018, 0x2019, 0x201C,
        0x201D, 0x2039, 0x203A, 0x3008, 0x3009, 0x300A, 0x300B, 0x300C, 0x300D, 0x300E, 0x300F, 0x3010, 0x3011, 0x3014,
        0x3015, 0x3016, 0x3017, 0x3018, 0x3019, 0x301A, 0x301B };
    for (std::int32_t i = 0; i < 34; ++i)
        EXPECT_EQ(ScriptRun::pair_index(pairs[i]), i) << std::hex << pairs[i];
    for (const std::uint32_t other : { 0x27u, 0x2Au, 0x201Au, 0x3012u, 0x301Cu, 0x1F600u })
        EXPECT_EQ(ScriptRun::pair_index(other), -1) << std::hex << other;
    // Every other code point of the planes the table spans is unpaired.
    for (std::uint32_t c = 0; c < 0x10000; ++c) {
        const auto* found = std::find(std::begin(pairs), std::end(pairs), c);
        ASSERT_EQ(ScriptRun::pair_index(c), found != std::end(pairs) ? found - std::begin(pairs) : -1) << std::hex << c;
    }
}

// Each character alone: its run has ICU's script of it (common for the
// inherited ones, which take the script of a run around them).
TEST(ScriptRun, a_character_alone_has_icu_s_script)
{
    for (UChar32 c = 0; c < 0x10000; ++c) {
        if (U16_IS_SURROGATE(c))
            continue;
        const std::u16string text(1, static_cast<char16_t>(c));
        UErrorCode error = U_ZERO_ERROR;
        const UScriptCode script = uscript_getScript(c, &error);
        const auto runs = script_runs(text);
        ASSERT_EQ(runs.size(), 1u);
        ASSERT_EQ(runs[0].script, script <= USCRIPT_INHERITED ? USCRIPT_COMMON : script) << std::hex << c;
    }
}

TEST(cluster_indices, marks_join_the_character_before_them)
{
    const struct
    {
        std::u16string text;
        std::vector<std::uint16_t> clusters;
    } cases[] = {
        { u"e\u0301", { 0, 0 } },
        { u"ab", { 0, 1 } },
        { u"\U0001F600\u0300", { 0, 0, 0 } },
        { u"\u05E9\u05C1\u05B8x", { 0, 0, 0, 1 } },
        { u"a\xD800", { 0, 1 } }, // a high surrogate last is one unit
        { u"\u0301a", { 0, 1 } }, // a mark first is a cluster of its own
        { u"", {} },
    };
    for (const auto& c : cases)
        EXPECT_EQ(cluster_indices(c.text.data(), c.text.data() + c.text.size()), c.clusters);
}

TEST(cluster_indices, combining_mark_ranges_are_exactly_the_table)
{
    const std::uint32_t ranges[][2] = { { 0x0300, 0x036F }, { 0x0483, 0x0489 }, { 0x0591, 0x05BD }, { 0x05BF, 0x05BF },
        { 0x05C1, 0x05C4 }, { 0x0610, 0x0615 }, { 0x064B, 0x0658 }, { 0x0670, 0x0670 }, { 0x06D6, 0x06DC },
        { 0x06DF, 0x06E4 }, { 0x06E7, 0x06E8 }, { 0x06EA, 0x06ED } };
    std::uint32_t marks = 0;
    for (std::uint32_t c = 0; c < 0x800; ++c)
        marks += is_combining_mark(c) ? 1 : 0;
    std::uint32_t expected = 0;
    for (const auto& range : ranges) {
        expected += range[1] - range[0] + 1;
        EXPECT_TRUE(is_combining_mark(range[0]) && is_combining_mark(range[1]));
    }
    EXPECT_EQ(marks, expected);
}

TEST(cluster_indices, reversed_or_overlong_ranges_give_nothing)
{
    const std::u16string text = u"abc";
    EXPECT_TRUE(cluster_indices(text.data() + 2, text.data()).empty());
    // 65 536 clusters would wrap the 16-bit numbers.
    const std::u16string longest(65535, u'x');
    const auto indices = cluster_indices(longest.data(), longest.data() + longest.size());
    ASSERT_EQ(indices.size(), 65535u);
    EXPECT_EQ(indices.back(), 65534);
    const std::u16string too_long(65536, u'x');
    EXPECT_TRUE(cluster_indices(too_long.data(), too_long.data() + too_long.size()).empty());
}

TEST(line_widths, each_line_sums_the_advances_of_its_glyphs)
{
    std::vector<Glyph_record> glyphs;
    for (const double advance : { 1.0, 2.0, 3.0, 4.0, 5.0 }) {
        Glyph_record record;
        record.advance = advance;
        glyphs.push_back(record);
    }
    EXPECT_EQ(line_widths(glyphs, { 2, 2, 5 }), (std::vector<double> { 3, 0, 12 }));
    EXPECT_EQ(line_widths(glyphs, {}), std::vector<double> {});
    // An end beyond the glyphs counts the glyphs there are.
    EXPECT_EQ(line_widths(glyphs, { 4, 9 }), (std::vector<double> { 10, 5 }));
}

} // namespace text_runs_test
