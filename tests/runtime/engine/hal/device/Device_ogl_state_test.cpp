/*
 * Sends render states through Device_state and Device_ogl and reads OpenGL's state back to see
 * what arrived. A value is set on the Device_state, apply_states turns what is pending into OpenGL
 * calls, and clear_pending makes room for the next value. Several tests walk the engine's numbers
 * through a table of expected OpenGL constants, with an unknown number at the end to pin down the
 * fallback. OpenGL state persists between steps, so the order of cases matters: a value checked
 * after a different one reveals a call that was not made.
 */
#include "hal/device/Device_ogl.h"
#include "hal/device/Device_state.h"

#include "gl_fixture.h"

#include <GLES2/gl2.h>
#include <GLES2/gl2ext.h>
#include <gtest/gtest.h>

#include <string>
#include <typeinfo>

namespace Device_ogl_state_test {

using namespace Vexa_runtimecore::HAL;
namespace RS = Vexa_runtimecore::HAL::Render_state;

GLint get_integer(GLenum name)
{
    // Starts at 0 because glGetIntegerv leaves it untouched when it rejects the name; the error
    // then surfaces in a later glGetError check.
    GLint value = 0;
    glGetIntegerv(name, &value);
    return value;
}

class Device_ogl_state_test : public testing::Test
{
protected:
    // Applies one state as HAL::Device does before a draw.
    template <typename State>
    void apply(const State& value)
    {
        state.set_render_state(value);
        device.apply_states(state);
        // Keeps this state from being sent again along with the next one.
        state.clear_pending();
    }

    void TearDown() override { EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR)); }

    Gl_fixture gl;
    Device_ogl device;
    Device_state state;
};

TEST_F(Device_ogl_state_test, switches_blend_scissor_depth_and_stencil_tests)
{
    // OpenGL starts with these four switched off, so enabling first makes both rounds a real
    // change.
    for (const bool enabled : { true, false }) {
        apply(RS::Blend_state_enabled { enabled });
        apply(RS::Scissor_test_enabled { enabled });
        apply(RS::Depth_test_enabled { enabled });
        apply(RS::Stencil_test_enabled { enabled });
        EXPECT_EQ(glIsEnabled(GL_BLEND), enabled);
        EXPECT_EQ(glIsEnabled(GL_SCISSOR_TEST), enabled);
        EXPECT_EQ(glIsEnabled(GL_DEPTH_TEST), enabled);
        EXPECT_EQ(glIsEnabled(GL_STENCIL_TEST), enabled);
    }
}

TEST_F(Device_ogl_state_test, blend_function_sets_the_four_factors_in_field_order)
{
    // Four different factors, so a swapped pair shows: 2 and 5 are colour source and destination,
    // 1 and 9 the same for alpha.
    apply(RS::Blend_function { 2, 5, 1, 9 });
    EXPECT_EQ(get_integer(GL_BLEND_SRC_RGB), GL_SRC_COLOR);
    EXPECT_EQ(get_integer(GL_BLEND_DST_RGB), GL_ONE_MINUS_SRC_ALPHA);
    EXPECT_EQ(get_integer(GL_BLEND_SRC_ALPHA), GL_ONE);
    EXPECT_EQ(get_integer(GL_BLEND_DST_ALPHA), GL_ONE_MINUS_DST_ALPHA);
}

