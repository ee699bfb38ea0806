/*
 * Lays out text in three nested loops: lines, script runs within a line, and pieces of one
 * direction within a script run. Each piece is shaped, copied into a Glyph_run when detail is
 * asked for, and moves the pen on by its advance; the pen restarts at 0 on each line. One UBiDi
 * object and one shaper are shared across the loops, so a piece's glyphs, positions and flags must
 * be taken before the next piece is shaped. The box and the alignment are settled last, from the
 * widths gathered line by line.
 */
#include "labeling/text/Complex_layout.h"

#include "common/errors/Common_exceptions.h"
#include "labeling/text/Bidi_runs.h"
#include "labeling/text/Run_shaper.h"
#include "labeling/text/ScriptRun.h"
#include "labeling/text/clusters.h"
#include "labeling/text/utf16_line.h"

#include <unicode/ubidi.h>
#include <unicode/uchar.h>
#include <unicode/utf16.h>

#include <limits>
#include <optional>

namespace Vexa_runtimecore::Map_renderer {

namespace {

// Lets unique_ptr close the UBiDi on every way out of layout(), a throw included; unique_ptr does
// not call it for null.
struct Close_bidi
{
    void operator()(UBiDi* bidi) const { ubidi_close(bidi); }
};

// Bit 0 on the first glyph of each cluster, bit 1 as well when that
// cluster's first character is white space.
void fill_flags(Glyph_run& run, const Run_shaper& shaper, const char16_t* characters, std::int32_t count)
{
    // Glyphs whose code units have cluster numbers 0, 0, 1, the last a space, get the flags 1, 0,
    // 3.
    const std::vector<std::uint16_t> clusters = cluster_indices(characters, characters + count);
    // No index below `count` and no 16-bit cluster number equals this value, so the first glyph
    // with a valid index starts a cluster.
    std::uint32_t previous = std::numeric_limits<std::uint32_t>::max();
    for (std::size_t i = 0; i < run.flags.size(); ++i) {
        const std::uint32_t at = shaper.character_index(static_cast<unsigned>(i));
        if (at >= static_cast<std::uint32_t>(count))
            continue;
        // A run too long for cluster numbers counts each code unit apart.
        const std::uint32_t cluster = clusters.empty() ? at : clusters[at];
        // Only a change of number matters, not its direction, so this also works when
        // right-to-left glyphs come with falling indices.
        if (cluster == previous)
            continue;
        previous = cluster;
        UChar32 character = 0;
        // U16_NEXT moves the offset it is given, hence the copy; it joins a surrogate pair into
        // one character and stops at `count`.
        std::int32_t offset = static_cast<std::int32_t>(at);
        U16_NEXT(characters, offset, count, character);
        run.flags[i] = Glyph_run::cluster_start | (u_isWhitespace(character) ? Glyph_run::whitespace : 0);
    }
}

} // namespace

Text_layout::Glyph_runs Complex_layout::layout(const std::shared_ptr<const Layout_engine_font>& font, float size,
    std::string_view text, int horizontal_alignment, int, int detail_level, int trim_flags) const
{
    UErrorCode status = U_ZERO_ERROR;
    // With both sizes 0 ICU grows the object's memory as texts are set, so one object serves every
    // script run.
    const std::unique_ptr<UBiDi, Close_bidi> bidi(ubidi_openSized(0, 0, &status));
    if (!bidi || U_FAILURE(status))
        throw Common::Null_ptr_exception("Failed to initialize Bi_di", Common::facility_map_rendering);

    const float margin = Text_layout::margin(size);
    const std::vector<std::string_view> lines = Text_layout::lines(text, trim_flags);
    const std::shared_ptr<const Physical_font> face = physical_face(font);
    const float ascent = font->ascent();
    const float descent = font->negative_descent();
    const float line_height = font->line_spacing();
    // Baselines lie at ascent + margin + line × line height, each worked
    // out afresh: summing line heights in floats drifts over many lines.
    float baseline = ascent + margin;
    Glyph_runs result;
    std::vector<float> line_widths;
    std::optional<Run_shaper> shaper;
    for (std::size_t index = 0; index < lines.size(); ++index) {
        const std::string_view line = lines[index];
        float pen = 0;
        baseline = static_cast<float>(ascent + margin + static_cast<double>(index) * line_height);
        const std::u16string characters = line.empty() ? std::u16string() : utf16_line(line);
        const auto length = static_cast<std::int32_t>(characters.size());
        ScriptRun scripts(characters.data(), 0, length);
        while (length > 0 && scripts.next()) {
            const std::int32_t start = scripts.getScriptStart();
            // The run is read in place: shaping and the bidirectional
            // analysis see only its own code units.
            const char16_t* run_characters = characters.data() + start;
            const std::int32_t run_length = scripts.getScriptEnd() - start;
            const std::int32_t script = scripts.getScriptCode();
            // The shaper of the last script run is kept while the script
            // stays the same, across lines too.
            if (!shaper || shaper->script_code() != script) {
                shaper.reset();
                shaper.emplace(*font, script);
            }
            Bidi_runs visual(bidi.get());
            if (!visual.compute(run_characters, run_length))
                throw Common::Internal_error_exception("Failed to set Bi_di text", Common::facility_map_rendering);
            for (const Visual_run& piece : visual.runs()) {
                const char16_t* piece_characters = run_characters + piece.logical_start;
                const bool right_to_left = piece.direction > 0;
                const unsigned count = shaper->shape(piece_characters, piece.length, right_to_left);
                if (count == 0)
                    continue;
                if (detail_level > 0) {
                    Glyph_run run;
                    run.font = face;
                    run.detail_level = detail_level;
                    // This line's width is added only after its last piece, so the number of
                    // widths so far is the line's index: 2 on the third line.
                    run.line_index = static_cast<std::int32_t>(line_widths.size());
                    run.origin_x = pen;
                    run.origin_y = baseline;
                    run.right_to_left = right_to_left;
                    // size_for() reads detail_level, so the level must be set before it; the
                    // writes below rely on the arrays it makes.
                    run.size_for(count);
                    shaper->glyphs(run.glyph_ids.data());
                    if (detail_level >= 2)
                        shaper->positions(run.positions.data());
                    if (detail_level >= 4)
                        fill_flags(run, *shaper, piece_characters, piece.length);
                    result.runs.push_back(std::move(run));
                }
                pen += shaper->advance();
            }
        }
        const float width = 2 * margin + pen;
        // An empty line still adds its width of two margins, which keeps line_widths in step with
        // the runs' line_index. At level 0 nothing is stored and only the box is measured.
        if (detail_level > 0)
            line_widths.push_back(width);
        if (width >= result.width)
            result.width = width;
    }
    // result.width is final only after the last line, so alignment cannot be done inside the loop.
    align_runs(result, line_widths, horizontal_alignment);
    // The descent is negative, so subtracting it adds to the height. Three lines of height 20 with
    // ascent 15, descent -5 and margin 2 give 2 × 20 + 20 + 4 = 64.
    result.height
        = static_cast<float>((static_cast<double>(lines.size()) - 1) * line_height + (ascent - descent) + 2.0 * margin);
    return result;
}

} // namespace Vexa_runtimecore::Map_renderer
