#pragma once

#include "labeling/text/Text_layout.h"

namespace Vexa_runtimecore::Map_renderer {

// The layout of any text beyond 7 bits. Each line is cut into script runs,
// each script run into visual runs by the bidirectional algorithm, and each
// visual run shaped by HarfBuzz; runs follow each other left to right in
// logical order, right-to-left ordering happening inside a script run. A
// line is laid out up to its first bad UTF-8 sequence.
//
// Failures throw, facility map rendering: Null_ptr_exception "Failed to
// initialize Bi_di" and "Failed to create layout for script run" (code 1),
// Internal_error_exception "Failed to set Bi_di text" (code 19).
class Complex_layout : public Text_layout
{
public:
    Glyph_runs layout(const std::shared_ptr<const Layout_engine_font>& font, float size, std::string_view text,
        int horizontal_alignment, int vertical_alignment, int detail_level, int trim_flags) const override;
};

} // namespace Vexa_runtimecore::Map_renderer
