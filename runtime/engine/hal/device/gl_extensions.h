#pragma once

#include <GLES2/gl2.h>
#include <GLES2/gl2ext.h>

#include <optional>
#include <string_view>

namespace Vexa_runtimecore::HAL {

// Whether the current context has the OpenGL ES extension name; false
// without a current context. On a desktop context the OpenGL ES extensions
// the engine uses are answered by the desktop version or extension that
// holds their function (GL_OES_vertex_array_object by OpenGL 3.0, for
// example); every other name by the context's own list.
bool has_gl_extension(std::string_view name);

// The same, or nothing without a current context.
std::optional<bool> find_gl_extension(std::string_view name);

// The extension entry points the device layer calls, looked up through EGL
// once per process on the first context that asks: the OpenGL ES names on
// an OpenGL ES context, the desktop functions of the same signature on a
// desktop one (glGenVertexArrays for glGenVertexArraysOES, glMapBuffer for
// glMapBufferOES, glInvalidateFramebuffer for glDiscardFramebufferEXT). An
// entry the context does not support is null; callers check the entry and
// the extension (has_gl_extension) before every call.
struct Gl_extension_functions
{
    PFNGLGENVERTEXARRAYSOESPROC gen_vertex_arrays_oes = nullptr;
    PFNGLBINDVERTEXARRAYOESPROC bind_vertex_array_oes = nullptr;
    PFNGLDELETEVERTEXARRAYSOESPROC delete_vertex_arrays_oes = nullptr;
    PFNGLMAPBUFFEROESPROC map_buffer_oes = nullptr;
    PFNGLUNMAPBUFFEROESPROC unmap_buffer_oes = nullptr;
    PFNGLDISCARDFRAMEBUFFEREXTPROC discard_framebuffer_ext = nullptr;
};

// Empty (every entry null) while no context is current.
const Gl_extension_functions& gl_extension_functions();

} // namespace Vexa_runtimecore::HAL
