#pragma once

#include <cstdint>

namespace Vexa_runtimecore::Map_renderer {

class Marker_symbol;

// Pixels per point: the display resolution over points per inch, in single
// precision (96 / 72 at the defaults).
float points_to_pixels();

// Truncated toward zero into the 32-bit range, NaN as 0: sizes are outside
// input, and an out-of-range float has no integer.
std::int32_t truncate_to_int32(float value);

// A picture marker's size in pixels, each side trunc(k × points); both -1
// when the marker is tiny, a side of points drawing no whole pixel.
struct Picture_size
{
    std::int32_t width;
    std::int32_t height;
    bool tiny;
};
Picture_size picture_pixel_size(const Marker_symbol& marker);

} // namespace Vexa_runtimecore::Map_renderer
