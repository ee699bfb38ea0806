#include "hal/resources/resource_usage.h"

#include <GLES2/gl2.h>

namespace Vexa_runtimecore::HAL {

unsigned gl_buffer_usage(int usage) noexcept
{
    switch (usage) {
    case 1:
    case 2:
        return GL_STATIC_DRAW;
    case 3:
    case 4:
        return GL_DYNAMIC_DRAW;
    case 5:
    case 6:
        return GL_STREAM_DRAW;
    default:
        // The buffer's initial usage in OpenGL ES. Passing 0 instead would
        // make glBufferData fail with GL_INVALID_ENUM and leave the buffer
        // without storage, while every later write reported success.
        return GL_STATIC_DRAW;
    }
}

} // namespace Vexa_runtimecore::HAL
