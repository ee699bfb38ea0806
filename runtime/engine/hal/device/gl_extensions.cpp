#include "hal/device/gl_extensions.h"

#include <EGL/egl.h>

namespace Vexa_runtimecore::HAL {

namespace {

template <typename Function>
void look_up(Function& entry, const char* name)
{
    entry = reinterpret_cast<Function>(eglGetProcAddress(name));
}

Gl_extension_functions load_extension_functions()
{
    Gl_extension_functions functions;
    look_up(functions.gen_vertex_arrays_oes, "glGenVertexArraysOES");
    look_up(functions.bind_vertex_array_oes, "glBindVertexArrayOES");
    look_up(functions.delete_vertex_arrays_oes, "glDeleteVertexArraysOES");
    look_up(functions.map_buffer_oes, "glMapBufferOES");
    look_up(functions.unmap_buffer_oes, "glUnmapBufferOES");
    look_up(functions.discard_framebuffer_ext, "glDiscardFramebufferEXT");
    return functions;
}

} // namespace

bool has_gl_extension(std::string_view name)
{
    return find_gl_extension(name).value_or(false);
}

std::optional<bool> find_gl_extension(std::string_view name)
{
    const GLubyte* extensions = glGetString(GL_EXTENSIONS);
    if (extensions == nullptr)
        return std::nullopt;
    return std::string_view(reinterpret_cast<const char*>(extensions)).find(name) != std::string_view::npos;
}

const Gl_extension_functions& gl_extension_functions()
{
    static const Gl_extension_functions functions = load_extension_functions();
    return functions;
}

} // namespace Vexa_runtimecore::HAL
