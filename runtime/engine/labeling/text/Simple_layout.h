#pragma once

#include "labeling/text/Text_layout.h"

namespace Vexa_runtimecore::Map_renderer {

// The layout of 7-bit text: one byte is one character and one glyph, left to
// right with the font's own advances (no kerning). Bytes the font has no
// glyph for are skipped without advancing.
class Simple_layout : public Text_layout
{
public:
    Glyph_runs layout(const std::shared_ptr<const Layout_engine_font>& font, float size, std::string_view text,
        int horizontal_alignment, int vertical_alignment, int detail_level, int trim_flags) const override;
    // Without runs: the lines' advances alone, no per-glyph storage. A text
    // without any advance measures 0 wide, margins left out.
    Geometry::Envelope_2D measure(const std::shared_ptr<const Layout_engine_font>& font, float size,
        std::string_view text, int horizontal_alignment, int vertical_alignment, int trim_flags) const override;
};

} // namespace Vexa_runtimecore::Map_renderer
