/*
 * Turns the engine's render-state numbers into OpenGL ES enums by using each as an index into a
 * constant table. The public functions share one bounds-checked lookup and differ in table and
 * fallback.
 */
#include "hal/device/gl_render_state_values.h"

#include <GLES2/gl2.h>

namespace Vexa_runtimecore::HAL {

namespace {

// N is deduced from the table, so an added entry widens the accepted range by itself.
template <unsigned N>
unsigned look_up(const GLenum (&table)[N], int value, GLenum otherwise)
{
    return value >= 0 && static_cast<unsigned>(value) < N ? table[value] : otherwise;
}

// Order is the mapping: 4 gives GL_SRC_ALPHA, while 11 is past the end and gives GL_ZERO.
constexpr GLenum blend_factors[] = {
    GL_ZERO,
    GL_ONE,
    GL_SRC_COLOR,
    GL_ONE_MINUS_SRC_COLOR,
    GL_SRC_ALPHA,
    GL_ONE_MINUS_SRC_ALPHA,
    GL_DST_COLOR,
    GL_ONE_MINUS_DST_COLOR,
    GL_DST_ALPHA,
    GL_ONE_MINUS_DST_ALPHA,
    GL_SRC_ALPHA_SATURATE,
};

constexpr GLenum compare_functions[] = {
    GL_NEVER,
    GL_LESS,
    GL_EQUAL,
    GL_LEQUAL,
    GL_GREATER,
    GL_NOTEQUAL,
    GL_GEQUAL,
    GL_ALWAYS,
};

// The wrapping operation precedes the clamping one: 3 wraps, 4 stops at the maximum.
constexpr GLenum stencil_ops[] = {
    GL_KEEP,
    GL_ZERO,
    GL_REPLACE,
    GL_INCR_WRAP,
    GL_INCR,
    GL_DECR_WRAP,
    GL_DECR,
    GL_INVERT,
};

constexpr GLenum primitive_modes[] = {
    GL_POINTS,
    GL_LINES,
    GL_LINE_STRIP,
    GL_TRIANGLES,
    GL_TRIANGLE_STRIP,
    GL_TRIANGLE_FAN,
};

} // namespace

unsigned gl_blend_factor(int factor) noexcept
{
    return look_up(blend_factors, factor, GL_ZERO);
}

unsigned gl_compare_function(int function) noexcept
{
    return look_up(compare_functions, function, GL_LESS);
}

unsigned gl_stencil_op(int operation) noexcept
{
    return look_up(stencil_ops, operation, GL_KEEP);
}

unsigned gl_primitive_mode(int primitive_type) noexcept
{
    return look_up(primitive_modes, primitive_type, GL_POINTS);
}

} // namespace Vexa_runtimecore::HAL
