#pragma once

#include "hal/resources/Device.h"

#include "gl_fixture.h"

#include <gtest/gtest.h>

#include <GLES2/gl2.h>

#include <array>
#include <cstdint>
#include <memory>
#include <vector>

namespace Vexa_runtimecore::HAL {
class Shader_program;
class Vertex_attributes;
class Vertex_buffer;
} // namespace Vexa_runtimecore::HAL

// A 64 × 64 framebuffer on llvmpipe and an OpenGL ES device drawing into it.
class Gl_resources_test : public testing::Test
{
protected:
    Gl_fixture gl { 64, 64 };
    std::shared_ptr<Vexa_runtimecore::HAL::Device> device = Vexa_runtimecore::HAL::Device::create(1, nullptr);
};

// One point of the colour program: a position in clip space and RGBA bytes.
struct Colour_vertex
{
    float x;
    float y;
    std::array<std::uint8_t, 4> colour;
};

// Programs whose attributes are "a_position" (2 floats) and "a_colour" (4
// normalised bytes), or "a_position" and "a_tex_coord" (2 floats) sampling
// "u_texture". Points are one pixel big.
std::shared_ptr<Vexa_runtimecore::HAL::Shader_program> make_colour_program(
    const std::shared_ptr<Vexa_runtimecore::HAL::Device>& device);
std::shared_ptr<Vexa_runtimecore::HAL::Shader_program> make_texture_program(
    const std::shared_ptr<Vexa_runtimecore::HAL::Device>& device);
// The layout of Colour_vertex on stream 0, bound to the colour program.
std::shared_ptr<Vexa_runtimecore::HAL::Vertex_attributes> make_colour_layout(
    const std::shared_ptr<Vexa_runtimecore::HAL::Device>& device,
    const std::shared_ptr<Vexa_runtimecore::HAL::Shader_program>& program);

// The centre of pixel column x of row 0 in a 64-pixel-wide viewport.
Colour_vertex point_at(int x, std::array<std::uint8_t, 4> colour);

// Draws `count` points of the buffer (Colour_vertex rows) with the colour
// program and answers row 0's first `count` pixels: what the buffer holds.
std::vector<std::array<std::uint8_t, 4>> draw_points(const std::shared_ptr<Vexa_runtimecore::HAL::Device>& device,
    const std::shared_ptr<Vexa_runtimecore::HAL::Vertex_buffer>& buffer, int count, const Gl_fixture& gl);

GLint gl_integer(GLenum name);
// A parameter of the buffer object, bound to the target for the query.
GLint buffer_parameter(GLenum target, GLuint buffer, GLenum name);

namespace Vexa_runtimecore::HAL {
class Texture;
}

// Draws the texture over the whole viewport from unit 0 with the texture
// program (texture coordinate 0 at the bottom left) and answers the frame,
// row by row from the bottom.
std::vector<std::uint8_t> draw_texture(const std::shared_ptr<Vexa_runtimecore::HAL::Device>& device,
    const std::shared_ptr<Vexa_runtimecore::HAL::Texture>& texture, const Gl_fixture& gl);
