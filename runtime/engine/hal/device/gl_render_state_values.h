#pragma once

#include <GLES2/gl2.h>

// The OpenGL ES values of the engine's render-state and draw enumerations.
// Inline: a device looks several up for every state it applies.
namespace Vexa_runtimecore::HAL {

namespace gl_tables {

template <unsigned N>
constexpr unsigned look_up(const GLenum (&table)[N], int value, GLenum otherwise)
{
    return value >= 0 && static_cast<unsigned>(value) < N ? table[value] : otherwise;
}

inline constexpr GLenum blend_factors[] = {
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

inline constexpr GLenum compare_functions[] = {
    GL_NEVER,
    GL_LESS,
    GL_EQUAL,
    GL_LEQUAL,
    GL_GREATER,
    GL_NOTEQUAL,
    GL_GEQUAL,
    GL_ALWAYS,
};

inline constexpr GLenum stencil_ops[] = {
    GL_KEEP,
    GL_ZERO,
    GL_REPLACE,
    GL_INCR_WRAP,
    GL_INCR,
    GL_DECR_WRAP,
    GL_DECR,
    GL_INVERT,
};

inline constexpr GLenum primitive_modes[] = {
    GL_POINTS,
    GL_LINES,
    GL_LINE_STRIP,
    GL_TRIANGLES,
    GL_TRIANGLE_STRIP,
    GL_TRIANGLE_FAN,
};

} // namespace gl_tables

// Blend_factor -> GL blend factor; unknown values give GL_ZERO.
inline unsigned gl_blend_factor(int factor) noexcept
{
    return gl_tables::look_up(gl_tables::blend_factors, factor, GL_ZERO);
}

// Compare_function -> GL comparison; unknown values give GL_LESS.
inline unsigned gl_compare_function(int function) noexcept
{
    return gl_tables::look_up(gl_tables::compare_functions, function, GL_LESS);
}

// Stencil_op -> GL stencil operation; unknown values give GL_KEEP.
inline unsigned gl_stencil_op(int operation) noexcept
{
    return gl_tables::look_up(gl_tables::stencil_ops, operation, GL_KEEP);
}

// Primitive_type -> GL draw mode; unknown values draw points.
inline unsigned gl_primitive_mode(int primitive_type) noexcept
{
    return gl_tables::look_up(gl_tables::primitive_modes, primitive_type, GL_POINTS);
}

} // namespace Vexa_runtimecore::HAL
