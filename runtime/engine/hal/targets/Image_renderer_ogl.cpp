/*
 * Supplies the GLSL program that draws a textured image and looks up the uniform locations that
 * the base class hands out. Image_renderer::initialize calls create_program first and gives its
 * result to init_uniforms.
 */
#include "hal/targets/Image_renderer_ogl.h"

#include "hal/resources/Shader_program.h"

namespace Vexa_runtimecore::HAL {

namespace {

const char* const image_vertex_source = R"(
uniform highp mat4 model_view_matrix;
attribute highp vec2 map_coord;
attribute mediump vec2 tex_coord;
varying mediump vec2 v_tex_coord;
void main()
{
    v_tex_coord = tex_coord;
    gl_Position = model_view_matrix * vec4(map_coord.x, map_coord.y, 0.0, 1.0);
})";

// With alpha 0.5, a texel (0.25, 0.125, 0, 0.5) is scaled by 2 and comes out as (0.5, 0.25, 0,
// 0.25). The lower limit on the texel's alpha avoids a division by zero for fully transparent
// texels.
const char* const image_fragment_source = R"(
precision mediump float;
uniform sampler2D sampler_2d;
uniform lowp float alpha;
varying mediump vec2 v_tex_coord;
void main()
{
    vec4 texel = texture2D(sampler_2d, v_tex_coord);
    float inv_alpha = 1.0 / clamp(texel.a, 0.00390625, 1.0);
    gl_FragColor = texel * vec4(inv_alpha, inv_alpha, inv_alpha, alpha);
})";

} // namespace

std::shared_ptr<Shader_program> Image_renderer_ogl::create_program(const std::shared_ptr<Device>& device)
{
    return Shader_program::create(device, image_vertex_source, image_fragment_source, "image_renderer");
}

bool Image_renderer_ogl::init_uniforms(const std::shared_ptr<Device>&, const std::shared_ptr<Shader_program>& program)
{
    if (!program)
        return false;
    // The first argument is 0 for the uniform of the vertex text and 1 for those of the fragment
    // text.
    m_matrix_location = program->get_uniform_location(0, "model_view_matrix");
    m_sampler_location = program->get_uniform_location(1, "sampler_2d");
    m_alpha_location = program->get_uniform_location(1, "alpha");
    // A single missing uniform fails the setup, so renaming one in the shader texts means renaming
    // it here too.
    return m_matrix_location != -1 && m_sampler_location != -1 && m_alpha_location != -1;
}

} // namespace Vexa_runtimecore::HAL
