/*
 * Supplies the OpenGL ES steps that the base class calls from draw: the shader program and its
 * uniform locations, the capture texture, and the framebuffer copy that refills this texture
 * before each quad is drawn.
 */
#include "hal/targets/Magnifier_ogl.h"

#include "hal/kit/Bitmap.h"
#include "hal/resources/Shader_program.h"
#include "hal/resources/Texture.h"

#include <GLES2/gl2.h>

namespace Vexa_runtimecore::HAL {

namespace {

// The attribute names must match, letter for letter, those given to Vertex_attributes in
// init_resources.
const char* const magnifier_vertex_source = R"(
attribute highp vec2 a_coord;
attribute highp vec2 a_texCoord;
attribute highp vec2 a_overley_texCoord;
varying highp vec2 v_texCoord;
varying highp vec2 v_overlay_texCoord;
void main()
{
    v_texCoord = a_texCoord;
    v_overlay_texCoord = a_overley_texCoord;
    gl_Position = vec4(a_coord, 0.0, 1.0);
})";

// A white mask gives grey 0 and hides the map, while a black one gives 1 and keeps it. An overlay
// texel of colour 0.25 and alpha 0.5 becomes the straight colour 0.5 and is mixed in by half. The
// lower clamp of 1/256 prevents a division by zero where the overlay is fully transparent.
const char* const magnifier_fragment_source = R"(
#extension GL_OES_standard_derivatives : enable
precision highp float;
uniform sampler2D u_texture;
uniform sampler2D u_mask_texture;
uniform sampler2D u_overly_texture;
varying highp vec2 v_texCoord;
varying highp vec2 v_overlay_texCoord;
void main()
{
    lowp vec4 map = texture2D(u_texture, v_texCoord);
    lowp vec4 mask = texture2D(u_mask_texture, v_overlay_texCoord);
    float grey = 1.0 - (0.3 * mask.r + 0.59 * mask.g + 0.11 * mask.b);
    map *= grey;
    lowp vec4 overlay = texture2D(u_overly_texture, v_overlay_texCoord);
    vec3 straight = overlay.rgb / clamp(overlay.a, 0.00390625, 1.0);
    gl_FragColor = vec4(mix(map.rgb, straight, overlay.a), max(grey, overlay.a));
})";

} // namespace

bool Magnifier_ogl::create_capture_texture(const std::shared_ptr<Device>& device, int width, int height)
{
    auto bitmap = std::make_shared<Kit::Bitmap>();
    if (!bitmap->allocate(width, height))
        return false;
    Texture_description description;
    description.pixel_format = 3;
    description.usage = 1;
    description.wrap = 0;
    description.mipmap_mode = 0;
    description.filter = 1;
    description.width = width;
    description.height = height;
    // The bitmap only gives the texture its first storage; copy_from_frame_buffer later replaces
    // the image and its size.
    m_captured_texture = Texture::create(device, bitmap, description);
    return m_captured_texture != nullptr;
}

std::shared_ptr<Shader_program> Magnifier_ogl::create_program(
    const std::shared_ptr<Device>& device, const std::string& name)
{
    return Shader_program::create(device, magnifier_vertex_source, magnifier_fragment_source, name);
}

bool Magnifier_ogl::find_uniforms(const std::shared_ptr<Shader_program>& program)
{
    if (!program)
        return false;
    m_texture_location = program->get_uniform_location(1, "u_texture");
    m_mask_location = program->get_uniform_location(1, "u_mask_texture");
    m_overlay_location = program->get_uniform_location(1, "u_overly_texture");
    // In OpenGL ES, -1 means that the program has no active uniform of that name. One missing
    // sampler fails the whole initialisation, so draw never uses an unset location.
    return m_texture_location != -1 && m_mask_location != -1 && m_overlay_location != -1;
}

void Magnifier_ogl::copy_from_frame_buffer(
    const std::shared_ptr<Device>& device, int x, int y, int width, int height, const std::shared_ptr<Texture>& texture)
{
    // An empty rectangle leaves the texture as it was.
    if (!texture || width <= 0 || height <= 0)
        return;
    // glCopyTexImage2D writes to the texture bound to the active unit, so the bind has to come
    // first. GL_RGB drops the framebuffer's alpha, and the shader then reads the capture's alpha
    // as 1.
    texture->bind(device, 0);
    // The texture takes the rectangle's size, so (0, 0)-(1, 1) addresses
    // exactly the capture.
    glCopyTexImage2D(GL_TEXTURE_2D, 0, GL_RGB, x, y, width, height, 0);
}

} // namespace Vexa_runtimecore::HAL
