/*
 * Checks the rewriting of shader text, written for OpenGL ES, into the GLSL dialect that a given
 * context accepts. Context kinds are derived from a version string, a profile mask and an
 * extension list, so no live context is needed. The same two texts go through each translated case
 * and are compared whole, down to blank lines.
 */
#include "hal/resources/glsl_dialect.h"

#include "hal/device/gl_context_kind.h"

#include <gtest/gtest.h>

#include <string>

namespace glsl_dialect_test {

using namespace Vexa_runtimecore::HAL;

// In the form of the engine's programs: a derivatives extension, default
// precisions, qualified declarations, a comment that names a qualifier.
const std::string vertex_text = R"(precision highp float;
attribute highp vec2 coord;
attribute lowp vec4 color;
varying lowp vec4 my_color;
void main()
{
    // highp all the way
    my_color = color;
    gl_Position = vec4(coord, 0.0, 1.0);
}
)";

// The name "highpass" begins with a qualifier and "sampler2d" differs from its type only in case:
// a rewrite that matched less than whole, exact words would damage them.
const std::string fragment_text = R"(
#extension GL_OES_standard_derivatives : enable
precision mediump float;
uniform sampler2D sampler2d;
varying lowp vec4 my_color;
varying vec2 highpass;
void main()
{
    gl_FragColor = texture2D(sampler2d, highpass) * my_color;
}
)";

Gl_context_kind context(const char* version, int profile_mask, bool es2_compatibility)
{
    return gl_context_kind_from(version, profile_mask,
        es2_compatibility ? std::vector<std::string> { "GL_ARB_ES2_compatibility" } : std::vector<std::string> {});
}

TEST(glsl_for_context, opengl_es_gets_the_text_and_a_desktop_that_takes_glsl_es_it_under_version_100)
{
    EXPECT_EQ(glsl_for_context(fragment_text, Shader_stage::fragment, context("OpenGL ES 2.0 Mesa", 0, false)),
        fragment_text);
    // Core or compatibility makes no difference once GL_ARB_ES2_compatibility is listed: both get
    // the text itself behind one version line.
    for (const Gl_context_kind& kind :
        { context("4.5 (Compatibility Profile) Mesa", 2, true), context("4.5 (Core Profile) Mesa", 1, true) }) {
        EXPECT_EQ(glsl_for_context(vertex_text, Shader_stage::vertex, kind), "#version 100\n" + vertex_text);
        EXPECT_EQ(glsl_for_context(fragment_text, Shader_stage::fragment, kind), "#version 100\n" + fragment_text);
    }
    // A text with a version of its own is the author's choice.
    const std::string versioned = "\n  #version 330 core\nvoid main() {}\n";
    // The directive is found behind an empty line and leading spaces. This context would otherwise
    // get a translation to GLSL 150.
    EXPECT_EQ(
        glsl_for_context(versioned, Shader_stage::vertex, context("3.3 (Core Profile) Mesa", 1, false)), versioned);
}

TEST(glsl_for_context, a_compatibility_context_without_glsl_es_gets_glsl_120)
{
    const Gl_context_kind kind = context("2.1 Mesa", 0, false);
    // Precision statements and precision qualifiers go, but "highp" inside the comment stays. One
    // empty line follows the version line.
    EXPECT_EQ(glsl_for_context(vertex_text, Shader_stage::vertex, kind), R"(#version 120

attribute vec2 coord;
attribute vec4 color;
varying vec4 my_color;
void main()
{
    // highp all the way
    my_color = color;
    gl_Position = vec4(coord, 0.0, 1.0);
}
)");
    // The extension line goes as well, and the text's own leading line break does not add a second
    // empty line.
    EXPECT_EQ(glsl_for_context(fragment_text, Shader_stage::fragment, kind), R"(#version 120

uniform sampler2D sampler2d;
varying vec4 my_color;
varying vec2 highpass;
void main()
{
    gl_FragColor = texture2D(sampler2d, highpass) * my_color;
}
)");
}

TEST(glsl_for_context, a_core_profile_without_glsl_es_gets_glsl_150_with_inputs_outputs_and_a_colour_output)
{
    const Gl_context_kind kind = context("3.3 (Core Profile) Mesa", 1, false);
    // The stage decides what a varying becomes: "out" here, "in" for the fragment text below,
    // while an attribute becomes "in".
    EXPECT_EQ(glsl_for_context(vertex_text, Shader_stage::vertex, kind), R"(#version 150

in vec2 coord;
in vec4 color;
out vec4 my_color;
void main()
{
    // highp all the way
    my_color = color;
    gl_Position = vec4(coord, 0.0, 1.0);
}
)");
    // The output that replaces gl_FragColor has to be declared before its use, so it comes
    // straight after the version line. The call texture2D becomes texture, yet the variable
    // sampler2d keeps its name.
    EXPECT_EQ(glsl_for_context(fragment_text, Shader_stage::fragment, kind), R"(#version 150
out vec4 tf_FragColor;

uniform sampler2D sampler2d;
in vec4 my_color;
in vec2 highpass;
void main()
{
    tf_FragColor = texture(sampler2d, highpass) * my_color;
}
)");
}

} // namespace glsl_dialect_test
