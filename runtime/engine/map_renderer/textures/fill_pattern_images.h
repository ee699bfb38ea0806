#pragma once

namespace Vexa_runtimecore::Map_renderer {

// The built-in fill patterns 0-7 as Base64 text of white RGBA PNG files
// (10 × 10 unless said otherwise; the fill colour is applied when drawing).
// Null for 5, the transparent pattern made in code, and for indices above 7.
const char* fill_pattern_png_base64(unsigned index);

} // namespace Vexa_runtimecore::Map_renderer
