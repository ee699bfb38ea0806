/*
 * Checks, in a live context from Gl_fixture, that the extension queries and function pointers work
 * and that set_frame_gl_state resets what a test has changed. The second test sets each state to
 * something else first, so that the values read afterwards can't simply be the initial ones.
 */
#include "hal/device/gl_extensions.h"
#include "hal/device/render_support.h"

#include "gl_fixture.h"

#include <gtest/gtest.h>

namespace frame_gl_state_test {

using namespace Vexa_runtimecore::HAL;

// The value stays 0 if OpenGL rejects the name, which looks the same as nothing bound. The
// glGetError check after set_frame_gl_state tells the two apart.
GLint get_integer(GLenum name)
{
    GLint value = 0;
    glGetIntegerv(name, &value);
    return value;
}

TEST(gl_extensions, are_read_from_the_current_context)
{
    Gl_fixture gl;
    EXPECT_TRUE(has_gl_extension("GL_OES_element_index_uint"));
    EXPECT_FALSE(has_gl_extension("GL_TALLYFORM_no_such_extension"));
    const Gl_extension_functions& functions = gl_extension_functions();
    // Compares addresses: both calls have to hand out the same object.
    EXPECT_EQ(&functions, &gl_extension_functions());
    EXPECT_NE(functions.gen_vertex_arrays_oes, nullptr);
    EXPECT_NE(functions.bind_vertex_array_oes, nullptr);
    EXPECT_NE(functions.delete_vertex_arrays_oes, nullptr);
    EXPECT_NE(functions.map_buffer_oes, nullptr);
    EXPECT_NE(functions.unmap_buffer_oes, nullptr);
    EXPECT_NE(functions.discard_framebuffer_ext, nullptr);
}

TEST(set_frame_gl_state, unbinds_the_array_buffer_and_vertex_array_and_asks_for_nice_derivatives)
{
    Gl_fixture gl;
    // Fatal on failure, because the vertex array functions called below come from this extension.
    ASSERT_TRUE(has_gl_extension("GL_OES_vertex_array_object"));
    const Gl_extension_functions& functions = gl_extension_functions();
    GLuint vertex_array = 0;
    functions.gen_vertex_arrays_oes(1, &vertex_array);
    functions.bind_vertex_array_oes(vertex_array);
    GLuint buffer = 0;
    glGenBuffers(1, &buffer);
    glBindBuffer(GL_ARRAY_BUFFER, buffer);
    glHint(GL_FRAGMENT_SHADER_DERIVATIVE_HINT_OES, GL_FASTEST);
    ASSERT_EQ(get_integer(GL_ARRAY_BUFFER_BINDING), static_cast<GLint>(buffer));

    set_frame_gl_state();
    EXPECT_EQ(get_integer(GL_ARRAY_BUFFER_BINDING), 0);
    EXPECT_EQ(get_integer(GL_VERTEX_ARRAY_BINDING_OES), 0);
    EXPECT_EQ(get_integer(GL_FRAGMENT_SHADER_DERIVATIVE_HINT_OES), GL_NICEST);
    EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));

    glDeleteBuffers(1, &buffer);
    functions.delete_vertex_arrays_oes(1, &vertex_array);
}

} // namespace frame_gl_state_test
