#pragma once

#include "hal/device/Graphics_hardware_resource.h"

#include <memory>

namespace Vexa_runtimecore::HAL {

class Device;

// An index buffer, as the Bind_helper sees it: its id and the calls that make
// it current and not. The buffer family derives its API classes from it and
// draws the ids from its own process-wide counter.
class Index_buffer : public Graphics_hardware_resource
{
public:
    int id() const noexcept { return m_id; }
    virtual void unbind(const std::shared_ptr<Device>& device) = 0;
    // Makes the buffer the API's current index buffer.
    virtual void bind_(const std::shared_ptr<Device>& device) = 0;

protected:
    explicit Index_buffer(int id) noexcept
        : m_id(id)
    { }

private:
    int m_id;
};

} // namespace Vexa_runtimecore::HAL
