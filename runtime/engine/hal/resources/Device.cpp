/*
 * Joins one rendering device to the states recorded for it and to a bind helper made on demand. A
 * draw runs apply_states, which takes the current program from the helper, sends its bindings,
 * then the pending states. clear_color sends states as well but needs no program.
 */
#include "hal/resources/Device.h"

#include "common/errors/Common_exceptions.h"
#include "hal/device/Device_state.h"
#include "hal/device/Rendering_device.h"
#include "hal/resources/Bind_helper.h"
#include "hal/resources/Shader_program.h"

namespace Vexa_runtimecore::HAL {

Device::Device(std::shared_ptr<Rendering_device> rendering_device)
    : m_sp_device_state(std::make_shared<Device_state>())
    , m_sp_rendering_device(std::move(rendering_device))
{ }

Device::~Device() = default;

std::shared_ptr<Device> Device::create(int graphics_api, void* native_device)
{
    std::shared_ptr<Rendering_device> rendering_device = create_rendering_device(graphics_api, native_device);
    if (!rendering_device)
        throw Common::Internal_error_exception(
            "Device::create ERROR, error creating rendering device.", Common::facility_graphics);
    // make_shared cannot reach the private constructor, hence the plain new.
    return std::shared_ptr<Device>(new Device(std::move(rendering_device)));
}

void Device::apply_states()
{
    const std::shared_ptr<Shader_program> program = bind_helper()->current_program();
    if (!program)
        // spelled as published; do not correct
        throw Common::Internal_error_exception(
            "Device::apply_states ERROR, Current shader programe is null!", Common::facility_graphics);
    program->apply_bindings(shared_from_this());
    m_sp_rendering_device->apply_states(*m_sp_device_state);
    m_sp_device_state->clear_pending();
}

void Device::clear_color(float red, float green, float blue, float alpha, float depth)
{
    // Pending states go out before the clear because OpenGL clears obey some of them, such as the
    // scissor box and colour mask.
    m_sp_rendering_device->apply_states(*m_sp_device_state);
    m_sp_device_state->clear_pending();
    m_sp_device_state->begin_frame();
    m_sp_rendering_device->clear(Clear_flags::color, red, green, blue, alpha, depth, 0);
}

std::shared_ptr<Bind_helper>& Device::bind_helper()
{
    // Not made in the constructor: shared_from_this throws until a shared pointer owns the device.
    if (!m_sp_bind_helper)
        m_sp_bind_helper = std::make_shared<Bind_helper>(shared_from_this());
    return m_sp_bind_helper;
}

} // namespace Vexa_runtimecore::HAL
