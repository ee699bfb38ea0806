/*
 * Turns GLSL text, vertex layouts and buffers into small draws whose pixels are read back, so a
 * test can judge a buffer or a texture by what it puts on the framebuffer. Both draw helpers keep
 * one order: program and buffer in use, layout made and bound to that program, frame cleared,
 * attributes enabled, states applied, draw, then everything undone before the pixels are read. A
 * layout must match its program by attribute name and its buffer by offset and stride. The query
 * helpers ask OpenGL directly, past the device.
 */
#include "gl_resources.h"

#include "hal/device/Rendering_device.h"
#include "hal/resources/Shader_program.h"
#include "hal/resources/Texture.h"
#include "hal/resources/Vertex_attributes.h"
#include "hal/resources/Vertex_buffer.h"

using namespace Vexa_runtimecore::HAL;

namespace {

// Positions pass through untouched, so callers supply clip space coordinates themselves. The point
// size is written because a draw of points takes it from the vertex shader.
const char* const colour_vertex_shader = R"(
attribute vec2 a_position;
attribute vec4 a_colour;
varying vec4 v_colour;
void main()
{
    v_colour = a_colour;
    gl_Position = vec4(a_position, 0.0, 1.0);
    gl_PointSize = 1.0;
})";

const char* const colour_fragment_shader = R"(
precision mediump float;
varying vec4 v_colour;
void main()
{
    gl_FragColor = v_colour;
})";

const char* const texture_vertex_shader = R"(
attribute vec2 a_position;
attribute vec2 a_tex_coord;
varying vec2 v_tex_coord;
void main()
{
    v_tex_coord = a_tex_coord;
    gl_Position = vec4(a_position, 0.0, 1.0);
})";

const char* const texture_fragment_shader = R"(
precision mediump float;
uniform sampler2D u_texture;
varying vec2 v_tex_coord;
void main()
{
    gl_FragColor = texture2D(u_texture, v_tex_coord);
})";

} // namespace

std::shared_ptr<Shader_program> make_colour_program(const std::shared_ptr<Device>& device)
{
    return Shader_program::create(device, colour_vertex_shader, colour_fragment_shader, "colour");
}

std::shared_ptr<Shader_program> make_texture_program(const std::shared_ptr<Device>& device)
{
    return Shader_program::create(device, texture_vertex_shader, texture_fragment_shader, "texture");
}

std::shared_ptr<Vertex_attributes> make_colour_layout(
    const std::shared_ptr<Device>& device, const std::shared_ptr<Shader_program>& program)
{
    // The colour starts at byte 8, after two 4-byte floats, and the stride is the whole vertex, 12
    // bytes with its four colour bytes.
    const auto layout = Vertex_attributes::create(
        device, { { 0, 0, 2, "a_position", 0 }, { 5, 0, 4, "a_colour", 8 } }, { { 0, int(sizeof(Colour_vertex)) } });
    EXPECT_TRUE(layout->bind_to_program(device, program));
    return layout;
}

Colour_vertex point_at(int x, std::array<std::uint8_t, 4> colour)
{
    // The half moves from the pixel's edge to its centre, where a one-pixel point covers just that
    // pixel. For x = 0 this gives 0.5 / 32 - 1 = -0.984375, for x = 63 it gives 0.984375; from x =
    // 64 on the point lies outside clip space.
    return { (static_cast<float>(x) + 0.5f) / 32.0f - 1.0f, 0.5f / 32.0f - 1.0f, colour };
}

std::vector<std::array<std::uint8_t, 4>> draw_points(const std::shared_ptr<Device>& device,
    const std::shared_ptr<Vertex_buffer>& buffer, int count, const Gl_fixture& gl)
{
    const auto program = make_colour_program(device);
    program->use(device);
    buffer->use(device, sizeof(Colour_vertex));
    const auto layout = make_colour_layout(device, program);
    // Clearing to zeros makes a pixel that no point reached read as 0, 0, 0, 0.
    glClearColor(0, 0, 0, 0);
    glClear(GL_COLOR_BUFFER_BIT);
    layout->enable_attributes(device, 0);
    device->apply_states();
    const int first = 0;
    device->rendering_device()->draw_arrays(Primitive_type::points, &first, &count, 1);
    layout->disable_attributes(device);
    buffer->unbind(device);
    program->deactivate(device);
    std::vector<std::array<std::uint8_t, 4>> pixels;
    for (int x = 0; x < count; ++x)
        pixels.push_back(gl.read_pixel(x, 0));
    return pixels;
}

GLint buffer_parameter(GLenum target, GLuint buffer, GLenum name)
{
    // The buffer stays bound to the target afterwards. The -1 survives when the query fails, since
    // OpenGL then leaves the output alone.
    glBindBuffer(target, buffer);
    GLint value = -1;
    glGetBufferParameteriv(target, name, &value);
    return value;
}

GLint gl_integer(GLenum name)
{
    GLint value = -1;
    glGetIntegerv(name, &value);
    return value;
}

std::vector<std::uint8_t> draw_texture(
    const std::shared_ptr<Device>& device, const std::shared_ptr<Texture>& texture, const Gl_fixture& gl)
{
    // Rows of x, y, u, v in strip order: bottom left, bottom right, top left, top right. Four
    // floats make the stride of 16 and put the texture coordinate at byte 8.
    const float quad[] = { -1, -1, 0, 0, 1, -1, 1, 0, -1, 1, 0, 1, 1, 1, 1, 1 };
    const auto buffer = Vertex_buffer::create(device, sizeof quad, 4);
    buffer->set_data(device, quad, 0, sizeof quad, true, false);
    const auto program = make_texture_program(device);
    program->use(device);
    buffer->use(device, 16);
    const auto layout = Vertex_attributes::create(
        device, { { 0, 0, 2, "a_position", 0 }, { 1, 0, 2, "a_tex_coord", 8 } }, { { 0, 16 } });
    EXPECT_TRUE(layout->bind_to_program(device, program));
    glClearColor(0, 0, 0, 0);
    glClear(GL_COLOR_BUFFER_BIT);
    layout->enable_attributes(device, 0);
    texture->bind(device, 0);
    // The sampler gets the same unit, 0, that the texture was bound to just above.
    program->set_texture(device, program->get_uniform_location(1, "u_texture"), texture, 0);
    device->apply_states();
    const int first = 0;
    const int count = 4;
    device->rendering_device()->draw_arrays(Primitive_type::triangle_strip, &first, &count, 1);
    layout->disable_attributes(device);
    buffer->unbind(device);
    program->deactivate(device);
    return gl.read_frame();
}
