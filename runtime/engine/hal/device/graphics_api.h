#pragma once

namespace Vexa_runtimecore::HAL {

// The process-wide graphics API: 1 OpenGL ES, 2 Direct3D 9, 3 Direct3D 11;
// 0 until chosen. It is chosen once and never changes for the life of the
// process; every device and resource factory branches on it.

// The chosen API. A read before any choice chooses OpenGL ES, the one back
// end built on Linux, and stores it.
int graphics_api() noexcept;

// Chooses the API: 2 and 3 are stored as given, every other value as 1.
// Once an API is chosen, asking for OpenGL ES again does nothing and asking
// for Direct3D throws Internal_error_exception "Graphics API has already been
// set!".
void set_graphics_api(int api);

} // namespace Vexa_runtimecore::HAL
