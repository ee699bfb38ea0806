/*
 * Supplies the OpenGL ES shader text for drawing an image in viewport space and finds the uniform
 * locations the base class draws with. The program must exist before init_uniforms can fill the
 * three location members.
 */
#include "hal/targets/Screen_image_renderer_ogl.h"

#include "hal/resources/Shader_program.h"

namespace Vexa_runtimecore::HAL {

namespace {

// position_info is in clip units: (-0.5, 0, 1, 2) sends corner (-0.5, -0.5) to (-1, -1) and (0.5,
// 0.5) to (0, 1), the left half of the viewport.
const char* const screen_vertex_source = R"(
uniform highp vec4 position_info;
attribute highp vec2 screen_coord;
attribute mediump vec2 tex_coord;
varying mediump vec2 v_tex_coord;
void main()
{
    v_tex_coord = tex_coord;
    gl_Position = vec4(position_info.xy + screen_coord * position_info.zw, 0.0, 1.0);
})";

const char* const screen_fragment_source = R"(
precision mediump float;
uniform sampler2D sampler2d;
uniform lowp float alpha;
varying mediump vec2 v_tex_coord;
void main()
{
    gl_FragColor = texture2D(sampler2d, v_tex_coord) * vec4(1.0, 1.0, 1.0, alpha);
})";

} // namespace

Screen_image_renderer_ogl::Screen_image_renderer_ogl(std::shared_ptr<Image_ARGB_32> source_image)
    : Screen_image_renderer(std::move(source_image))
{ }

std::shared_ptr<Shader_program> Screen_image_renderer_ogl::create_program(
    const std::shared_ptr<Device>& device, const std::string& name)
{
    return Shader_program::create(device, screen_vertex_source, screen_fragment_source, name);
}

bool Screen_image_renderer_ogl::init_uniforms(
    const std::shared_ptr<Device>&, const std::shared_ptr<Shader_program>& program)
{
    if (!program)
        return false;
    // The first argument is 0 for a uniform of the vertex source and 1 for one of the fragment
    // source.
    m_position_info_location = program->get_uniform_location(0, "position_info");
    m_alpha_location = program->get_uniform_location(1, "alpha");
    m_sampler_location = program->get_uniform_location(1, "sampler2d");
    return m_position_info_location != -1 && m_alpha_location != -1 && m_sampler_location != -1;
}

} // namespace Vexa_runtimecore::HAL
