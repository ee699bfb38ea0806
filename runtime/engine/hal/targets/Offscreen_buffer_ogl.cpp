/*
 * Supplies the OpenGL ES program with which the base class composites the layer, looks up its
 * uniforms, and drops the texture's contents once they have been drawn.
 */
#include "hal/targets/Offscreen_buffer_ogl.h"

#include "hal/device/gl_extensions.h"
#include "hal/resources/Shader_program.h"
#include "hal/targets/Frame_buffer_OGL.h"

namespace Vexa_runtimecore::HAL {

namespace {

const char* const offscreen_vertex_source = R"(
attribute mediump vec2 a_coord;
attribute mediump vec2 a_texCoord;
varying mediump vec2 v_texCoord;
void main()
{
    v_texCoord = a_texCoord;
    gl_Position = vec4(a_coord.x, a_coord.y, 0.0, 1.0);
})";

// A premultiplied texel of red 0.25 and alpha 0.5 at opacity 0.5 gets inv_alpha 2 and comes out as
// red 0.5, alpha 0.25.
const char* const offscreen_fragment_source = R"(
precision mediump float;
uniform sampler2D u_texture;
uniform lowp float u_alpha;
varying mediump vec2 v_texCoord;
void main()
{
    vec4 texel = texture2D(u_texture, v_texCoord);
    float inv_alpha = 1.0 / clamp(texel.a, 0.00390625, 1.0);
    gl_FragColor = texel * vec4(inv_alpha, inv_alpha, inv_alpha, u_alpha);
})";

} // namespace

Offscreen_buffer_ogl::Offscreen_buffer_ogl(const Clear_colour& clear_colour)
    : Offscreen_buffer(clear_colour)
{ }

std::shared_ptr<Shader_program> Offscreen_buffer_ogl::create_program(const std::shared_ptr<Device>& device)
{
    return Shader_program::create(device, offscreen_vertex_source, offscreen_fragment_source, "offscreen_buffer");
}

bool Offscreen_buffer_ogl::init_uniforms(const std::shared_ptr<Device>&, const std::shared_ptr<Shader_program>& program)
{
    if (!program)
        return false;
    m_texture_location = program->get_uniform_location(1, "u_texture");
    m_alpha_location = program->get_uniform_location(1, "u_alpha");
    // Both locations are required, since finish sets both uniforms without checking them.
    return m_texture_location != -1 && m_alpha_location != -1;
}

void Offscreen_buffer_ogl::discard_contents(const std::shared_ptr<Device>&)
{
    const auto discard = gl_extension_functions().discard_framebuffer_ext;
    const auto* frame_buffer = dynamic_cast<const Frame_buffer_OGL*>(m_frame_buffer.get());
    // Discarding is only an optimisation, so it is skipped silently where it is not available.
    // Name 0 is the default framebuffer in OpenGL and must not be discarded here.
    if (!discard || !frame_buffer || frame_buffer->framebuffer_name() == 0
        || !has_gl_extension("GL_EXT_discard_framebuffer"))
        return;
    GLint current = 0;
    // The discard acts on the bound framebuffer, but by now finish has drawn to another target.
    // The current binding is therefore saved and restored, or later drawing would go into the
    // layer's texture. After the discard the contents are undefined until the layer is drawn
    // again.
    glGetIntegerv(GL_FRAMEBUFFER_BINDING, &current);
    glBindFramebuffer(GL_FRAMEBUFFER, frame_buffer->framebuffer_name());
    const GLenum attachment = GL_COLOR_ATTACHMENT0;
    discard(GL_FRAMEBUFFER, 1, &attachment);
    glBindFramebuffer(GL_FRAMEBUFFER, static_cast<GLuint>(current));
}

} // namespace Vexa_runtimecore::HAL
