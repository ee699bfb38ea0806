#include "hal/device/gl_extensions.h"

#include "hal/device/gl_context_kind.h"

#include <EGL/egl.h>

#include <array>
#include <atomic>
#include <optional>

namespace Vexa_runtimecore::HAL {

namespace {

// An OpenGL ES extension whose function desktop OpenGL holds from a version
// on, or through an extension of its own.
struct Desktop_equivalent
{
    std::string_view es_name;
    int major;
    int minor;
    std::string_view desktop_extension;
};

// Desktop OpenGL 2.0 has 32-bit indices, minimum and maximum blending,
// derivatives and buffer mapping (1.5) in its core; the other two came
// later.
constexpr std::array<Desktop_equivalent, 8> desktop_equivalents { {
    { "GL_EXT_blend_minmax", 2, 0, {} },
    { "GL_OES_element_index_uint", 2, 0, {} },
    { "GL_OES_standard_derivatives", 2, 0, {} },
    { "GL_OES_mapbuffer", 2, 0, {} },
    { "GL_OES_rgb8_rgba8", 2, 0, {} },
    { "GL_OES_vertex_array_object", 3, 0, "GL_ARB_vertex_array_object" },
    { "GL_OES_packed_depth_stencil", 3, 0, "GL_EXT_packed_depth_stencil" },
    { "GL_EXT_discard_framebuffer", 4, 3, "GL_ARB_invalidate_subdata" },
} };

bool has_extension(const Gl_context_kind& kind, std::string_view name)
{
    if (kind.es)
        return kind.has_extension(name);
    for (const Desktop_equivalent& equivalent : desktop_equivalents)
        if (equivalent.es_name == name)
            return kind.version_at_least(equivalent.major, equivalent.minor)
                || (!equivalent.desktop_extension.empty() && kind.has_extension(equivalent.desktop_extension));
    return kind.has_extension(name);
}

template <typename Function>
void look_up(Function& entry, const char* name)
{
    entry = reinterpret_cast<Function>(eglGetProcAddress(name));
}

// Only the entries of extensions the context has: an entry EGL hands out
// for another API's function must not be called.
Gl_extension_functions load_extension_functions(const Gl_context_kind& kind)
{
    Gl_extension_functions functions;
    if (has_extension(kind, "GL_OES_vertex_array_object")) {
        look_up(functions.gen_vertex_arrays_oes, kind.es ? "glGenVertexArraysOES" : "glGenVertexArrays");
        look_up(functions.bind_vertex_array_oes, kind.es ? "glBindVertexArrayOES" : "glBindVertexArray");
        look_up(functions.delete_vertex_arrays_oes, kind.es ? "glDeleteVertexArraysOES" : "glDeleteVertexArrays");
    }
    if (has_extension(kind, "GL_OES_mapbuffer")) {
        look_up(functions.map_buffer_oes, kind.es ? "glMapBufferOES" : "glMapBuffer");
        look_up(functions.unmap_buffer_oes, kind.es ? "glUnmapBufferOES" : "glUnmapBuffer");
    }
    if (has_extension(kind, "GL_EXT_discard_framebuffer"))
        look_up(functions.discard_framebuffer_ext, kind.es ? "glDiscardFramebufferEXT" : "glInvalidateFramebuffer");
    return functions;
}

} // namespace

bool has_gl_extension(std::string_view name)
{
    return find_gl_extension(name).value_or(false);
}

std::optional<bool> find_gl_extension(std::string_view name)
{
    const Gl_context_kind* kind = current_gl_context_kind();
    if (kind == nullptr)
        return std::nullopt;
    return has_extension(*kind, name);
}

const Gl_extension_functions& gl_extension_functions()
{
    // Asked before every draw: once loaded, no further look at the context.
    static std::atomic<const Gl_extension_functions*> loaded { nullptr };
    if (const Gl_extension_functions* functions = loaded.load(std::memory_order_acquire))
        return *functions;
    static const Gl_extension_functions none;
    const Gl_context_kind* kind = current_gl_context_kind();
    if (kind == nullptr)
        return none;
    static const Gl_extension_functions functions = load_extension_functions(*kind);
    loaded.store(&functions, std::memory_order_release);
    return functions;
}

} // namespace Vexa_runtimecore::HAL
