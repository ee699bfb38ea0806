/*
 * Draws and clears through Device_ogl and judges the result by pixels read back and by OpenGL's
 * own state. The frame is split into four quadrants, and the vertex and index helpers lay out
 * their data quadrant by quadrant, so a wrong range or offset lights the wrong one. The program
 * paints red at a settable depth. A test uploads its vertices, and indices if it needs them,
 * before it draws, since draws read the buffers and attribute pointers set up by then. TearDown
 * fails a test that leaves an OpenGL error behind.
 */
#include "hal/device/Device_ogl.h"

#include "gl_fixture.h"

#include <GLES2/gl2.h>
#include <GLES2/gl2ext.h>
#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <stdexcept>
#include <vector>

namespace Device_ogl_draw_test {

using namespace Vexa_runtimecore::HAL;

using Pixel = std::array<std::uint8_t, 4>;
const Pixel red { 255, 0, 0, 255 };
const Pixel opaque_black { 0, 0, 0, 255 };

GLuint compile(GLenum kind, const char* source)
{
    const GLuint shader = glCreateShader(kind);
    glShaderSource(shader, 1, &source, nullptr);
    glCompileShader(shader);
    GLint compiled = GL_FALSE;
    glGetShaderiv(shader, GL_COMPILE_STATUS, &compiled);
    // A faulty source raises no OpenGL error, so the status has to be asked for.
    if (!compiled)
        throw std::runtime_error("test shader does not compile");
    return shader;
}

// Fills 2D positions (attribute 0) with one colour at one depth.
class Solid_program
{
public:
    Solid_program()
    {
        program_ = glCreateProgram();
        const GLuint vertex = compile(GL_VERTEX_SHADER,
            "attribute vec2 a_position; uniform float u_depth;"
            "void main() { gl_Position = vec4(a_position, u_depth, 1.0); }");
        const GLuint fragment = compile(GL_FRAGMENT_SHADER,
            "precision mediump float; uniform vec4 u_color;"
            "void main() { gl_FragColor = u_color; }");
        glAttachShader(program_, vertex);
        glAttachShader(program_, fragment);
        // Takes effect at the next link, so it has to come before glLinkProgram; set_vertices
        // relies on location 0.
        glBindAttribLocation(program_, 0, "a_position");
        glLinkProgram(program_);
        glDeleteShader(vertex);
        glDeleteShader(fragment);
        // glUniform calls write to the program in use, so this precedes them; set_depth relies on
        // the program still being current.
        glUseProgram(program_);
        glUniform4f(glGetUniformLocation(program_, "u_color"), 1, 0, 0, 1);
        glUniform1f(glGetUniformLocation(program_, "u_depth"), 0);
    }
    ~Solid_program() { glDeleteProgram(program_); }
    void set_depth(float depth) { glUniform1f(glGetUniformLocation(program_, "u_depth"), depth); }

private:
    GLuint program_ = 0;
};

// The four quadrants of the frame: 0 bottom left, 1 bottom right, 2 top
// left, 3 top right.
constexpr float quadrant_corners[4][2] = { { -1, -1 }, { 0, -1 }, { -1, 0 }, { 0, 0 } };

class Device_ogl_draw_test : public testing::Test
{
protected:
    Device_ogl_draw_test()
    {
        glGenBuffers(1, &vertex_buffer);
        glGenBuffers(1, &index_buffer);
        // Stays bound: glBufferData and glVertexAttribPointer in set_vertices act on this buffer.
        glBindBuffer(GL_ARRAY_BUFFER, vertex_buffer);
        glEnableVertexAttribArray(0);
    }
    ~Device_ogl_draw_test() override
    {
        glDeleteBuffers(1, &vertex_buffer);
        glDeleteBuffers(1, &index_buffer);
    }

    void set_vertices(const std::vector<float>& xy)
    {
        glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(xy.size() * sizeof(float)), xy.data(), GL_STATIC_DRAW);
        glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, 0, nullptr);
    }

    template <typename Index>
    void set_indices(const std::vector<Index>& indices)
    {
        glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, index_buffer);
        glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(indices.size() * sizeof(Index)), indices.data(),
            GL_STATIC_DRAW);
    }

    // Which quadrants hold the colour, read at their centres.
    std::array<bool, 4> lit(const Pixel& color) const
    {
        const int w = gl.width();
        const int h = gl.height();
        // On a 64x64 frame these are the pixels (16, 16), (48, 16), (16, 48) and (48, 48), in the
        // order of quadrant_corners.
        return { gl.read_pixel(w / 4, h / 4) == color, gl.read_pixel(3 * w / 4, h / 4) == color,
            gl.read_pixel(w / 4, 3 * h / 4) == color, gl.read_pixel(3 * w / 4, 3 * h / 4) == color };
    }

    void TearDown() override { EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR)); }

    // Comes first because members are built in declaration order and Solid_program already calls
    // OpenGL in its constructor.
    Gl_fixture gl;
    Solid_program program;
    Device_ogl device;
    GLuint vertex_buffer = 0;
    GLuint index_buffer = 0;
};

// Two triangles per quadrant, six vertices each.
std::vector<float> quadrant_triangles()
{
    std::vector<float> xy;
    for (const auto& c : quadrant_corners) {
        const float x = c[0], y = c[1];
        // Six vertices per quadrant put quadrant q at vertex 6 * q.
        for (const float v : { x, y, x + 1, y, x, y + 1, x + 1, y, x + 1, y + 1, x, y + 1 })
            xy.push_back(v);
    }
    return xy;
}

// Four corners per quadrant.
std::vector<float> quadrant_corners_xy()
{
    std::vector<float> xy;
    for (const auto& c : quadrant_corners)
        for (const float v : { c[0], c[1], c[0] + 1, c[1], c[0], c[1] + 1, c[0] + 1, c[1] + 1 })
            xy.push_back(v);
    return xy;
}

