// The text stack beside its peers on the same faces and text.
// - Glyphs and advances of 10^6 code points through the font's caches beside
//   HarfBuzz's nominal glyph and horizontal advance calls on the same face
//   (aim at least 1: cached hash look-ups).
// - Visual runs of the bidirectional corpus beside FriBidi's embedding levels
//   (reported: ICU does the work).
// - A 40-glyph run at 16 px painted with and without a halo beside bare
//   cairo_show_glyphs of the same glyphs (aim at least 0.9 without the halo:
//   the font adds the paint copy), and the haloed run beside bare Cairo
//   stroking the same glyph outlines before showing them (the stroke of the
//   outlines, not the masks Cairo caches, is what the halo costs).

#include "support/Ratio_reporter.h"

#include "hal/kit/Bitmap.h"
#include "hal/kit/Canvas.h"
#include "hal/kit/Typeface.h"
#include "labeling/text/Bidi_runs.h"
#include "labeling/text/Skia_font.h"

#include <benchmark/benchmark.h>

#include <cairo-ft.h>
#include <cairo.h>
#include <fribidi.h>
#include <ft2build.h>
#include FT_FREETYPE_H
#include FT_ADVANCES_H
#include <hb.h>
#include <unicode/ubidi.h>
#include <unicode/unistr.h>

#include <cstdio>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace Text = Vexa_runtimecore::Map_renderer;
namespace Kit = Vexa_runtimecore::Kit;

