#pragma once

#include "hal/resources/Graphics_hardware_resource.h"

#include <memory>

namespace Vexa_runtimecore::HAL {

class Device;

// A frame buffer, as the Bind_helper sees it: its id and the call that draws
// into it. The frame-buffer family derives its API classes from it and draws
// the ids from its own process-wide counter.
class Frame_buffer : public Graphics_hardware_resource
{
public:
    int id() const noexcept { return m_id; }
    // Draws into the frame buffer at the given size from now on.
    virtual bool bind(const std::shared_ptr<Device>& device, int width, int height) = 0;

protected:
    explicit Frame_buffer(int id) noexcept
        : m_id(id)
    { }

private:
    int m_id;
};

} // namespace Vexa_runtimecore::HAL
