#pragma once

#include "cim_rasterizer/model/Text_style.h"

#include <cstdint>
#include <memory>

namespace Vexa_runtimecore::Kit {
class Bitmap;
class Canvas;
} // namespace Vexa_runtimecore::Kit

namespace Vexa_runtimecore::Map_renderer {

class Display_list;

// Turns laid-out runs of glyphs into pixels or display-list items, each run
// in up to two passes: a halo (the text style's outline) and a fill. Glyphs
// are 32-bit values of which the low 16 bits are the glyph id; positions are
// (x, y) float pairs relative to the origin, one per glyph. A run given
// without positions is drawn in one call from the origin.
class Physical_font
{
public:
    enum Flag : std::int32_t {
        fill_background = 1, // the new bitmap filled with the background colour first
        halo_pass = 4,
        fill_pass = 8,
        one_run = 0x100, // the whole run in one call at the origin
    };

    virtual ~Physical_font() = default;

    // One glyph for the glyph atlas: its advance and the font's height, with
    // the margins and the halo around; the baseline lies at margin y + halo +
    // ascent.
    virtual std::shared_ptr<Kit::Bitmap> rasterize_glyph(std::uint32_t glyph, const Cim_rasterizer::Text_style& style,
        std::int32_t flags, float margin_x, float margin_y) const = 0;

    // The run painted into a new transparent 32-bit bitmap of trunc(width) ×
    // trunc(height) pixels. A negative, empty or oversized bitmap (beyond
    // the kit's pixel limits) writes a message to standard error and gives
    // null.
    virtual std::shared_ptr<Kit::Bitmap> draw_glyphs(const Cim_rasterizer::Text_style& style, std::int32_t flags,
        float width, float height, float x, float y, const std::uint32_t* glyphs, const float* positions,
        bool positioned, std::int32_t count) const;

    // The run as a Style item per pass, followed by its Text items, under the
    // key.
    virtual void record_glyphs(Display_list& list, const Cim_rasterizer::Text_style& style, std::int32_t flags, float x,
        float y, const std::uint32_t* glyphs, const float* positions, bool positioned, std::int32_t count,
        int key) const = 0;

    virtual void paint_glyphs(Kit::Canvas& canvas, const Cim_rasterizer::Text_style& style, std::int32_t flags, float x,
        float y, const std::uint32_t* glyphs, const float* positions, bool positioned, std::int32_t count) const = 0;
};

} // namespace Vexa_runtimecore::Map_renderer
