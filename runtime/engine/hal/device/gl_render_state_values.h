#pragma once

// The OpenGL ES values of the engine's render-state and draw enumerations.
namespace Vexa_runtimecore::HAL {

// Blend_factor -> GL blend factor; unknown values give GL_ZERO.
unsigned gl_blend_factor(int factor) noexcept;
// Compare_function -> GL comparison; unknown values give GL_LESS.
unsigned gl_compare_function(int function) noexcept;
// Stencil_op -> GL stencil operation; unknown values give GL_KEEP.
unsigned gl_stencil_op(int operation) noexcept;
// Primitive_type -> GL draw mode; unknown values draw points.
unsigned gl_primitive_mode(int primitive_type) noexcept;

} // namespace Vexa_runtimecore::HAL
