#include "map_renderer/symbols/Line_symbol.h"

#include "hal/device/display_dpi.h"

#include <algorithm>
#include <cmath>

namespace Vexa_runtimecore::Map_renderer {

namespace {

// The widest line drawn, in half pixels: line textures key their width in
// tenths of a pixel in 16 signed bits (at most 3276.7 pixels).
constexpr float max_line_pixel_width = 3276.5f;

} // namespace

float line_pixel_width(float width)
{
    const float ratio = HAL::display_dpi() / HAL::points_per_inch();
    const float pixels = std::ceil(ratio * width * 2.0f) * 0.5f;
    // A service's width may be 1e30 or NaN; NaN draws nothing.
    if (std::isnan(pixels))
        return 0;
    return std::clamp(pixels, -max_line_pixel_width, max_line_pixel_width);
}

std::int32_t line_pixel_width_tenths(float width)
{
    return static_cast<std::int32_t>(line_pixel_width(width) * 10.0f);
}

Line_symbol::Line_symbol(int type, Color color, float width)
    : Symbol_2D(type, color)
    , width_(width)
{
    set_aux_value(1.0);
}

Line_symbol::Line_symbol(const Line_symbol& other)
    : Symbol_2D(other)
    , width_(other.width_)
{
    set_aux_value(1.0);
}

float Line_symbol::pixel_width() const
{
    return line_pixel_width(width_);
}

std::int32_t Line_symbol::pixel_width_tenths() const
{
    return line_pixel_width_tenths(width_);
}

} // namespace Vexa_runtimecore::Map_renderer
