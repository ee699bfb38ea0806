/*
 * Turns the engine's device calls into OpenGL ES 2 calls. apply_states walks the pending entries
 * of a Device_state in ascending kind order, and Gl_state_calls picks the OpenGL call from the
 * struct each entry holds. The list is only read here; emptying it is left to the caller. States
 * stay set in the context, so they must be applied before the draws and clears that rely on them.
 * Applying states and drawing end in check_gl_error, while viewport and clear calls do not.
 */
#include "hal/device/Device_ogl.h"

#include "hal/device/Device_state.h"
#include "hal/device/gl_render_state_values.h"

#ifndef NDEBUG
#include "common/errors/report_internal_error.h"
#include <string>
#endif

#include <GLES2/gl2.h>
#include <GLES2/gl2ext.h>

#include <cstdint>
#include <cstdio>
#include <typeinfo>

namespace Vexa_runtimecore::HAL {

namespace {

void set_enabled(GLenum capability, bool enabled)
{
    if (enabled)
        glEnable(capability);
    else
        glDisable(capability);
}

namespace RS = Render_state;

// The OpenGL calls of each kind, chosen by the struct a pending entry holds.
struct Gl_state_calls
{
    // OpenGL ES 2 has minimum and maximum only through GL_EXT_blend_minmax.
    Gl_extension_flag& blend_minmax;

