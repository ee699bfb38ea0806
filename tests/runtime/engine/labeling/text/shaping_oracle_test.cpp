/*
 * Compares the complex layout, run by run, with what the hb-shape command gives for the same face
 * and characters. For each corpus text, visual_runs cuts the line by script and direction,
 * hb_shape shapes each piece in a process of its own, and the test holds glyphs, clusters and
 * positions of the two sides against each other. hb-shape reports font units with y upwards and
 * the layout pixels with y downwards, so values are scaled and flipped first. A pen carried along
 * the line checks where runs start and how wide the line is. The hb-shape command and the corpus
 * fonts must be installed.
 */
#include "command_output.h"

#include "labeling/text/Bidi_runs.h"
#include "labeling/text/Complex_layout.h"
#include "labeling/text/Font_cache.h"
#include "labeling/text/Run_shaper.h"
#include "labeling/text/ScriptRun.h"
#include "labeling/text/Skia_font.h"
#include "labeling/text/utf16_line.h"

#include <gtest/gtest.h>
#include <unicode/ubidi.h>
#include <unicode/unistr.h>
#include <unicode/uscript.h>

#include <cmath>
#include <cstdio>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

namespace shaping_oracle_test {

using namespace Vexa_runtimecore::Map_renderer;
using namespace labeling_text_support;

// Single-line texts per face: accented Latin, Greek and Cyrillic in DejaVu
// Sans, pointed Hebrew, Arabic, Thai and Devanagari in Noto faces.
const struct
{
    // Used twice: to find the file hb-shape reads and to get the font the layout uses. Both must
    // come to the same face, or the glyph ids cannot be compared.
    const char* family;
    std::vector<const char*> texts;
} corpus[] = {
    { "DejaVu Sans",
        {
            "Café crème brûlée",
            "naïve façade",
            "Ångström Øresund",
            "Straße über Wien",
            "Łódź żółw",
            "Αθήνα και Πειραιάς",
            "καλημέρα κόσμε",
            "Москва и Киев",
            "привет, мир!",
            "AV To Wa ý q́",
            "Ελληνικά ἀρχαῖα",
            "Український алфавіт",
            "ŒUVRE Ærø ĳssel",
        } },
    { "Noto Sans Hebrew",
        {
            "שָׁלוֹם",
            "בְּרֵאשִׁית בָּרָא",
            "ירושלים הבירה",
            "תּוֹרָה",
            "עִבְרִית קַלָּה",
        } },
    { "Noto Naskh Arabic",
        {
            "العربية",
            "بسم الله الرحمن",
            "مرحبا بالعالم",
            "قَلَمٌ",
            "لا لأ لإ",
            "كتاب جديد",
        } },
    { "Noto Sans Thai",
        {
            "สวัสดี",
            "กรุงเทพฯ",
            "ปู่ น้ำใจ",
            "ภาษาไทย",
            "ที่นี่ผู้ใหญ่",
        } },
    { "Noto Sans Devanagari",
        {
            "हिंदी",
            "नमस्ते",
            "क्षत्रिय",
            "देवनागरी लिपि",
            "श्री राम",
        } },
};

// dx and dy shift the glyph without moving the pen, ax is what the pen gains after it. All three
// are in font units, since no font size is passed to hb-shape.
struct Oracle_glyph
{
    std::uint32_t glyph = 0;
    std::uint32_t cluster = 0;
    double dx = 0;
    double dy = 0;
    double ax = 0;
};

// hb-shape's JSON for the text: [{"g":…,"cl":…,"dx":…,"dy":…,"ax":…,"ay":…},…]
std::vector<Oracle_glyph> hb_shape(
    const std::string& font_file, const std::string& text, bool right_to_left, const std::string& script)
{
    // From a file: hb-shape reads command-line text in the locale's
    // encoding, which under a C locale is not UTF-8.
    const std::string path = testing::TempDir() + "shaped_run.txt";
    // The temporary stream is destroyed at the end of this statement, which flushes and closes the
    // file before the command reads it. A named stream could still hold the text in its buffer.
    // The next call overwrites the same file.
    std::ofstream(path, std::ios::binary) << text;
    const std::string json = command_output(
        "hb-shape --no-glyph-names --output-format=json --direction=" + std::string(right_to_left ? "rtl" : "ltr")
        + " --script=" + script + " --text-file=" + shell_quoted(path) + " " + shell_quoted(font_file));
    std::vector<Oracle_glyph> glyphs;
    for (std::size_t at = json.find("{\"g\":"); at != std::string::npos; at = json.find("{\"g\":", at + 1)) {
        Oracle_glyph one;
        double ay = 0;
        // All six fields must match in this order; ay is read to complete the count but not kept.
        // One object that does not match drops the whole list, so a changed output format shows as
        // an empty result, which the caller asserts against, and not as a shortened run.
        if (std::sscanf(json.c_str() + at, "{\"g\":%u,\"cl\":%u,\"dx\":%lf,\"dy\":%lf,\"ax\":%lf,\"ay\":%lf}",
                &one.glyph, &one.cluster, &one.dx, &one.dy, &one.ax, &ay)
            != 6)
            return {};
        glyphs.push_back(one);
    }
    return glyphs;
}

std::string utf8(const char16_t* characters, std::int32_t count)
{
    std::string out;
    // The false says that the characters are not zero-terminated. This constructor refers to them
    // without copying, so they must live until the statement ends.
    icu::UnicodeString(false, characters, count).toUTF8String(out);
    return out;
}

// One visual run of a line as the layout must have cut it.
struct Expected_run
{
    // In logical order for right-to-left runs too; the direction is passed on separately to
    // hb-shape and Run_shaper.
    std::u16string characters;
    std::int32_t script = 0;
    bool right_to_left = false;
};

// Cuts by script first and resolves directions inside each script piece, so a piece is a paragraph
// of its own, untouched by its neighbours. The pieces stay in logical order; visual order holds
// within a piece.
std::vector<Expected_run> visual_runs(const std::string& text)
{
    const std::u16string line = utf16_line(text);
    UErrorCode status = U_ZERO_ERROR;
    const std::unique_ptr<UBiDi, void (*)(UBiDi*)> bidi(ubidi_openSized(0, 0, &status), ubidi_close);
    std::vector<Expected_run> runs;
    ScriptRun scripts(line.data(), 0, static_cast<std::int32_t>(line.size()));
    while (scripts.next()) {
        const std::u16string piece = line.substr(static_cast<std::size_t>(scripts.getScriptStart()),
            static_cast<std::size_t>(scripts.getScriptEnd() - scripts.getScriptStart()));
        Bidi_runs visual(bidi.get());
        EXPECT_TRUE(visual.compute(piece.data(), static_cast<std::int32_t>(piece.size())));
        // logical_start counts from the start of the piece, not of the line.
        for (const Visual_run& run : visual.runs())
            runs.push_back(
                { piece.substr(static_cast<std::size_t>(run.logical_start), static_cast<std::size_t>(run.length)),
                    scripts.getScriptCode(), run.direction > 0 });
    }
    return runs;
}

TEST(Complex_layout, runs_agree_with_hb_shape_in_glyphs_clusters_and_positions)
{
    constexpr float size = 20;
    int runs = 0;
    int agreeing = 0;
    std::vector<std::string> differing;
    for (const auto& face : corpus) {
        const std::string font_file = matched_font_file(face.family);
        const auto font = Font_cache::get(Font_description::make(face.family, size, Font_description::anti_aliased));
        // Turns hb-shape's units into pixels: with 1000 units per em the factor is 20 / 1000 =
        // 0.02, so an advance of 500 units is 10 pixels.
        const double pixels_per_unit = size / static_cast<double>(font->getUnitsPerEM());
        for (const char* text : face.texts) {
            // Size 0 gives no margins, so the pen starts at 0 and the width is the plain sum of
            // the runs. The font has its own size from the description.
            const auto result = Text_layout::complex_instance()->layout(font, 0, text, 0, 3, 4, 0);
            const std::vector<Expected_run> expected = visual_runs(text);
            // Fatal, because the loop below indexes result.runs by the expected runs.
            ASSERT_EQ(result.runs.size(), expected.size()) << text;
            float pen = 0;
            for (std::size_t k = 0; k < expected.size(); ++k) {
                const Expected_run& want = expected[k];
                const Glyph_run& run = result.runs[k];
                ++runs;
                EXPECT_EQ(run.right_to_left, want.right_to_left) << text;
                EXPECT_FLOAT_EQ(run.origin_x, pen) << text;
                const std::string piece
                    = utf8(want.characters.data(), static_cast<std::int32_t>(want.characters.size()));
                const std::vector<Oracle_glyph> oracle = hb_shape(
                    font_file, piece, want.right_to_left, uscript_getShortName(static_cast<UScriptCode>(want.script)));
                ASSERT_FALSE(oracle.empty()) << "hb-shape gave nothing for " << piece;
                // The clusters come from the shaper itself: the runs carry
                // only the flags made from them.
                Run_shaper shaper(*font, want.script);
                const unsigned count = shaper.shape(
                    want.characters.data(), static_cast<std::int32_t>(want.characters.size()), want.right_to_left);
                // The counts are compared first so that the loop stays inside all the arrays. The
                // corpus keeps to the basic plane, where an index in code points and one in UTF-16
                // units are the same number, so clusters compare directly.
                bool same = count == oracle.size() && run.glyph_ids.size() == oracle.size();
                for (std::size_t i = 0; same && i < oracle.size(); ++i)
                    same = run.glyph_ids[i] == oracle[i].glyph
                        && shaper.character_index(static_cast<unsigned>(i)) == oracle[i].cluster;
                if (!same) {
                    // pen is not advanced for a differing run, so origin and width failures later
                    // in the same text may merely follow from this one.
                    differing.push_back(face.family + std::string(": ") + piece);
                    continue;
                }
                ++agreeing;
                double x = 0;
                for (std::size_t i = 0; i < oracle.size(); ++i) {
                    // x is summed in font units and scaled at each comparison, so rounding does
                    // not build up along the run.
                    EXPECT_NEAR(run.positions[2 * i], (x + oracle[i].dx) * pixels_per_unit, 0.05) << piece << " #" << i;
                    EXPECT_NEAR(run.positions[2 * i + 1], -oracle[i].dy * pixels_per_unit, 0.05) << piece << " #" << i;
                    x += oracle[i].ax;
                }
                // The pair after the last glyph holds the run's whole advance, which gives the
                // start of the next run.
                EXPECT_NEAR(run.positions[2 * oracle.size()], x * pixels_per_unit, 0.05) << piece;
                pen += run.positions[2 * oracle.size()];
            }
            EXPECT_FLOAT_EQ(result.width, pen) << text;
        }
    }
    for (const std::string& piece : differing)
        ADD_FAILURE() << "shaped otherwise than hb-shape: " << piece;
    std::printf("%d of %d visual runs agree with hb-shape in glyphs and clusters\n", agreeing, runs);
    // Whole numbers avoid rounding: with 50 runs and one differing, 4900 is below 4950 and the
    // check fails.
    EXPECT_GE(agreeing * 100, runs * 99);
}

} // namespace shaping_oracle_test
