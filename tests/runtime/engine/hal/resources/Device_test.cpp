/*
 * Follows a Device from its creation to its use: which API numbers give a device, and when the
 * states collected in its Device_state reach OpenGL. States wait as pending until apply_states,
 * which needs a current program, or clear_color, which does not. Several tests switch a capability
 * off with a raw call in between, to see whether the device sends the state again.
 */
#include "hal/resources/Device.h"

#include "common/errors/Common_exceptions.h"
#include "hal/device/Device_ogl.h"
#include "hal/device/Device_state.h"
#include "hal/resources/Bind_helper.h"
#include "hal/resources/Shader_program.h"

#include "gl_resources.h"

#include <GLES2/gl2.h>
#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <memory>
#include <string>

using namespace Vexa_runtimecore::HAL;
using Vexa_runtimecore::Common::Internal_error_exception;

namespace {

// The error and the facility of the graphics devices.
void expect_internal_error(const Internal_error_exception& error, const std::string& message)
{
    EXPECT_EQ(error.message(), message);
    EXPECT_EQ(error.code(), 19);
    EXPECT_EQ(error.facility(), 8);
}

} // namespace

TEST(Device, create_makes_an_opengl_es_device_with_its_own_state)
{
    const auto device = Device::create(1, nullptr);
    ASSERT_NE(device, nullptr);
    // API number 1 is the one that gives the OpenGL device; the cast yields null for any other
    // kind.
    EXPECT_NE(dynamic_cast<Device_ogl*>(device->rendering_device().get()), nullptr);
    ASSERT_NE(device->device_state(), nullptr);
    // The second device lives until the end of this expression, so the two states exist at the
    // same time and can't share an address by reuse.
    EXPECT_NE(device->device_state(), Device::create(1, nullptr)->device_state());
    EXPECT_EQ(device->rendering_device()->get_native_device(), nullptr);
    EXPECT_EQ(device->rendering_device()->get_native_context(), nullptr);
    // The bind helper is made once.
    EXPECT_EQ(device->bind_helper(), device->bind_helper());
}

TEST(Device, create_fails_for_the_apis_not_built_here_and_unknown_ones)
{
    // The same failure is seen at two levels: the inner factory answers with null, and
    // Device::create turns that into an exception.
    for (const int api : { 0, 2, 3, 4 }) {
        EXPECT_EQ(create_rendering_device(api, nullptr), nullptr) << api;
        try {
            Device::create(api, nullptr);
            // Reached only if nothing was thrown. It records a failure without throwing, so the
            // loop goes on to the next number.
            ADD_FAILURE() << api;
        } catch (const Internal_error_exception& error) {
            expect_internal_error(error, "Device::create ERROR, error creating rendering device.");
        }
    }
}

TEST(Device, apply_states_without_a_program_throws_and_applies_nothing)
{
    // Declared before the device, so it is destroyed after it.
    Gl_fixture gl;
    const auto device = Device::create(1, nullptr);
    device->device_state()->set_blend_state_enabled(true);
    try {
        device->apply_states();
        ADD_FAILURE();
    } catch (const Internal_error_exception& error) {
        expect_internal_error(error, "Device::apply_states ERROR, Current shader programe is null!");
    }
    EXPECT_FALSE(glIsEnabled(GL_BLEND));
    // The state is still pending after the exception, so a later apply with a program can send it.
    EXPECT_EQ(device->device_state()->pending_render_states().size(), 1u);
}

TEST(Device, apply_states_with_a_program_applies_the_pending_states_once)
{
    Gl_fixture gl;
    const auto device = Device::create(1, nullptr);
    // Makes the program current for this device; without it the apply_states below would throw, as
    // in the test before.
    make_colour_program(device)->use(device);
    const auto state = device->device_state();
    state->set_blend_state_enabled(true);
    state->set_cull_mode(1);
    device->apply_states();
    EXPECT_TRUE(glIsEnabled(GL_BLEND));
    EXPECT_TRUE(glIsEnabled(GL_CULL_FACE));
    EXPECT_TRUE(state->pending_render_states().empty());

    // Nothing pending: the next apply leaves OpenGL as it is.
    glDisable(GL_BLEND);
    device->apply_states();
    EXPECT_FALSE(glIsEnabled(GL_BLEND));
}

TEST(Device, clear_color_applies_pending_states_forgets_them_and_clears_the_colour_only)
{
    Gl_fixture gl;
    const auto device = Device::create(1, nullptr);
    device->rendering_device()->clear(Clear_flags::stencil, 0, 0, 0, 0, 1, 9);
    const auto state = device->device_state();
    state->set_blend_state_enabled(true);

    // No program is in use in this test, so clearing must not depend on one, unlike apply_states.
    device->clear_color(0.25f, 0.5f, 0.75f, 1, 1);
    // Each channel is scaled to 255 and rounded: 0.25 gives 63.75 and so 64, 0.5 gives 128, 0.75
    // gives 191.
    EXPECT_EQ(gl.read_pixel(5, 5), (std::array<std::uint8_t, 4> { 64, 128, 191, 255 }));
    EXPECT_TRUE(glIsEnabled(GL_BLEND));
    EXPECT_TRUE(state->pending_render_states().empty());

    // Forgotten: the same state set again is sent again.
    glDisable(GL_BLEND);
    state->set_blend_state_enabled(true);
    // Setting the value it already had makes it pending again, because the clear also dropped the
    // record of what was sent. Otherwise OpenGL, switched off above, would stay off.
    EXPECT_EQ(state->pending_render_states().size(), 1u);
    device->clear_color(0, 0, 0, 0, 1);
    EXPECT_TRUE(glIsEnabled(GL_BLEND));

    // The stencil kept its 9: only where it equals 9 does a clear pass the test.
    glEnable(GL_STENCIL_TEST);
    glStencilFunc(GL_EQUAL, 9, 0xFF);
    device->clear_color(1, 1, 1, 1, 1);
    glDisable(GL_STENCIL_TEST);
    EXPECT_EQ(gl.read_pixel(5, 5), (std::array<std::uint8_t, 4> { 255, 255, 255, 255 }));
    // OpenGL holds an error until it is asked for, so this one check covers the calls of the whole
    // test.
    EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));
}