    void operator()(const RS::Blend_state_enabled& state) const { set_enabled(GL_BLEND, state.enabled); }
    void operator()(const RS::Blend_function& f) const
    {
        glBlendFuncSeparate(gl_blend_factor(f.source_color), gl_blend_factor(f.destination_color),
            gl_blend_factor(f.source_alpha), gl_blend_factor(f.destination_alpha));
    }
    void operator()(const RS::Color_mask& m) const { glColorMask(m.red != 0, m.green != 0, m.blue != 0, m.alpha != 0); }
    // An equation OpenGL would reject makes no call: the error would be
    // reported at the next unrelated error check.
    void operator()(const RS::Blend_operation& state) const
    {
        switch (state.operation) {
        case 1:
            glBlendEquation(GL_FUNC_ADD);
            break;
        case 2:
            glBlendEquation(GL_FUNC_SUBTRACT);
            break;
        case 3:
            glBlendEquation(GL_FUNC_REVERSE_SUBTRACT);
            break;
        case 4:
            // Without the extension no call is made, so the equation set before stays in force.
            if (blend_minmax.present())
                glBlendEquation(GL_MIN_EXT);
            break;
        case 5:
            if (blend_minmax.present())
                glBlendEquation(GL_MAX_EXT);
            break;
        default:
            break;
        }
    }
    void operator()(const RS::Cull_mode& state) const
    {
        // The mode picks only the winding: 1 makes clockwise faces the front, 0 and 2
        // counter-clockwise ones. Which side is culled stays with glCullFace, by default the back.
        glFrontFace(state.mode == 1 ? GL_CW : GL_CCW);
        set_enabled(GL_CULL_FACE, state.mode != 0);
    }
    void operator()(const RS::Scissor_test_enabled& state) const { set_enabled(GL_SCISSOR_TEST, state.enabled); }
    // OpenGL ES fills every polygon.
    void operator()(const RS::Polygon_fill_mode&) const { }
    void operator()(const RS::Depth_test_enabled& state) const { set_enabled(GL_DEPTH_TEST, state.enabled); }
    void operator()(const RS::Depth_function& state) const { glDepthFunc(gl_compare_function(state.function)); }
    void operator()(const RS::Depth_write_enabled& state) const { glDepthMask(state.enabled); }
    void operator()(const RS::Stencil_test_enabled& state) const { set_enabled(GL_STENCIL_TEST, state.enabled); }
    void operator()(const RS::Stencil_function& f) const
    {
        // Both faces share reference and mask, so equal functions need one call; the defaults 7
        // and 7 take this path.
        if (f.front_function == f.back_function) {
            glStencilFuncSeparate(GL_FRONT_AND_BACK, gl_compare_function(f.front_function), f.reference, f.mask);
        } else {
            glStencilFuncSeparate(GL_FRONT, gl_compare_function(f.front_function), f.reference, f.mask);
            glStencilFuncSeparate(GL_BACK, gl_compare_function(f.back_function), f.reference, f.mask);
        }
    }
    // Sets the mask of front and back faces together.
    void operator()(const RS::Stencil_write_mask& state) const { glStencilMask(state.mask); }
    void operator()(const RS::Stencil_operation& o) const
    {
        // OpenGL's argument order is stencil fail, depth fail, pass; the fields must follow it.
        glStencilOpSeparate(GL_FRONT, gl_stencil_op(o.front_stencil_fail), gl_stencil_op(o.front_depth_fail),
            gl_stencil_op(o.front_pass));
        glStencilOpSeparate(
            GL_BACK, gl_stencil_op(o.back_stencil_fail), gl_stencil_op(o.back_depth_fail), gl_stencil_op(o.back_pass));
    }
    void operator()(const RS::Scissor_rect& r) const { glScissor(r.x, r.y, r.width, r.height); }
};

// Debug builds: the first error the calls of `where` left behind.
void check_gl_error([[maybe_unused]] const char* where)
{
#ifndef NDEBUG
    // glGetError returns one flag and clears it, so an error left by an earlier unchecked call,
    // such as clear, shows up under this name.
    if (const GLenum error = glGetError(); error != GL_NO_ERROR)
        Common::report_internal_error(std::string(where) + ": OpenGL error " + std::to_string(error));
#endif
}

} // namespace

void Device_ogl::apply_states(const Device_state& state)
{
    const auto& pending = state.pending_render_states();
    // With nothing pending no OpenGL call is made, not even the debug error check.
    if (pending.empty())
        return;
    // Holds a reference to the member, so the extension answer found during one apply is kept for
    // later ones.
    const Gl_state_calls calls { m_blend_minmax };
    for (const auto& [kind, value] : pending) {
        // The kind an entry is filed under must be the one it holds; one
        // outside the fifteen is reported and skipped.
        if (kind != value.kind()) {
            // A Cull_mode (kind 4) filed under 5 throws, leaving the entries before it applied and
            // those after it not; filed under 20 it is only reported and skipped.
            if (kind >= 0 && kind < Render_state::kind_count)
                throw std::bad_cast();
            std::puts("Device_ogl::apply_states(), we have some issues...");
            continue;
        }
        value.visit(calls);
    }
    // One check covers the whole batch, so a report does not tell which state caused it.
    check_gl_error("Device_ogl::apply_states");
}

void Device_ogl::draw_arrays(int primitive_type, const int* firsts, const int* counts, int n)
{
    const GLenum mode = gl_primitive_mode(primitive_type);
    // One draw call per range; firsts and counts must each hold n elements, and n of zero draws
    // nothing.
    for (int i = 0; i < n; ++i)
        glDrawArrays(mode, firsts[i], counts[i]);
    check_gl_error("Device_ogl::draw_arrays");
}

void Device_ogl::draw_indexed(int primitive_type, bool indices_32, int index_offset, int /*minimum_vertex*/,
    int /*vertex_count*/, int first_index, int index_count)
{
    const std::intptr_t index_size = indices_32 ? 4 : 2;
    // index_offset is in bytes, first_index in indices: offset 100 and first index 6 give 112 with
    // 16-bit indices and 124 with 32-bit ones. With an index buffer bound, OpenGL reads the
    // pointer argument as this offset into it.
    const std::intptr_t byte_offset = index_offset + first_index * index_size;
    // OpenGL ES 2 takes GL_UNSIGNED_INT indices only with GL_OES_element_index_uint.
    glDrawElements(gl_primitive_mode(primitive_type), index_count, indices_32 ? GL_UNSIGNED_INT : GL_UNSIGNED_SHORT,
        reinterpret_cast<const void*>(byte_offset));
    check_gl_error("Device_ogl::draw_indexed");
}

void Device_ogl::set_viewport(int x, int y, unsigned width, unsigned height)
{
    // GLsizei is signed, so both sizes must fit its positive range.
    glViewport(x, y, static_cast<GLsizei>(width), static_cast<GLsizei>(height));
}

void Device_ogl::clear(int flags, float red, float green, float blue, float alpha, float depth, int stencil)
{
    // Only the chosen buffers get a clear value and a mask bit; flags naming none of them clear
    // nothing.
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
    // The scissor test and the colour, depth and stencil write masks limit glClear too, so the
    // states applied last decide what it reaches.
    glClear(mask);
}

std::pair<int, int> Device_ogl::get_viewport_size() const
{
    GLint viewport[4] = {};
    // OpenGL answers x, y, width, height. It clamps sizes to its own maximum, so the result can be
    // smaller than what set_viewport asked for.
    glGetIntegerv(GL_VIEWPORT, viewport);
    return { viewport[2], viewport[3] };
}

} // namespace Vexa_runtimecore::HAL
