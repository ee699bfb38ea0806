#pragma once

namespace Vexa_runtimecore::HAL {

// The OpenGL ES buffer usage of a buffer usage code: 1 and 2 static, 3 and 4
// dynamic, 5 and 6 streamed; any other code gives the API's default,
// GL_STATIC_DRAW.
unsigned gl_buffer_usage(int usage) noexcept;

} // namespace Vexa_runtimecore::HAL
