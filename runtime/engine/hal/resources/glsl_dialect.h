#pragma once

#include <string>

namespace Vexa_runtimecore::HAL {

struct Gl_context_kind;

// The stage a shader text is compiled for.
enum class Shader_stage { vertex, fragment };

// The engine's programs are GLSL ES 1.00 texts without a version line. This
// is the text the compiler of a context of that kind takes for one of them,
// drawing the same:
// - OpenGL ES: the text as it is;
// - desktop OpenGL that takes GLSL ES (GL_ARB_ES2_compatibility): the text
//   under "#version 100";
// - other desktop compatibility contexts: GLSL 1.20, without the precision
//   statements and qualifiers it lacks and without the derivatives
//   extension, which it has in its core;
// - other desktop core profiles: GLSL 1.50, which also names the stage's
//   inputs and outputs "in" and "out", samples with texture() and writes a
//   declared colour output in place of gl_FragColor.
// A text that starts with its own "#version" line is left as it is.
std::string glsl_for_context(const std::string& es_text, Shader_stage stage, const Gl_context_kind& kind);

} // namespace Vexa_runtimecore::HAL
