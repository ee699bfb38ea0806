#pragma once

#include <GLES2/gl2.h>
#include <GLES2/gl2ext.h>

#include <optional>
#include <string_view>

namespace Vexa_runtimecore::HAL {

// Whether the current context's extension string holds name; false without a
// current context.
bool has_gl_extension(std::string_view name);

// The same, or nothing without a current context.
std::optional<bool> find_gl_extension(std::string_view name);

// The OpenGL ES extension entry points the device layer calls, looked up
// through EGL once per process. A null entry is missing; callers check the
// entry and the extension (has_gl_extension) before every call, as EGL may
// hand out entries the context does not support.
struct Gl_extension_functions
{
    PFNGLGENVERTEXARRAYSOESPROC gen_vertex_arrays_oes = nullptr;
    PFNGLBINDVERTEXARRAYOESPROC bind_vertex_array_oes = nullptr;
    PFNGLDELETEVERTEXARRAYSOESPROC delete_vertex_arrays_oes = nullptr;
    PFNGLMAPBUFFEROESPROC map_buffer_oes = nullptr;
    PFNGLUNMAPBUFFEROESPROC unmap_buffer_oes = nullptr;
    PFNGLDISCARDFRAMEBUFFEREXTPROC discard_framebuffer_ext = nullptr;
};

const Gl_extension_functions& gl_extension_functions();

} // namespace Vexa_runtimecore::HAL
