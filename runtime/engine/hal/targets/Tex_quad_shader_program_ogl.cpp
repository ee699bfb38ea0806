/*
 * Holds the OpenGL ES shader text of the textured quad and looks up its uniforms by name. Both
 * programs share one vertex source and differ in the fragment source, so find_locations serves
 * both and the effects program adds just its lookup sampler. The names in the lookups must stay
 * equal to those in the sources, or setup in the base class fails.
 */
#include "hal/targets/Tex_quad_shader_program_ogl.h"

#include "hal/resources/Shader_program.h"

namespace Vexa_runtimecore::HAL {

namespace {

// With position_info (10, 20, 4, 2) the quad corner (-0.5, 0.5) lands at map position (8, 21)
// before the matrix is applied.
const char* const tex_quad_vertex_source = R"(
precision highp float;
uniform highp mat4 model_view_matrix;
uniform highp vec4 position_info;
attribute highp vec2 map_coord;
attribute lowp vec2 tex_coord;
varying vec2 v_texCoord;
void main()
{
    v_texCoord = tex_coord;
    vec2 position = position_info.xy + map_coord * position_info.zw;
    gl_Position = model_view_matrix * vec4(position, 0.0, 1.0);
})";

// The clamp keeps the division finite for a fully transparent texel. A texel of (0.25, 0, 0, 0.5)
// drawn at alpha 0.5 has inv_alpha 2 and comes out as (0.5, 0, 0, 0.25).
const char* const basic_fragment_source = R"(
#extension GL_OES_standard_derivatives : enable
precision mediump float;
uniform sampler2D sampler2d;
uniform lowp float alpha;
varying vec2 v_texCoord;
void main()
{
    vec4 colour = texture2D(sampler2d, v_texCoord);
    float inv_alpha = 1.0 / clamp(colour.a, 0.00390625, 1.0);
    gl_FragColor = colour * vec4(inv_alpha, inv_alpha, inv_alpha, alpha);
})";

const char* const advanced_fragment_source = R"(
#extension GL_OES_standard_derivatives : enable
precision mediump float;
uniform sampler2D sampler2d;
uniform sampler2D sampler_effects_lookup;
uniform lowp float alpha;
varying vec2 v_texCoord;
void main()
{
    vec4 colour = texture2D(sampler2d, v_texCoord);
    vec3 straight = colour.rgb / clamp(colour.a, 0.00390625, 1.0);
    float red = texture2D(sampler_effects_lookup, vec2(straight.r, 0.5)).b;
    float green = texture2D(sampler_effects_lookup, vec2(straight.g, 0.5)).g;
    float blue = texture2D(sampler_effects_lookup, vec2(straight.b, 0.5)).r;
    gl_FragColor = vec4(red, green, blue, colour.a * alpha);
})";

// All four locations are written even when one is missing, so the struct is usable only after a
// true result.
bool find_locations(const Shader_program& program, Tex_quad_shader_program::Locations& locations)
{
    locations.matrix = program.get_uniform_location(0, "model_view_matrix");
    locations.position_info = program.get_uniform_location(0, "position_info");
    locations.alpha = program.get_uniform_location(1, "alpha");
    locations.image_sampler = program.get_uniform_location(1, "sampler2d");
    return locations.matrix != -1 && locations.position_info != -1 && locations.alpha != -1
        && locations.image_sampler != -1;
}

} // namespace

std::shared_ptr<Shader_program> Tex_quad_shader_program_ogl::create_program(
    const std::shared_ptr<Device>& device, const std::string& name)
{
    return Shader_program::create(device, tex_quad_vertex_source, basic_fragment_source, name);
}

std::shared_ptr<Shader_program> Tex_quad_shader_program_ogl::create_advanced_program(
    const std::shared_ptr<Device>& device, const std::string& name)
{
    return Shader_program::create(device, tex_quad_vertex_source, advanced_fragment_source, name);
}

bool Tex_quad_shader_program_ogl::get_program_uniforms(
    const std::shared_ptr<Device>&, const std::shared_ptr<Shader_program>& program)
{
    return program && find_locations(*program, m_basic_locations);
}

bool Tex_quad_shader_program_ogl::get_advanced_uniforms(
    const std::shared_ptr<Device>&, const std::shared_ptr<Shader_program>& program)
{
    if (!program || !find_locations(*program, m_advanced_locations))
        return false;
    m_lookup_sampler_location = program->get_uniform_location(1, "sampler_effects_lookup");
    return m_lookup_sampler_location != -1;
}

} // namespace Vexa_runtimecore::HAL
