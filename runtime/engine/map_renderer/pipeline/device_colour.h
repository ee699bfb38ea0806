#pragma once

#include <cstdint>

namespace Vexa_runtimecore::Map_renderer {

// A symbol's packed colour (bytes in memory red, green, blue, alpha) in the
// order sequences take under the process-wide graphics API: on OpenGL ES
// red and blue are exchanged (0xAABBGGRR becomes 0xAARRGGBB), which the
// sequence exchanges back as it writes its vertices; other APIs take it as
// it is.
std::uint32_t to_device_colour(std::uint32_t argb);

} // namespace Vexa_runtimecore::Map_renderer
