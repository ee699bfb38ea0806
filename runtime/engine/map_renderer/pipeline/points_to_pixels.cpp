/*
 * Turns sizes in points into whole pixels, with conversions that stay defined for any float.
 */
#include "map_renderer/pipeline/points_to_pixels.h"

#include "hal/device/display_dpi.h"
#include "map_renderer/symbols/Marker_symbol.h"

#include <cmath>
#include <limits>

namespace Vexa_runtimecore::Map_renderer {

float points_to_pixels()
{
    return HAL::display_dpi() / HAL::points_per_inch();
}

std::int32_t truncate_to_int32(float value)
{
    if (std::isnan(value))
        return 0;
    // The literal rounds to 2147483648 as a float, so this catches the first value that no longer
    // fits.
    if (value >= 2147483647.0f)
        return std::numeric_limits<std::int32_t>::max();
    if (value <= -2147483648.0f)
        return std::numeric_limits<std::int32_t>::min();
    return static_cast<std::int32_t>(value);
}

Picture_size picture_pixel_size(const Marker_symbol& marker)
{
    const float k = points_to_pixels();
    Picture_size size { truncate_to_int32(k * marker.width()), truncate_to_int32(k * marker.height()), false };
    // At 96 / 72 a side of 0.5 points becomes 0 pixels and is tiny; a side of exactly 0 points is
    // not.
    size.tiny = (size.width == 0 && marker.width() != 0) || (size.height == 0 && marker.height() != 0);
    if (size.tiny)
        size.width = size.height = -1;
    return size;
}

} // namespace Vexa_runtimecore::Map_renderer
