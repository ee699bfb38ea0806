#pragma once

#include "cim_rasterizer/model/Text_style.h"
#include "labeling/text/Physical_font.h"

#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

namespace Vexa_runtimecore::Kit {
class Bitmap;
class Canvas;
} // namespace Vexa_runtimecore::Kit

namespace Vexa_runtimecore::Map_renderer {

class Display_list;

// Glyphs of one line drawn with one font in one direction. The arrays are
// filled up to the run's detail level: 1 glyph ids, 2 also positions (x, y
// per glyph relative to the origin, then one closing pair), 3 also auxiliary
// values (zero, passed to the font as they are), 4 also glyph flags. A layout
// that turns glyphs one by one (a label along a line) adds an angle per
// glyph; the others leave `angles` empty.
struct Glyph_run
{
    // `unplaced`: a glyph that a layout along a line found no place for; it
    // is not drawn.
    enum Glyph_flag : std::uint8_t { cluster_start = 1, whitespace = 2, unplaced = 4 };
    // The flags of drawing into a run bitmap, and of text drawn on canvases
    // and recorded into display lists.
    static constexpr std::int32_t bitmap_draw_flags = 15;
    static constexpr std::int32_t text_flags = 271;

    Glyph_run() = default;
    Glyph_run(const Glyph_run&) = delete;
    Glyph_run& operator=(const Glyph_run&) = delete;
    Glyph_run(Glyph_run&&) = default;
    Glyph_run& operator=(Glyph_run&&) = default;

    // Zero-filled arrays for `count` glyphs, each only at its level.
    void size_for(std::size_t count);
    // The arrays cut to the first `count` glyphs (the closing pair kept).
    void shrink_to(std::size_t count);
    std::size_t glyph_count() const { return glyph_ids.size(); }

    // Through the font's drawing: nothing for a run without glyphs.
    void draw(Kit::Canvas& canvas, const Cim_rasterizer::Text_style& properties, std::int32_t flags, float dx,
        float dy) const;
    void draw_to(
        Display_list& target, const Cim_rasterizer::Text_style& properties, int extra, float dx, float dy) const;

    std::shared_ptr<const Physical_font> font; // empty when the font draws nothing
    std::int32_t detail_level = 0;
    std::int32_t line_index = 0;
    float origin_x = 0; // in the box: x right, y down, (0, 0) its top-left corner
    float origin_y = 0;
    bool right_to_left = false;
    std::vector<std::uint32_t> glyph_ids;
    std::vector<float> positions;
    std::vector<std::int32_t> auxiliary;
    std::vector<std::uint8_t> flags;
    // Degrees, clockwise on the screen, each glyph turned about its pen point.
    std::vector<float> angles;
};

// A laid-out text: its runs line by line (in drawing order within a line)
// and its box, margins included.
struct Glyph_runs
{
    std::vector<Glyph_run> runs;
    float width = 0;
    float height = 0;

    // Every run painted into a new 32-bit bitmap of the box plus the padding
    // on each side, filled with the properties' background colour. A size
    // the kit cannot hold writes a message to standard error and gives an
    // empty bitmap.
    std::shared_ptr<Kit::Bitmap> draw(
        float padding_x, float padding_y, const Cim_rasterizer::Text_style& properties) const;
};

} // namespace Vexa_runtimecore::Map_renderer
