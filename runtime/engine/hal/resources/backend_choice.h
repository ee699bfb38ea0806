#pragma once

namespace Vexa_runtimecore::HAL {

// Every resource factory builds the OpenGL ES class unless the graphics API
// is Direct3D 9 (2) or 11 (3); those back ends are not built here, so the
// factories answer null for them.
constexpr bool is_opengl_es_api(int graphics_api) noexcept
{
    return graphics_api != 2 && graphics_api != 3;
}

} // namespace Vexa_runtimecore::HAL
