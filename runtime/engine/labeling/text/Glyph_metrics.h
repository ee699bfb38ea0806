#pragma once

namespace Vexa_runtimecore::Map_renderer {

// The measures of one glyph at a font's pixel size, pixels; all 0 unless set.
// Top bearing is positive upward.
struct Glyph_metrics
{
    float width = 0;
    float height = 0;
    float left_bearing = 0;
    float top_bearing = 0;
    float horizontal_advance = 0;
    float unused_1 = 0;
    float unused_2 = 0;
    float vertical_advance = 0;
};

static_assert(sizeof(Glyph_metrics) == 32, "a glyph metrics record is 32 bytes of floats");

} // namespace Vexa_runtimecore::Map_renderer
