/*
 * Converts a packed colour for the current graphics API, swapping its first and third bytes on
 * OpenGL ES only.
 */
#include "map_renderer/pipeline/device_colour.h"

#include "hal/device/graphics_api.h"
#include "hal/resources/backend_choice.h"

namespace Vexa_runtimecore::Map_renderer {

std::uint32_t to_device_colour(std::uint32_t argb)
{
    if (!HAL::is_opengl_es_api(HAL::graphics_api()))
        return argb;
    return (argb & 0xff00ff00u) | (argb >> 16 & 0xffu) | (argb & 0xffu) << 16;
}

} // namespace Vexa_runtimecore::Map_renderer
