#include "map_renderer/symbols/Line_symbol.h"

#include "hal/device/display_dpi.h"

#include <cmath>

namespace Vexa_runtimecore::Map_renderer {

float line_pixel_width(float width)
{
    const float ratio = HAL::display_dpi() / HAL::points_per_inch();
    return std::ceil(ratio * width * 2.0f) * 0.5f;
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
