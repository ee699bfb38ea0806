/*
 * Checks that the graphics API is fixed by the first set or the first read, and what later calls
 * to set_graphics_api do. Since the choice lasts as long as the process, each test body runs only
 * where run_in_fresh_process answers false.
 */
#include "hal/device/graphics_api.h"

#include "common/errors/Common_exceptions.h"
#include "hal/device/render_support.h"

#include "gl_fixture.h"
#include "support/Fresh_process.h"

#include <GLES2/gl2.h>
#include <gtest/gtest.h>

#include <string>

namespace graphics_api_test {

using namespace Vexa_runtimecore::HAL;
using Vexa_runtimecore::Common::Internal_error_exception;

// The choice is made once per process: every case starts from none.

void expect_already_set(int api)
{
    try {
        set_graphics_api(api);
        ADD_FAILURE() << api;
    } catch (const Internal_error_exception& error) {
        EXPECT_EQ(error.message(), "Graphics API has already been set!");
        EXPECT_EQ(error.code(), 19);
    }
}

// Once Direct3D is chosen, 2 and 3 are both refused, even the value already in force. Setting 1 is
// accepted without an error but changes nothing.
void expect_direct3d_choice_fixed(int api)
{
    set_graphics_api(api);
    EXPECT_EQ(graphics_api(), api);
    expect_already_set(2);
    expect_already_set(3);
    EXPECT_NO_THROW(set_graphics_api(1));
    EXPECT_EQ(graphics_api(), api);
}

TEST(graphics_api, a_read_before_any_choice_chooses_opengl_es)
{
    if (run_in_fresh_process())
        return;
    EXPECT_EQ(graphics_api(), 1);
    EXPECT_EQ(graphics_api(), 1);
    EXPECT_NO_THROW(set_graphics_api(1));
    expect_already_set(2);
    expect_already_set(3);
    EXPECT_EQ(graphics_api(), 1);
}

TEST(graphics_api, direct3d_9_is_stored_as_given_and_fixed)
{
    if (run_in_fresh_process())
        return;
    expect_direct3d_choice_fixed(2);
}

TEST(graphics_api, direct3d_11_is_stored_as_given_and_fixed)
{
    if (run_in_fresh_process())
        return;
    expect_direct3d_choice_fixed(3);
}

TEST(graphics_api, every_other_value_chooses_opengl_es)
{
    if (run_in_fresh_process())
        return;
    // 7 is not stored as given but becomes 1, and it counts as the choice, so 3 is refused
    // afterwards.
    set_graphics_api(7);
    EXPECT_EQ(graphics_api(), 1);
    expect_already_set(3);
}

TEST(graphics_api, set_frame_gl_state_leaves_opengl_alone_under_direct3d)
{
    if (run_in_fresh_process())
        return;
    set_graphics_api(3);
    Gl_fixture gl;
    GLuint buffer = 0;
    glGenBuffers(1, &buffer);
    glBindBuffer(GL_ARRAY_BUFFER, buffer);
    set_frame_gl_state();
    GLint bound = 0;
    glGetIntegerv(GL_ARRAY_BUFFER_BINDING, &bound);
    // Under OpenGL, set_frame_gl_state would have left 0 bound here.
    EXPECT_EQ(bound, static_cast<GLint>(buffer));
    glDeleteBuffers(1, &buffer);
}

} // namespace graphics_api_test
