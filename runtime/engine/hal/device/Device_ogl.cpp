#include "hal/device/Device_ogl.h"

#include "hal/device/Device_state.h"
#include "hal/device/gl_extensions.h"
#include "hal/device/gl_render_state_values.h"

#ifndef NDEBUG
#include "common/errors/report_internal_error.h"
#include <string>
#endif

#include <GLES2/gl2.h>
#include <GLES2/gl2ext.h>

#include <cstdint>
#include <cstdio>

namespace Vexa_runtimecore::HAL {

namespace {

void set_enabled(GLenum capability, bool enabled)
{
    if (enabled)
        glEnable(capability);
    else
        glDisable(capability);
}

// Blend operation -> equation; 0 for one this context cannot do. OpenGL ES 2
// has minimum and maximum only through GL_EXT_blend_minmax.
GLenum blend_equation(int operation)
{
    switch (operation) {
    case 1:
        return GL_FUNC_ADD;
    case 2:
        return GL_FUNC_SUBTRACT;
    case 3:
        return GL_FUNC_REVERSE_SUBTRACT;
    case 4:
        return has_gl_extension("GL_EXT_blend_minmax") ? GL_MIN_EXT : 0;
    case 5:
        return has_gl_extension("GL_EXT_blend_minmax") ? GL_MAX_EXT : 0;
    default:
        return 0;
    }
}

void apply(int kind, const Render_state_value& value)
{
    namespace RS = Render_state;
    switch (kind) {
    case RS::Blend_state_enabled::kind:
        set_enabled(GL_BLEND, value.get<RS::Blend_state_enabled>().enabled);
        break;
    case RS::Blend_function::kind: {
        const auto& f = value.get<RS::Blend_function>();
        glBlendFuncSeparate(gl_blend_factor(f.source_color), gl_blend_factor(f.destination_color),
            gl_blend_factor(f.source_alpha), gl_blend_factor(f.destination_alpha));
        break;
    }
    case RS::Color_mask::kind: {
        const auto& m = value.get<RS::Color_mask>();
        glColorMask(m.red != 0, m.green != 0, m.blue != 0, m.alpha != 0);
        break;
    }
    case RS::Blend_operation::kind:
        // An equation OpenGL would reject makes no call: the error would be
        // reported at the next unrelated error check.
        if (const GLenum equation = blend_equation(value.get<RS::Blend_operation>().operation))
            glBlendEquation(equation);
        break;
    case RS::Cull_mode::kind: {
        const int mode = value.get<RS::Cull_mode>().mode;
        glFrontFace(mode == 1 ? GL_CW : GL_CCW);
        set_enabled(GL_CULL_FACE, mode != 0);
        break;
    }
    case RS::Scissor_test_enabled::kind:
        set_enabled(GL_SCISSOR_TEST, value.get<RS::Scissor_test_enabled>().enabled);
        break;
    case RS::Polygon_fill_mode::kind:
        // OpenGL ES fills every polygon.
        static_cast<void>(value.get<RS::Polygon_fill_mode>());
        break;
    case RS::Depth_test_enabled::kind:
        set_enabled(GL_DEPTH_TEST, value.get<RS::Depth_test_enabled>().enabled);
        break;
    case RS::Depth_function::kind:
        glDepthFunc(gl_compare_function(value.get<RS::Depth_function>().function));
        break;
    case RS::Depth_write_enabled::kind:
        glDepthMask(value.get<RS::Depth_write_enabled>().enabled);
        break;
    case RS::Stencil_test_enabled::kind:
        set_enabled(GL_STENCIL_TEST, value.get<RS::Stencil_test_enabled>().enabled);
        break;
    case RS::Stencil_function::kind: {
        const auto& f = value.get<RS::Stencil_function>();
        if (f.front_function == f.back_function) {
            glStencilFuncSeparate(GL_FRONT_AND_BACK, gl_compare_function(f.front_function), f.reference, f.mask);
        } else {
            glStencilFuncSeparate(GL_FRONT, gl_compare_function(f.front_function), f.reference, f.mask);
            glStencilFuncSeparate(GL_BACK, gl_compare_function(f.back_function), f.reference, f.mask);
        }
        break;
    }
    case RS::Stencil_write_mask::kind:
        glStencilMask(value.get<RS::Stencil_write_mask>().mask);
        break;
    case RS::Stencil_operation::kind: {
        const auto& o = value.get<RS::Stencil_operation>();
        glStencilOpSeparate(GL_FRONT, gl_stencil_op(o.front_stencil_fail), gl_stencil_op(o.front_depth_fail),
            gl_stencil_op(o.front_pass));
        glStencilOpSeparate(
            GL_BACK, gl_stencil_op(o.back_stencil_fail), gl_stencil_op(o.back_depth_fail), gl_stencil_op(o.back_pass));
        break;
    }
    case RS::Scissor_rect::kind: {
        const auto& r = value.get<RS::Scissor_rect>();
        glScissor(r.x, r.y, r.width, r.height);
        break;
    }
    default:
        std::puts("Device_ogl::apply_states(), we have some issues...");
        break;
    }
}

// Debug builds: the first error the calls of `where` left behind.
void check_gl_error([[maybe_unused]] const char* where)
{
#ifndef NDEBUG
    if (const GLenum error = glGetError(); error != GL_NO_ERROR)
        Common::report_internal_error(std::string(where) + ": OpenGL error " + std::to_string(error));
#endif
}

} // namespace

void Device_ogl::apply_states(const Device_state& state)
{
    const auto& pending = state.pending_render_states();
    if (pending.empty())
        return;
    for (const auto& [kind, value] : pending)
        apply(kind, value);
    check_gl_error("Device_ogl::apply_states");
}

void Device_ogl::draw_arrays(int primitive_type, const int* firsts, const int* counts, int n)
{
    const GLenum mode = gl_primitive_mode(primitive_type);
    for (int i = 0; i < n; ++i)
        glDrawArrays(mode, firsts[i], counts[i]);
    check_gl_error("Device_ogl::draw_arrays");
}

void Device_ogl::draw_indexed(int primitive_type, bool indices_32, int index_offset, int /*minimum_vertex*/,
    int /*vertex_count*/, int first_index, int index_count)
{
    const std::intptr_t index_size = indices_32 ? 4 : 2;
    const std::intptr_t byte_offset = index_offset + first_index * index_size;
    glDrawElements(gl_primitive_mode(primitive_type), index_count, indices_32 ? GL_UNSIGNED_INT : GL_UNSIGNED_SHORT,
        reinterpret_cast<const void*>(byte_offset));
    check_gl_error("Device_ogl::draw_indexed");
}

void Device_ogl::set_viewport(int x, int y, unsigned width, unsigned height)
{
    glViewport(x, y, static_cast<GLsizei>(width), static_cast<GLsizei>(height));
}

void Device_ogl::clear(int flags, float red, float green, float blue, float alpha, float depth, int stencil)
{
    GLbitfield mask = 0;
    if (flags & Clear_flags::depth) {
        glClearDepthf(depth);
        mask |= GL_DEPTH_BUFFER_BIT;
    }
    if (flags & Clear_flags::stencil) {
        glClearStencil(stencil);
        mask |= GL_STENCIL_BUFFER_BIT;
    }
    if (flags & Clear_flags::color) {
        glClearColor(red, green, blue, alpha);
        mask |= GL_COLOR_BUFFER_BIT;
    }
    glClear(mask);
}

std::pair<int, int> Device_ogl::get_viewport_size() const
{
    GLint viewport[4] = {};
    glGetIntegerv(GL_VIEWPORT, viewport);
    return { viewport[2], viewport[3] };
}

} // namespace Vexa_runtimecore::HAL