TEST_F(Device_ogl_state_test, blend_factors_map_through_the_table)
{
    // Indexed by the engine's number: 4 gives GL_SRC_ALPHA. 11 lies beyond the known factors and
    // is expected to give GL_ZERO.
    const GLenum factors[] = { GL_ZERO, GL_ONE, GL_SRC_COLOR, GL_ONE_MINUS_SRC_COLOR, GL_SRC_ALPHA,
        GL_ONE_MINUS_SRC_ALPHA, GL_DST_COLOR, GL_ONE_MINUS_DST_COLOR, GL_DST_ALPHA, GL_ONE_MINUS_DST_ALPHA,
        GL_SRC_ALPHA_SATURATE, GL_ZERO /* unknown */ };
    for (int factor = 0; factor < 12; ++factor) {
        // OpenGL ES takes saturation as a source factor only.
        const int destination = factor == 10 ? 1 : factor;
        apply(RS::Blend_function { factor, destination, factor, destination });
        EXPECT_EQ(get_integer(GL_BLEND_SRC_RGB), static_cast<GLint>(factors[factor])) << factor;
        EXPECT_EQ(get_integer(GL_BLEND_SRC_ALPHA), static_cast<GLint>(factors[factor])) << factor;
        EXPECT_EQ(get_integer(GL_BLEND_DST_RGB), static_cast<GLint>(factors[destination])) << factor;
        EXPECT_EQ(get_integer(GL_BLEND_DST_ALPHA), static_cast<GLint>(factors[destination])) << factor;
    }
}

TEST_F(Device_ogl_state_test, color_mask_writes_the_non_zero_channels)
{
    // 7 enables blue just as 1 enables red: a channel is on or off, not a bit mask.
    apply(RS::Color_mask { 1, 0, 7, 0 });
    GLboolean mask[4] = {};
    glGetBooleanv(GL_COLOR_WRITEMASK, mask);
    EXPECT_EQ(mask[0], GL_TRUE);
    EXPECT_EQ(mask[1], GL_FALSE);
    EXPECT_EQ(mask[2], GL_TRUE);
    EXPECT_EQ(mask[3], GL_FALSE);
}

TEST_F(Device_ogl_state_test, blend_operation_sets_the_equation_and_skips_what_opengl_would_reject)
{
    ASSERT_NE(glGetString(GL_EXTENSIONS), nullptr);
    const bool minmax
        = std::string(reinterpret_cast<const char*>(glGetString(GL_EXTENSIONS))).find("GL_EXT_blend_minmax")
        != std::string::npos;
    // The order matters: 1 follows 3, so addition has to be set and cannot be the initial value,
    // and without the extension 4 and 5 leave that addition in place.
    const struct
    {
        int operation;
        GLint equation;
    } cases[] = {
        { 2, GL_FUNC_SUBTRACT },
        { 3, GL_FUNC_REVERSE_SUBTRACT },
        { 1, GL_FUNC_ADD },
        { 4, minmax ? GL_MIN_EXT : GL_FUNC_ADD },
        { 5, minmax ? GL_MAX_EXT : GL_FUNC_ADD },
        // Unknown: no call, the equation stays and no error is left behind.
        { 0, minmax ? GL_MAX_EXT : GL_FUNC_ADD },
        { 6, minmax ? GL_MAX_EXT : GL_FUNC_ADD },
    };
    for (const auto& c : cases) {
        apply(RS::Blend_operation { c.operation });
        EXPECT_EQ(get_integer(GL_BLEND_EQUATION_RGB), c.equation) << c.operation;
        EXPECT_EQ(get_integer(GL_BLEND_EQUATION_ALPHA), c.equation) << c.operation;
        // Checked per case, so an error is reported with the operation that raised it.
        EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR)) << c.operation;
    }
}

TEST_F(Device_ogl_state_test, cull_mode_sets_the_front_face_and_culling)
{
    // Mode 0 follows 1, so it has to turn the front face back to counterclockwise as well as
    // switch culling off. The unknown 7 gives the same as 2.
    const struct
    {
        int mode;
        GLint front_face;
        bool culling;
    } cases[]
        = { { 1, GL_CW, true }, { 0, GL_CCW, false }, { 2, GL_CCW, true }, { 1, GL_CW, true }, { 7, GL_CCW, true } };
    for (const auto& c : cases) {
        apply(RS::Cull_mode { c.mode });
        EXPECT_EQ(get_integer(GL_FRONT_FACE), c.front_face) << c.mode;
        EXPECT_EQ(glIsEnabled(GL_CULL_FACE), c.culling) << c.mode;
        // The culled side stays GL_BACK; modes 1 and 2 differ in which winding counts as front.
        EXPECT_EQ(get_integer(GL_CULL_FACE_MODE), GL_BACK) << c.mode;
    }
}

