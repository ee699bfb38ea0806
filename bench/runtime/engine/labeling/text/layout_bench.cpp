// Text layouts beside the shaping and look-ups they are built on, on the
// same faces and text.
// - Paragraphs of 8 lines (TALLYFORM_LAYOUT_LINES sets another count) of
//   Latin, Arabic and Thai laid out by the complex layout at detail level 2
//   beside hb_shape of the same visual runs on the same face (aim at least
//   0.85 for Latin and Arabic, 0.7 for Thai: the layout adds line splitting,
//   script and bidirectional runs and the run records).
// - 10^5 short labels (TALLYFORM_LAYOUT_LABELS) through the simple layout
//   beside FT_Get_Char_Index and FT_Get_Advance per byte into arrays of the
//   same shape (aim at least 1: the font's caches are hash look-ups).
// - Font_cache::get hits from 4 threads (reported).

#include "support/Ratio_reporter.h"

#include "hal/kit/Typeface.h"
#include "labeling/text/Bidi_runs.h"
#include "labeling/text/Font_cache.h"
#include "labeling/text/ScriptRun.h"
#include "labeling/text/Skia_font.h"
#include "labeling/text/Text_layout.h"
#include "labeling/text/utf16_line.h"

#include <benchmark/benchmark.h>

#include <ft2build.h>
#include FT_FREETYPE_H
#include FT_ADVANCES_H
#include <hb.h>
#include <unicode/ubidi.h>
#include <unicode/uscript.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

namespace Text = Vexa_runtimecore::Map_renderer;

