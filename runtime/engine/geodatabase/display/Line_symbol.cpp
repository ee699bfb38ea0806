#include "geodatabase/display/Line_symbol.h"

#include "geodatabase/display/display_ratio.h"

#include <cmath>

namespace Vexa_runtimecore::Geodatabase {

namespace {

// Tenths of the width in display pixels rounded up to a half pixel, all in
// 32-bit floats as the drawing code computes them.
int display_tenths(float width, float ratio)
{
    const float pixels = std::ceil(ratio * width * 2.0f) * 0.5f;
    return static_cast<int>(pixels * 10.0f);
}

} // namespace

void Line_symbol::set_width(float width)
{
    const float ratio = display_dpi() / reference_dpi();
    if (display_tenths(width, ratio) == display_tenths(width_, ratio))
        return;
    width_ = width;
    drop_drawing_form();
}

} // namespace Vexa_runtimecore::Geodatabase
