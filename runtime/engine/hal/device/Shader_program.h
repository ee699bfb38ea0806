#pragma once

#include "hal/device/Graphics_hardware_resource.h"

#include <memory>

namespace Vexa_runtimecore::HAL {

class Device;

// A GPU program, as the Bind_helper sees it: its id and the calls that make it
// current and not. The program family derives its API classes from it and
// draws the ids from its own process-wide counter.
class Shader_program : public Graphics_hardware_resource
{
public:
    int id() const noexcept { return m_id; }
    // No program in use afterwards; the Bind_helper forgets this one.
    virtual void deactivate(const std::shared_ptr<Device>& device) = 0;
    // Makes the program current in the graphics API.
    virtual void activate_(const std::shared_ptr<Device>& device) = 0;

protected:
    explicit Shader_program(int id) noexcept
        : m_id(id)
    { }

private:
    int m_id;
};

} // namespace Vexa_runtimecore::HAL