namespace {

// Pixel size shared by the engine's fonts, the HarfBuzz scale and FreeType's face size, so that
// both sides of each ratio work at one size. font_cache_hits alone asks for another.
constexpr float pixel_size = 16;

// Reads a positive count from the environment. Unset, non-numeric, zero and negative values give
// the fallback: "abc" becomes 0 in atoi and so the fallback, while "12x" is read as 12.
int size_from_environment(const char* name, int fallback)
{
    const char* text = std::getenv(name);
    const int size = text != nullptr ? std::atoi(text) : fallback;
    return size > 0 ? size : fallback;
}

// One stretch of text with a single script and direction, which is what one hb_shape call takes.
// It owns its characters, so it outlives the line and script run it was cut from.
struct Visual_piece
{
    std::u16string characters;
    hb_script_t script = HB_SCRIPT_COMMON;
    bool right_to_left = false;
};

// A paragraph's visual runs as the complex layout cuts them, line by line.
std::vector<Visual_piece> visual_pieces(const std::string& paragraph)
{
    std::vector<Visual_piece> pieces;
    UErrorCode status = U_ZERO_ERROR;
    // One UBiDi serves the whole paragraph. Opened with sizes 0, it allocates as the text needs
    // and keeps that memory for later runs.
    UBiDi* bidi = ubidi_openSized(0, 0, &status);
    for (const std::string_view line : Text::Text_layout::lines(paragraph, 0)) {
        const std::u16string units = Text::utf16_line(line);
        Text::ScriptRun scripts(units.data(), 0, static_cast<std::int32_t>(units.size()));
        // The script split comes first and the bidirectional split runs inside each script run, so
        // no piece mixes scripts. An empty line has no units and adds no pieces.
        while (!units.empty() && scripts.next()) {
            const std::u16string run = units.substr(static_cast<std::size_t>(scripts.getScriptStart()),
                static_cast<std::size_t>(scripts.getScriptEnd() - scripts.getScriptStart()));
            const char* name = uscript_getShortName(static_cast<UScriptCode>(scripts.getScriptCode()));
            // ICU's short script name is the four-letter ISO 15924 tag, such as "Arab", which
            // HarfBuzz parses; -1 says the string ends at its NUL.
            const hb_script_t script = hb_script_from_string(name, -1);
            // Built inside the loop, so it is gone before ubidi_close releases the handle it was
            // given.
            Text::Bidi_runs visual(bidi);
            visual.compute(run.data(), static_cast<std::int32_t>(run.size()));
            // Runs come in visual order, but logical_start and length index the logical text of
            // this script run, not of the line; hence the substr of run.
            for (const Text::Visual_run& piece : visual.runs())
                pieces.push_back(
                    { run.substr(static_cast<std::size_t>(piece.logical_start), static_cast<std::size_t>(piece.length)),
                        script, piece.direction > 0 });
        }
    }
    ubidi_close(bidi);
    return pieces;
}

// What a complex layout benchmark and its HarfBuzz peer share for one script. Both read the same
// instance, so their work differs in method and not in input.
struct Paragraph_case
{
    std::string text;
    std::shared_ptr<Text::Skia_font> font;
    std::vector<Visual_piece> pieces;
    // Made once from the font's own file and reused by each iteration of hb_shape_runs, so loading
    // the face is not timed.
    hb_font_t* hb = nullptr;
    // Glyphs in one layout of the paragraph, counted from the engine's result. Both sides report
    // their rate with this number.
    std::size_t glyphs = 0;
};

// Builds the shared input in dependent order: the text, the font, the pieces cut from the text, a
// HarfBuzz font on the file the engine picked, and last the glyph count.
Paragraph_case make_paragraph(const char* family, const std::string& line)
{
    Paragraph_case c;
    const int line_count = size_from_environment("TALLYFORM_LAYOUT_LINES", 8);
    // Newlines go between lines and not after the last, so a count of 2 gives "line\nline" and no
    // empty third line.
    for (int i = 0; i < line_count; ++i)
        c.text += line + (i + 1 < line_count ? "\n" : "");
    c.font = Text::Font_cache::get(Text::Font_description::make(family, pixel_size, 16));
    c.pieces = visual_pieces(c.text);
    // The path comes from the typeface the engine resolved, not from the family name, so both
    // sides read the same font file even if the family was substituted.
    hb_blob_t* blob = hb_blob_create_from_file(c.font->paint().typeface()->file().c_str());
    hb_face_t* face = hb_face_create(blob, 0);
    c.hb = hb_font_create(face);
    // HarfBuzz works in integers, so the scale is in 1/64 pixel: 16 * 64 = 1024 units to the em,
    // and an advance of 512 means 8 pixels.
    hb_font_set_scale(c.hb, static_cast<int>(pixel_size * 64), static_cast<int>(pixel_size * 64));
    // The font holds a reference to its face and the face to its blob, so dropping the local
    // references here leaves c.hb usable.
    hb_face_destroy(face);
    hb_blob_destroy(blob);
    // The arguments must stay equal to those in complex_layout, or the glyph count would describe
    // another layout than the timed one.
    for (const auto& run : Text::Text_layout::complex_instance()->layout(c.font, 0, c.text, 0, 3, 2, 0).runs)
        c.glyphs += run.glyph_count();
    return c;
}

const Paragraph_case& latin()
{
    // A function static, built on the first call. main makes that call before the benchmarks run,
    // so the set-up stays out of the timings. The accented letter adds a character outside ASCII.
    static const Paragraph_case c = make_paragraph("DejaVu Sans",
        "The river runs north of the old town, past the caf\xC3\xA9s, the harbour and the bridges of Hamburg.");
    return c;
}

const Paragraph_case& arabic()
{
    static const Paragraph_case c = make_paragraph("Noto Naskh Arabic",
        "\xD9\x8A\xD9\x85\xD8\xB1 \xD8\xA7\xD9\x84\xD9\x86\xD9\x87\xD8\xB1 \xD8\xB4\xD9\x85\xD8\xA7\xD9\x84 "
        "\xD8\xA7\xD9\x84\xD9\x85\xD8\xAF\xD9\x8A\xD9\x86\xD8\xA9 \xD8\xA7\xD9\x84\xD9\x82\xD8\xAF\xD9\x8A\xD9\x85"
        "\xD8\xA9 \xD9\x88\xD9\x8A\xD9\x84\xD8\xAA\xD9\x82\xD9\x8A \xD8\xA8\xD8\xA7\xD9\x84\xD8\xB7\xD8\xB1\xD9\x8A"
        "\xD9\x82 \xD8\xA7\xD9\x84\xD8\xAF\xD8\xA7\xD8\xA6\xD8\xB1\xD9\x8A.");
    return c;
}

const Paragraph_case& thai()
{
    static const Paragraph_case c = make_paragraph("Noto Sans Thai",
        "\xE0\xB9\x81\xE0\xB8\xA1\xE0\xB9\x88\xE0\xB8\x99\xE0\xB9\x89\xE0\xB8\xB3\xE0\xB9\x84\xE0\xB8\xAB\xE0\xB8\xA5"
        "\xE0\xB8\x9C\xE0\xB9\x88\xE0\xB8\xB2\xE0\xB8\x99\xE0\xB9\x80\xE0\xB8\xA1\xE0\xB8\xB7\xE0\xB8\xAD\xE0\xB8\x87"
        "\xE0\xB9\x80\xE0\xB8\x81\xE0\xB9\x88\xE0\xB8\xB2 \xE0\xB8\x97\xE0\xB8\xB5\xE0\xB9\x88\xE0\xB8\x99\xE0\xB8\xB5"
        "\xE0\xB9\x88\xE0\xB8\xA1\xE0\xB8\xB5\xE0\xB8\xAA\xE0\xB8\xB0\xE0\xB8\x9E\xE0\xB8\xB2\xE0\xB8\x99\xE0\xB8\xAB"
        "\xE0\xB8\xA5\xE0\xB8\xB2\xE0\xB8\xA2\xE0\xB9\x81\xE0\xB8\xAB\xE0\xB9\x88\xE0\xB8\x87");
    return c;
}

// Times the whole layout call, with its line splitting and run building, on a font fetched
// beforehand; the font look-up is not part of the measurement.
void complex_layout(benchmark::State& state, const Paragraph_case& c)
{
    for (auto _ : state) {
        const auto result = Text::Text_layout::complex_instance()->layout(c.font, 0, c.text, 0, 3, 2, 0);
        // Consuming the width keeps the compiler from dropping a layout whose result is otherwise
        // unused.
        benchmark::DoNotOptimize(result.width);
    }
    // kIsRate divides the total by the elapsed time: 800 glyphs over 1000 iterations in 0.5 s
    // would show as 1.6 million glyphs per second.
    state.counters["glyphs"] = benchmark::Counter(
        static_cast<double>(c.glyphs) * static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
}

// The peer: shapes the pieces cut beforehand, so splitting into lines, scripts and directions
// costs it nothing. That missing work is why the layout's aim lies below 1.
void hb_shape_runs(benchmark::State& state, const Paragraph_case& c)
{
    // One buffer for the whole run, so its allocations are reused and do not weigh on each piece.
    hb_buffer_t* buffer = hb_buffer_create();
    for (auto _ : state) {
        unsigned glyphs = 0;
        for (const Visual_piece& piece : c.pieces) {
            // After hb_shape the buffer holds glyphs and cannot take text until it is cleared.
            // Clearing also resets direction and script, which is why both are set again for each
            // piece.
            hb_buffer_clear_contents(buffer);
            // Offset 0 with the full length hands over the piece alone, with no surrounding text
            // as context. The cast is between two 16-bit unsigned types.
            hb_buffer_add_utf16(buffer, reinterpret_cast<const std::uint16_t*>(piece.characters.data()),
                static_cast<int>(piece.characters.size()), 0, static_cast<int>(piece.characters.size()));
            hb_buffer_set_direction(buffer, piece.right_to_left ? HB_DIRECTION_RTL : HB_DIRECTION_LTR);
            hb_buffer_set_script(buffer, piece.script);
            hb_shape(c.hb, buffer, nullptr, 0);
            // Read after shaping, the length counts glyphs, not characters; ligatures and marks
            // can make the two differ.
            glyphs += hb_buffer_get_length(buffer);
        }
        benchmark::DoNotOptimize(glyphs);
    }
    state.counters["glyphs"] = benchmark::Counter(
        static_cast<double>(c.glyphs) * static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
    hb_buffer_destroy(buffer);
}

void complex_layout_latin(benchmark::State& state)
{
    complex_layout(state, latin());
}
void hb_shape_latin(benchmark::State& state)
{
    hb_shape_runs(state, latin());
}
void complex_layout_arabic(benchmark::State& state)
{
    complex_layout(state, arabic());
}
void hb_shape_arabic(benchmark::State& state)
{
    hb_shape_runs(state, arabic());
}
void complex_layout_thai(benchmark::State& state)
{
    complex_layout(state, thai());
}
void hb_shape_thai(benchmark::State& state)
{
    hb_shape_runs(state, thai());
}

// Builds the label list once. Label 1000 takes street 1000 % 6 = 4 and number 1000 % 997 = 3,
// giving "Elm Ct 3".
const std::vector<std::string>& labels()
{
    static const std::vector<std::string> list = [] {
        const char* streets[] = { "Main St", "Oak Ave", "Harbour Rd", "N 12th St", "Elm Ct", "Route 66" };
        std::vector<std::string> made;
        const int label_count = size_from_environment("TALLYFORM_LAYOUT_LABELS", 100000);
        made.reserve(static_cast<std::size_t>(label_count));
        // 6 and 997 share no factor, so the pairs repeat after 6 * 997 = 5982 labels: the default
        // 100000 hold 5982 different texts.
        for (int i = 0; i < label_count; ++i)
            made.push_back(std::string(streets[i % 6]) + " " + std::to_string(i % 997));
        return made;
    }();
    return list;
}

// One font for the simple layout and, through its file path, for the FreeType peer. The static
// shared_ptr keeps it alive between benchmarks.
const std::shared_ptr<Text::Skia_font>& label_font()
{
    static const auto font = Text::Font_cache::get(Text::Font_description::make("DejaVu Sans", pixel_size, 16));
    return font;
}

// One iteration lays out the whole list, so the reported time is for the full label count and not
// for one label.
void simple_layout_labels(benchmark::State& state)
{
    const auto& layout = *Text::Text_layout::simple_instance();
    for (auto _ : state) {
        float width = 0;
        // Adding up the widths makes each layout's result count towards the value consumed below.
        for (const std::string& label : labels())
            width += layout.layout(label_font(), 0, label, 1, 1, 2, 0).width;
        benchmark::DoNotOptimize(width);
    }
}

// The same arrays filled from FreeType's own look-ups per byte.
void freetype_lookups_labels(benchmark::State& state)
{
    FT_Library library = nullptr;
    FT_Init_FreeType(&library);
    FT_Face face = nullptr;
    FT_New_Face(library, label_font()->paint().typeface()->file().c_str(), 0, &face);
    // Width 0 tells FreeType to use the height for both directions. The size must be set before
    // the loop, as the advances are scaled by it.
    FT_Set_Pixel_Sizes(face, 0, static_cast<FT_UInt>(pixel_size));
    // Declared outside the loops, so assign reuses their capacity and a label seldom costs an
    // allocation.
    std::vector<std::uint32_t> ids;
    std::vector<float> positions;
    for (auto _ : state) {
        float width = 0;
        for (const std::string& label : labels()) {
            ids.assign(label.size(), 0);
            // Positions are x, y pairs with room for one pair more than there are bytes. The y
            // values keep the zero from assign, since a label runs along one line.
            positions.assign(2 * label.size() + 2, 0);
            float pen = 0;
            std::size_t count = 0;
            for (const char byte : label) {
                // The cast keeps bytes from 0x80 up from turning negative where char is signed;
                // each byte is looked up as a code point of its own.
                const FT_UInt glyph = FT_Get_Char_Index(face, static_cast<unsigned char>(byte));
                // Index 0 means the face lacks the character. It takes no slot and does not move
                // the pen, so the ids found stay packed at the front.
                if (glyph == 0)
                    continue;
                FT_Fixed advance = 0;
                FT_Get_Advance(face, glyph, FT_LOAD_NO_HINTING, &advance);
                ids[count] = glyph;
                positions[2 * count] = pen;
                // Scaled advances come in 16.16 fixed point: 655360 / 65536 = 10 pixels.
                pen += static_cast<float>(advance) / 65536.0f;
                ++count;
            }
            width += pen;
        }
        benchmark::DoNotOptimize(width);
    }
    FT_Done_Face(face);
    FT_Done_FreeType(library);
}

// Runs on four threads at once, all asking for the same description, so it measures the cache
// under contention. Each thread makes its description before the loop, leaving just the get
// inside.
void font_cache_hits(benchmark::State& state)
{
    const auto description = Text::Font_description::make("DejaVu Sans", 12.2f, 16);
    for (auto _ : state)
        benchmark::DoNotOptimize(Text::Font_cache::get(description));
    state.counters["hits"] = benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
}

} // namespace

BENCHMARK(complex_layout_latin)->Unit(benchmark::kMicrosecond);
BENCHMARK(hb_shape_latin)->Unit(benchmark::kMicrosecond);
BENCHMARK(complex_layout_arabic)->Unit(benchmark::kMicrosecond);
BENCHMARK(hb_shape_arabic)->Unit(benchmark::kMicrosecond);
BENCHMARK(complex_layout_thai)->Unit(benchmark::kMicrosecond);
BENCHMARK(hb_shape_thai)->Unit(benchmark::kMicrosecond);
BENCHMARK(simple_layout_labels)->Unit(benchmark::kMillisecond);
BENCHMARK(freetype_lookups_labels)->Unit(benchmark::kMillisecond);
// CPU time adds up over threads, so wall time is the measure that shows what sharing the cache
// costs.
BENCHMARK(font_cache_hits)->Threads(4)->UseRealTime();

int main(int argc, char** argv)
{
    benchmark::Initialize(&argc, argv);
    std::printf("Complex layouts aim at least 0.85 of hb_shape of the same runs for Latin and Arabic, 0.7 for "
                "Thai, simple layouts at least 1 of FreeType's look-ups; font cache hits reported.\n");
    // These calls build the function statics before any timing. Otherwise the first benchmark to
    // touch one would pay for loading fonts, cutting pieces or making the labels.
    latin();
    arabic();
    thai();
    labels();
    label_font()->mapCharToGlyph('A');
    // Each pair names the engine's benchmark, then its peer. The strings repeat the function names
    // BENCHMARK registers, so a renamed function needs its string changed too. font_cache_hits has
    // no peer and no pair.
    Ratio_reporter reporter(
        {
            { "complex_layout_latin", "hb_shape_latin" },
            { "complex_layout_arabic", "hb_shape_arabic" },
            { "complex_layout_thai", "hb_shape_thai" },
            { "simple_layout_labels", "freetype_lookups_labels" },
        },
        Ratio_reporter::Clock::cpu);
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    return 0;
}