namespace {

// Look-ups in one iteration. The paragraph is far shorter and repeats to fill them, so nearly all
// look-ups are for characters seen before.
constexpr std::size_t code_point_count = 1000000;
constexpr float pixel_size = 16;

// Repeats the paragraph until the count is reached, cutting the last copy short where needed. The
// paragraph must not be empty, or the outer loop would never end.
std::vector<std::uint32_t> code_points_of(const std::u32string& paragraph)
{
    std::vector<std::uint32_t> code_points;
    code_points.reserve(code_point_count);
    while (code_points.size() < code_point_count)
        for (const char32_t c : paragraph)
            if (code_points.size() < code_point_count)
                code_points.push_back(c);
    return code_points;
}

// The input an engine benchmark and its HarfBuzz peer share: the same code points, and two fonts
// on the same file.
struct Face_case
{
    std::shared_ptr<Text::Skia_font> font;
    std::vector<std::uint32_t> code_points;
    hb_font_t* hb = nullptr;
};

Face_case make_case(const char* family, const std::u32string& paragraph)
{
    Face_case c;
    c.font = Text::Skia_font::create(Text::Font_description::make(family, pixel_size, 16));
    c.code_points = code_points_of(paragraph);
    // Taking the path from the engine's typeface keeps HarfBuzz on the same file, whatever face
    // the family name led to.
    hb_blob_t* blob = hb_blob_create_from_file(c.font->paint().typeface()->file().c_str());
    hb_face_t* face = hb_face_create(blob, 0);
    c.hb = hb_font_create(face);
    // 16 * 64 = 1024 units to the em, so HarfBuzz advances are in 1/64 pixel.
    hb_font_set_scale(c.hb, static_cast<int>(pixel_size * 64), static_cast<int>(pixel_size * 64));
    // The font keeps its face, and the face its blob, by reference count; the local references can
    // go.
    hb_face_destroy(face);
    hb_blob_destroy(blob);
    return c;
}

const Face_case& latin()
{
    static const Face_case c = make_case("DejaVu Sans",
        U"The river runs north of the old town, past the harbour and the bridges of Hamburg, "
        U"where the roads (B 4, B 75) meet the ring road at 12 junctions.");
    return c;
}

// The letters are looked up one by one by their nominal glyphs, so no joining or shaping takes
// place on either side.
const Face_case& arabic()
{
    static const Face_case c = make_case("Noto Naskh Arabic",
        U"\u064a\u0645\u0631 \u0627\u0644\u0646\u0647\u0631 \u0634\u0645\u0627\u0644 \u0627\u0644\u0645\u062f\u064a"
        U"\u0646\u0629 \u0627\u0644\u0642\u062f\u064a\u0645\u0629 \u0648\u064a\u0644\u062a\u0642\u064a \u0628\u0627"
        U"\u0644\u0637\u0631\u064a\u0642 \u0627\u0644\u062f\u0627\u0626\u0631\u064a \u0639\u0646\u062f \u0661\u0662 "
        U"\u062a\u0642\u0627\u0637\u0639\u0627\u064b.");
    return c;
}

// Times two font calls per code point, character to glyph and glyph to advance, the second fed by
// the first. Compare with harfbuzz_glyphs, which has the same shape.
void engine_glyphs(benchmark::State& state, const Face_case& c)
{
    // Filled anew by each getGlyphAdvance call and kept outside the loops; just its x goes into
    // the sum.
    Vexa_runtimecore::Geometry::Point_2D advance;
    for (auto _ : state) {
        double sum = 0;
        for (const std::uint32_t code_point : c.code_points) {
            const std::uint32_t glyph = c.font->mapCharToGlyph(code_point);
            c.font->getGlyphAdvance(glyph, advance);
            sum += advance.x;
        }
        benchmark::DoNotOptimize(sum);
    }
}

void harfbuzz_glyphs(benchmark::State& state, const Face_case& c)
{
    for (auto _ : state) {
        double sum = 0;
        for (const std::uint32_t code_point : c.code_points) {
            // The result of the look-up is not tested: a character the face lacks leaves glyph at
            // 0, and the advance of glyph 0 is then added.
            hb_codepoint_t glyph = 0;
            hb_font_get_nominal_glyph(c.hb, code_point, &glyph);
            // The sum is there to keep the calls from being optimised away. Its unit is that of
            // the HarfBuzz scale, so it is not meant to be compared with the engine's sum.
            sum += hb_font_get_glyph_h_advance(c.hb, glyph);
        }
        benchmark::DoNotOptimize(sum);
    }
}

void engine_glyphs_latin(benchmark::State& state)
{
    engine_glyphs(state, latin());
}
void harfbuzz_glyphs_latin(benchmark::State& state)
{
    harfbuzz_glyphs(state, latin());
}
void engine_glyphs_arabic(benchmark::State& state)
{
    engine_glyphs(state, arabic());
}
void harfbuzz_glyphs_arabic(benchmark::State& state)
{
    harfbuzz_glyphs(state, arabic());
}

// The same lines in the form each library takes, UTF-16 for ICU and UTF-32 for FriBidi. Entry i of
// one list is the same text as entry i of the other.
struct Bidi_corpus
{
    std::vector<std::u16string> utf16;
    std::vector<std::vector<FriBidiChar>> utf32;
};

const Bidi_corpus& bidi_corpus()
{
    static const Bidi_corpus corpus = [] {
        Bidi_corpus c;
        // The path is a macro that must be defined when compiling. If the file does not open, the
        // read loop ends at once and both lists stay empty.
        std::ifstream in(BIDI_LINES_FILE, std::ios::binary);
        std::string line;
        while (std::getline(in, line)) {
            const icu::UnicodeString text = icu::UnicodeString::fromUTF8(line);
            // Copies the units, because text and its buffer last for one turn of the loop.
            c.utf16.emplace_back(text.getBuffer(), static_cast<std::size_t>(text.length()));
            // Sized in code points, not UTF-16 units: a character outside the basic plane is two
            // units in the first list but one element here.
            std::vector<FriBidiChar> wide(static_cast<std::size_t>(text.countChar32()));
            UErrorCode error = U_ZERO_ERROR;
            // FriBidiChar and UChar32 are both 32 bits wide and differ in sign, so ICU can write
            // straight into the vector. The capacity fits the text exactly, with no room for a
            // terminator and no need of one, as the length travels with the vector.
            text.toUTF32(reinterpret_cast<UChar32*>(wide.data()), static_cast<std::int32_t>(wide.size()), error);
            c.utf32.push_back(std::move(wide));
        }
        return c;
    }();
    return corpus;
}

// Computes the visual runs of each corpus line with one UBiDi and one Bidi_runs, so memory grown
// for a long line serves the later ones.
void engine_bidi_runs(benchmark::State& state)
{
    UErrorCode error = U_ZERO_ERROR;
    UBiDi* bidi = ubidi_openSized(0, 0, &error);
    Text::Bidi_runs runs(bidi);
    for (auto _ : state) {
        std::size_t count = 0;
        for (const auto& line : bidi_corpus().utf16) {
            runs.compute(line.data(), static_cast<std::int32_t>(line.size()));
            // Reading the runs after each compute belongs to the measured work, and their count
            // gives the loop a result to consume.
            count += runs.runs().size();
        }
        benchmark::DoNotOptimize(count);
    }
    ubidi_close(bidi);
}

// Does the peer's work in three dependent steps: character types, then bracket types, which need
// the types, then levels from both. It stops at levels and does not reorder them into runs.
void fribidi_levels(benchmark::State& state)
{
    std::vector<FriBidiCharType> types;
    std::vector<FriBidiBracketType> brackets;
    std::vector<FriBidiLevel> levels;
    for (auto _ : state) {
        int highest = 0;
        for (const auto& line : bidi_corpus().utf32) {
            const auto length = static_cast<FriBidiStrIndex>(line.size());
            // The buffers live outside the loops, so once the longest line has been seen these
            // resizes no longer allocate.
            types.resize(line.size());
            brackets.resize(line.size());
            levels.resize(line.size());
            fribidi_get_bidi_types(line.data(), length, types.data());
            fribidi_get_bracket_types(line.data(), length, types.data(), brackets.data());
            // Set again for each line because the call below writes the resolved direction back
            // into it. The weak form means left to right unless the line has a strong character
            // that says otherwise.
            FriBidiParType direction = FRIBIDI_PAR_WLTR;
            // Returns the highest level plus one, or 0 on failure; the sum just gives the loop a
            // result.
            highest += fribidi_get_par_embedding_levels_ex(
                types.data(), brackets.data(), length, &direction, levels.data());
        }
        benchmark::DoNotOptimize(highest);
    }
}

struct Run_case
{
    std::shared_ptr<Text::Skia_font> font;
    std::vector<std::uint32_t> glyphs;
};

// The one glyph run that both the engine and Cairo draw, mapped to glyph ids beforehand so that
// painting alone is timed.
const Run_case& run_case()
{
    static const Run_case c = [] {
        Run_case r;
        r.font = Text::Skia_font::create(Text::Font_description::make("DejaVu Sans", pixel_size, 16));
        const std::string text = "Labels along the river Elbe at Hamburg, 4";
        // The text has 41 characters and the first 40 are taken, up to the space before the "4". A
        // changed text must keep at least 40, since text[i] is not range checked.
        for (std::size_t i = 0; i < 40; ++i)
            r.glyphs.push_back(r.font->mapCharToGlyph(static_cast<unsigned char>(text[i])));
        return r;
    }();
    return c;
}

// Paints the run over and over on one bitmap that is not cleared in between. Bitmap size and start
// point (4, 28) equal those of Cairo_run, so both cover the same area.
void engine_draw_glyphs(benchmark::State& state, float halo)
{
    const Run_case& c = run_case();
    Kit::Bitmap bitmap;
    bitmap.allocate(400, 40);
    Kit::Canvas canvas(bitmap);
    Vexa_runtimecore::Cim_rasterizer::Text_style style;
    style.outline_width = halo;
    // Without a halo just the fill pass is asked for; with one, both bits are set and a single
    // call paints halo and fill.
    const std::int32_t flags = Text::Physical_font::fill_pass | (halo > 0 ? Text::Physical_font::halo_pass : 0);
    // The last argument is the glyph count and must match the 40 entries run_case puts into
    // c.glyphs.
    for (auto _ : state)
        c.font->paint_glyphs(canvas, style, flags, 4, 28, c.glyphs.data(), nullptr, false, 40);
}

void engine_draw_glyphs_plain(benchmark::State& state)
{
    engine_draw_glyphs(state, 0);
}
void engine_draw_glyphs_halo(benchmark::State& state)
{
    engine_draw_glyphs(state, 1);
}

// The run on a bare Cairo context over the same file, unhinted, glyphs placed
// by their design advances.
class Cairo_run
{
public:
    // Sets up everything the drawing needs, so show and stroke time Cairo's drawing alone. The
    // glyph ids come from the engine's font and fit this face because it is opened from the same
    // file.
    Cairo_run()
    {
        const Run_case& c = run_case();
        FT_Init_FreeType(&library_);
        FT_New_Face(library_, c.font->paint().typeface()->file().c_str(), 0, &face_);
        surface_ = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, 400, 40);
        cairo_ = cairo_create(surface_);
        cairo_face_ = cairo_ft_font_face_create_for_ft_face(face_, FT_LOAD_NO_HINTING);
        cairo_set_font_face(cairo_, cairo_face_);
        cairo_set_font_size(cairo_, pixel_size);
        cairo_font_options_t* options = cairo_font_options_create();
        // Hinting is off in the load flags and in the options, and metrics are not rounded, so
        // outlines keep their unhinted shape.
        cairo_font_options_set_hint_style(options, CAIRO_HINT_STYLE_NONE);
        cairo_font_options_set_hint_metrics(options, CAIRO_HINT_METRICS_OFF);
        cairo_set_font_options(cairo_, options);
        // cairo_set_font_options copies the options, so they can be released here.
        cairo_font_options_destroy(options);
        double x = 4;
        for (const std::uint32_t glyph : c.glyphs) {
            run_.push_back({ glyph, x, 28 });
            FT_Fixed advance = 0;
            // NO_SCALE gives the advance in design units, independent of any size set on the face;
            // the next line turns it into pixels. With 2048 units to the em, an advance of 1024 is
            // 1024 * 16 / 2048 = 8 pixels.
            FT_Get_Advance(face_, glyph, FT_LOAD_NO_SCALE, &advance);
            x += static_cast<double>(advance) * pixel_size / face_->units_per_EM;
        }
    }
    // Releases in reverse of the set-up: the Cairo objects first, as the Cairo face refers to
    // face_, then face_, which belongs to library_. The handles are raw, so an object must not be
    // copied.
    ~Cairo_run()
    {
        cairo_destroy(cairo_);
        cairo_surface_destroy(surface_);
        cairo_font_face_destroy(cairo_face_);
        FT_Done_Face(face_);
        FT_Done_FreeType(library_);
    }
    void show()
    {
        // Set on each call because stroke leaves the source white on the same context.
        cairo_set_source_rgb(cairo_, 0, 0, 0);
        cairo_show_glyphs(cairo_, run_.data(), static_cast<int>(run_.size()));
    }
    // Draws a white outline along the glyph shapes. The line is centred on the outline, so half of
    // width falls outside the glyph.
    void stroke(double width)
    {
        cairo_set_source_rgb(cairo_, 1, 1, 1);
        cairo_set_line_width(cairo_, width);
        cairo_set_line_cap(cairo_, CAIRO_LINE_CAP_ROUND);
        cairo_set_line_join(cairo_, CAIRO_LINE_JOIN_ROUND);
        // cairo_glyph_path appends to the current path, so the path is emptied first.
        cairo_new_path(cairo_);
        cairo_glyph_path(cairo_, run_.data(), static_cast<int>(run_.size()));
        cairo_stroke(cairo_);
    }

private:
    FT_Library library_ = nullptr;
    FT_Face face_ = nullptr;
    cairo_surface_t* surface_ = nullptr;
    cairo_t* cairo_ = nullptr;
    cairo_font_face_t* cairo_face_ = nullptr;
    std::vector<cairo_glyph_t> run_;
};