// Two triangles of each quadrant's corners, six indices per quadrant, after
// `padding` unused entries.
template <typename Index>
std::vector<Index> quadrant_indices(int padding)
{
    // Gives the byte offset something to skip: 2 entries are 4 bytes of 16-bit indices or 8 bytes
    // of 32-bit ones.
    std::vector<Index> indices(static_cast<std::size_t>(padding), Index(0));
    // Corners run bottom left, bottom right, top left, top right, so 0 1 2 and 1 3 2 cover the
    // square. Quadrant 1 becomes 4 5 6 5 7 6.
    for (Index q = 0; q < 4; ++q)
        for (const Index corner : { 0, 1, 2, 1, 3, 2 })
            indices.push_back(static_cast<Index>(4 * q + corner));
    return indices;
}

TEST_F(Device_ogl_draw_test, draw_arrays_draws_each_range)
{
    set_vertices(quadrant_triangles());
    // Vertex 18 is 6 * 3, the start of quadrant 3.
    const int firsts[] = { 0, 18 };
    const int counts[] = { 6, 6 };
    device.draw_arrays(Primitive_type::triangles, firsts, counts, 2);
    EXPECT_EQ(lit(red), (std::array<bool, 4> { true, false, false, true }));
}

TEST_F(Device_ogl_draw_test, draw_indexed_starts_at_the_byte_offset_plus_the_first_index)
{
    set_vertices(quadrant_corners_xy());
    // 16-bit: 4 bytes of padding, quadrant 1 starts at index 6.
    set_indices(quadrant_indices<std::uint16_t>(2));
    // Byte 4 plus 6 indices of 2 bytes is byte 16, entry 8: past 2 of padding and the 6 of
    // quadrant 0.
    device.draw_indexed(Primitive_type::triangles, false, 4, 0, 16, 6, 6);
    EXPECT_EQ(lit(red), (std::array<bool, 4> { false, true, false, false }));

    // 32-bit: 8 bytes of padding, quadrants 2 and 3 from index 12.
    set_indices(quadrant_indices<std::uint32_t>(2));
    // Byte 8 plus 12 indices of 4 bytes is byte 56, entry 14. Quadrant 1 stays lit from the first
    // draw, as nothing clears the frame in between.
    device.draw_indexed(Primitive_type::triangles, true, 8, 0, 16, 12, 12);
    EXPECT_EQ(lit(red), (std::array<bool, 4> { false, true, true, true }));
}

TEST_F(Device_ogl_draw_test, viewport_is_set_and_read_back_from_opengl)
{
    device.set_viewport(2, 3, 10, 12);
    GLint viewport[4] = {};
    glGetIntegerv(GL_VIEWPORT, viewport);
    EXPECT_EQ((std::array<GLint, 4> { viewport[0], viewport[1], viewport[2], viewport[3] }),
        (std::array<GLint, 4> { 2, 3, 10, 12 }));
    EXPECT_EQ(device.get_viewport_size(), std::make_pair(10, 12));

    // Set past the device, so the new size comes back only if get_viewport_size asks OpenGL.
    glViewport(0, 0, 7, 9);
    EXPECT_EQ(device.get_viewport_size(), std::make_pair(7, 9));
}

TEST_F(Device_ogl_draw_test, clear_clears_the_buffers_of_its_flags_only)
{
    // Colour red, depth 0.5, stencil 7 everywhere.
    device.clear(Clear_flags::color | Clear_flags::depth | Clear_flags::stencil, 1, 0, 0, 1, 0.5f, 7);
    ASSERT_EQ(gl.read_pixel(0, 0), red);

    // No flag: glClear with an empty mask changes nothing.
    device.clear(0, 0, 1, 0, 1, 1, 0);
    EXPECT_EQ(gl.read_pixel(0, 0), red);

    // Passes depth 1 without the depth flag, so the stored depth must stay 0.5; the draws at the
    // end check that.
    device.clear(Clear_flags::color | Clear_flags::stencil, 0, 0, 0, 1, 1, 0);
    EXPECT_EQ(gl.read_pixel(0, 0), opaque_black);

    // The stencil is 0: a quad drawn where it equals 0 lands.
    set_vertices(quadrant_triangles());
    const int first_quadrant[] = { 0 };
    const int six[] = { 6 };
    glEnable(GL_STENCIL_TEST);
    // Had the stencil kept its 7, the quad would be rejected and quadrant 0 would stay black.
    glStencilFunc(GL_EQUAL, 0, 0xFF);
    device.draw_arrays(Primitive_type::triangles, first_quadrant, six, 1);
    glDisable(GL_STENCIL_TEST);
    EXPECT_EQ(lit(red), (std::array<bool, 4> { true, false, false, false }));

    // The depth is still 0.5: a quad at depth 0.5 does not pass LESS, one
    // nearer does.
    const int second_quadrant[] = { 6 };
    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LESS);
    // Depth 0 from the shader lands at 0.5 * 0 + 0.5 = 0.5 in the depth buffer. Had the clear
    // reset the depth to 1, this quad would show.
    device.draw_arrays(Primitive_type::triangles, second_quadrant, six, 1);
    EXPECT_EQ(lit(red), (std::array<bool, 4> { true, false, false, false }));
    // -0.5 lands at 0.25, which is less than 0.5.
    program.set_depth(-0.5f);
    device.draw_arrays(Primitive_type::triangles, second_quadrant, six, 1);
    glDisable(GL_DEPTH_TEST);
    EXPECT_EQ(lit(red), (std::array<bool, 4> { true, true, false, false }));
}

} // namespace Device_ogl_draw_test
