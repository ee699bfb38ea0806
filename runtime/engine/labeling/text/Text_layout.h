#pragma once

#include "geometry/base/Envelope_2D.h"
#include "labeling/text/Glyph_runs.h"
#include "labeling/text/Layout_engine_font.h"

#include <cstdint>
#include <memory>
#include <string_view>
#include <vector>

namespace Vexa_runtimecore::Map_renderer {

// Turns a UTF-8 text and a font of a pixel size into glyph runs, line by line
// (lines end at line feeds and are never wrapped), in a box with a margin on
// every side. Layouts keep no state: one shared instance of each serves every
// thread.
//
// Alignments are the text symbols' values: horizontal 0 left, 1 center,
// 2 right, 3 justify; vertical 0 bottom, 1 middle, 2 top, 3 baseline. The
// detail level says what the runs carry (see Glyph_run); 0 builds no runs.
class Text_layout
{
public:
    using Glyph_run = Map_renderer::Glyph_run;
    using Glyph_runs = Map_renderer::Glyph_runs;

    enum Trim : int { leading_lines = 1, trailing_lines = 2, line_starts = 4, line_ends = 8 };

    virtual ~Text_layout() = default;

    // `size` is the padding of the box in points (a border's width).
    virtual Glyph_runs layout(const std::shared_ptr<const Layout_engine_font>& font, float size, std::string_view text,
        int horizontal_alignment, int vertical_alignment, int detail_level, int trim_flags) const = 0;
    // The box in the text's pixels, shifted for the alignments: through
    // `layout` at level 0.
    virtual Geometry::Envelope_2D measure(const std::shared_ptr<const Layout_engine_font>& font, float size,
        std::string_view text, int horizontal_alignment, int vertical_alignment, int trim_flags) const;

    // The complex layout for a text with any byte of 0x80 or above before
    // its first zero byte, else the simple one.
    static std::shared_ptr<const Text_layout> for_text(std::string_view text);
    static std::shared_ptr<const Text_layout> simple_instance();
    static std::shared_ptr<const Text_layout> complex_instance();

    // The padding in pixels: points × display dpi ÷ points per inch.
    static float margin(float size);
    // Where the point a text is placed at lies in its laid-out box of
    // width × height pixels (from the box's top-left corner, y down) for the
    // alignments; the baseline lies `negative_descent` (the font's, below 0)
    // above the box's bottom.
    static Geometry::Point_2D anchor_in_box(
        float width, float height, int horizontal_alignment, int vertical_alignment, float negative_descent);
    // The text cut at line feeds (an empty text is one empty line), then
    // trimmed by the flags.
    static std::vector<std::string_view> lines(std::string_view text, int trim_flags);
    // The classic locale's space class.
    static bool is_space(char byte);

protected:
    Text_layout() = default;

    // Moves a non-empty envelope for the alignments.
    static void align_envelope(Geometry::Envelope_2D& envelope, int horizontal_alignment, int vertical_alignment);
    // Centre and right alignment move each run by its line's shortfall from
    // the widest line (all of it or half); left and justify keep them.
    static void align_runs(Glyph_runs& result, const std::vector<float>& line_widths, int horizontal_alignment);
    // The envelope (0, 0)-(width, height), normalised and aligned.
    static Geometry::Envelope_2D aligned_box(
        double width, double height, int horizontal_alignment, int vertical_alignment);
    // The font's glyph-drawing face, empty when it has none.
    static std::shared_ptr<const Physical_font> physical_face(const std::shared_ptr<const Layout_engine_font>& font);
};

} // namespace Vexa_runtimecore::Map_renderer