void cairo_show_glyphs_plain(benchmark::State& state)
{
    Cairo_run run;
    for (auto _ : state)
        run.show();
}

void cairo_stroke_and_show_glyphs(benchmark::State& state)
{
    Cairo_run run;
    for (auto _ : state) {
        // 96 / 72 * 2 is about 2.67, which puts about 1.33 pixels on each side of the outline. The
        // stroke goes before show so that the glyphs lie on top of its inner half.
        run.stroke(96.0 / 72.0 * 2);
        run.show();
    }
}

} // namespace

BENCHMARK(engine_glyphs_latin)->Unit(benchmark::kMillisecond);
BENCHMARK(harfbuzz_glyphs_latin)->Unit(benchmark::kMillisecond);
BENCHMARK(engine_glyphs_arabic)->Unit(benchmark::kMillisecond);
BENCHMARK(harfbuzz_glyphs_arabic)->Unit(benchmark::kMillisecond);
BENCHMARK(engine_bidi_runs)->Unit(benchmark::kMillisecond);
BENCHMARK(fribidi_levels)->Unit(benchmark::kMillisecond);
BENCHMARK(engine_draw_glyphs_plain)->Unit(benchmark::kMicrosecond);
BENCHMARK(engine_draw_glyphs_halo)->Unit(benchmark::kMicrosecond);
BENCHMARK(cairo_show_glyphs_plain)->Unit(benchmark::kMicrosecond);
BENCHMARK(cairo_stroke_and_show_glyphs)->Unit(benchmark::kMicrosecond);

int main(int argc, char** argv)
{
    benchmark::Initialize(&argc, argv);
    std::printf("Glyph look-ups aim at least 1, plain glyph runs at least 0.9; bidi runs reported.\n");
    // Builds the shared inputs, reading the fonts and the corpus file, before any timing starts.
    latin();
    arabic();
    bidi_corpus();
    run_case();
    // The haloed run appears twice: against plain showing it tells what a halo costs in total,
    // against stroke and show how the engine compares at equal work. Names must match the
    // registered functions.
    Ratio_reporter reporter(
        {
            { "engine_glyphs_latin", "harfbuzz_glyphs_latin" },
            { "engine_glyphs_arabic", "harfbuzz_glyphs_arabic" },
            { "engine_bidi_runs", "fribidi_levels" },
            { "engine_draw_glyphs_plain", "cairo_show_glyphs_plain" },
            { "engine_draw_glyphs_halo", "cairo_show_glyphs_plain" },
            { "engine_draw_glyphs_halo", "cairo_stroke_and_show_glyphs" },
        },
        Ratio_reporter::Clock::cpu);
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    return 0;
}