TEST_F(Device_ogl_state_test, depth_function_and_mask)
{
    // The unknown 8 comes after GL_ALWAYS, so its GL_LESS has to be set and cannot be a leftover.
    const GLenum functions[] = { GL_NEVER, GL_LESS, GL_EQUAL, GL_LEQUAL, GL_GREATER, GL_NOTEQUAL, GL_GEQUAL, GL_ALWAYS,
        GL_LESS /* unknown */ };
    for (int function = 0; function < 9; ++function) {
        apply(RS::Depth_function { function });
        EXPECT_EQ(get_integer(GL_DEPTH_FUNC), static_cast<GLint>(functions[function])) << function;
    }
    apply(RS::Depth_write_enabled { false });
    GLboolean mask = GL_TRUE;
    glGetBooleanv(GL_DEPTH_WRITEMASK, &mask);
    EXPECT_EQ(mask, GL_FALSE);
}

TEST_F(Device_ogl_state_test, stencil_function_is_set_for_both_faces_or_each)
{
    // Front function, back function, reference and mask; 3 is GL_LEQUAL, as in the depth table.
    // The faces can differ in function, as below, but share reference and mask.
    apply(RS::Stencil_function { 3, 3, 5, 0x0F });
    EXPECT_EQ(get_integer(GL_STENCIL_FUNC), GL_LEQUAL);
    EXPECT_EQ(get_integer(GL_STENCIL_BACK_FUNC), GL_LEQUAL);
    EXPECT_EQ(get_integer(GL_STENCIL_REF), 5);
    EXPECT_EQ(get_integer(GL_STENCIL_BACK_REF), 5);
    EXPECT_EQ(get_integer(GL_STENCIL_VALUE_MASK), 0x0F);
    EXPECT_EQ(get_integer(GL_STENCIL_BACK_VALUE_MASK), 0x0F);

    apply(RS::Stencil_function { 2, 4, 6, 0xF0 });
    EXPECT_EQ(get_integer(GL_STENCIL_FUNC), GL_EQUAL);
    EXPECT_EQ(get_integer(GL_STENCIL_BACK_FUNC), GL_GREATER);
    EXPECT_EQ(get_integer(GL_STENCIL_REF), 6);
    EXPECT_EQ(get_integer(GL_STENCIL_BACK_REF), 6);
    EXPECT_EQ(get_integer(GL_STENCIL_VALUE_MASK), 0xF0);
    EXPECT_EQ(get_integer(GL_STENCIL_BACK_VALUE_MASK), 0xF0);

    apply(RS::Stencil_write_mask { 0x3C });
    EXPECT_EQ(get_integer(GL_STENCIL_WRITEMASK), 0x3C);
    EXPECT_EQ(get_integer(GL_STENCIL_BACK_WRITEMASK), 0x3C);
}

TEST_F(Device_ogl_state_test, stencil_operations_set_front_then_back_through_the_table)
{
    // For each face the order is stencil fail, depth fail, pass.
    apply(RS::Stencil_operation { 1, 2, 3, 4, 5, 6 });
    EXPECT_EQ(get_integer(GL_STENCIL_FAIL), GL_ZERO);
    EXPECT_EQ(get_integer(GL_STENCIL_PASS_DEPTH_FAIL), GL_REPLACE);
    EXPECT_EQ(get_integer(GL_STENCIL_PASS_DEPTH_PASS), GL_INCR_WRAP);
    EXPECT_EQ(get_integer(GL_STENCIL_BACK_FAIL), GL_INCR);
    EXPECT_EQ(get_integer(GL_STENCIL_BACK_PASS_DEPTH_FAIL), GL_DECR_WRAP);
    EXPECT_EQ(get_integer(GL_STENCIL_BACK_PASS_DEPTH_PASS), GL_DECR);

    // The wrapping forms come before the clamping ones: 3 is GL_INCR_WRAP, 4 is GL_INCR. The
    // unknown 8 has to replace the GL_INVERT of 7 with GL_KEEP.
    const GLenum operations[] = { GL_KEEP, GL_ZERO, GL_REPLACE, GL_INCR_WRAP, GL_INCR, GL_DECR_WRAP, GL_DECR, GL_INVERT,
        GL_KEEP /* unknown */ };
    for (int op = 0; op < 9; ++op) {
        apply(RS::Stencil_operation { op, op, op, op, op, op });
        for (const GLenum name : { GL_STENCIL_FAIL, GL_STENCIL_PASS_DEPTH_FAIL, GL_STENCIL_PASS_DEPTH_PASS,
                 GL_STENCIL_BACK_FAIL, GL_STENCIL_BACK_PASS_DEPTH_FAIL, GL_STENCIL_BACK_PASS_DEPTH_PASS })
            EXPECT_EQ(get_integer(name), static_cast<GLint>(operations[op])) << op << " " << name;
    }
}

TEST_F(Device_ogl_state_test, scissor_rect_sets_the_box)
{
    apply(RS::Scissor_rect { 1, 2, 3, 4 });
    GLint box[4] = {};
    glGetIntegerv(GL_SCISSOR_BOX, box);
    EXPECT_EQ(box[0], 1);
    EXPECT_EQ(box[1], 2);
    EXPECT_EQ(box[2], 3);
    EXPECT_EQ(box[3], 4);
}

TEST_F(Device_ogl_state_test, applies_in_kind_order_and_reports_an_unknown_kind_on_standard_output)
{
    // Set directly rather than through apply, so that several states are pending for one
    // apply_states call.
    state.set_render_state(RS::Scissor_rect { 3, 3, 5, 5 });
    state.set_render_state(RS::Polygon_fill_mode { 1 });
    state.set_cull_mode(1);
    state.set_blend_state_enabled(true);
    // Files a blend value under number 15. GL_BLEND is still on afterwards, so the number, not the
    // value's type, decides how an entry is treated.
    state.set_pending_render_state(15, RS::Blend_state_enabled { false });
    testing::internal::CaptureStdout();
    device.apply_states(state);
    // One line in total, though Polygon_fill_mode is pending too, and the other states still take
    // effect.
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "Device_ogl::apply_states(), we have some issues...\n");
    EXPECT_TRUE(glIsEnabled(GL_BLEND));
    EXPECT_TRUE(glIsEnabled(GL_CULL_FACE));
    GLint box[4] = {};
    glGetIntegerv(GL_SCISSOR_BOX, box);
    EXPECT_EQ(box[0], 3);
    EXPECT_EQ(box[2], 5);
}

TEST_F(Device_ogl_state_test, a_holder_of_the_wrong_struct_throws_bad_cast_after_the_states_before_it)
{
    state.set_blend_state_enabled(true);
    state.set_cull_mode(1);
    // Puts a Cull_mode where a Color_mask belongs, so the cast fails when apply_states reaches
    // that entry.
    state.set_pending_render_state(RS::Color_mask::kind, RS::Cull_mode { 1 });
    EXPECT_THROW(device.apply_states(state), std::bad_cast);
    EXPECT_TRUE(glIsEnabled(GL_BLEND));
    // The cull mode was set before the bad entry but comes after it in kind order, so the throw
    // keeps it from being sent.
    EXPECT_FALSE(glIsEnabled(GL_CULL_FACE));
}

TEST_F(Device_ogl_state_test, a_state_reset_behind_the_engine_is_not_sent_again_until_the_frame_begins)
{
    apply(RS::Blend_state_enabled { true });
    // Goes past the engine, so OpenGL and the Device_state now disagree about blending.
    glDisable(GL_BLEND);
    apply(RS::Blend_state_enabled { true });
    EXPECT_FALSE(glIsEnabled(GL_BLEND));

    // After this the same value counts as new and is sent again.
    state.begin_frame();
    apply(RS::Blend_state_enabled { true });
    EXPECT_TRUE(glIsEnabled(GL_BLEND));
}

} // namespace Device_ogl_state_test
