#pragma once

#include "hal/device/Graphics_hardware_resource.h"

#include <memory>

namespace Vexa_runtimecore::HAL {

class Device;

// A vertex buffer, as the Bind_helper sees it: its id and the calls that
// attach it to a stream or the array-buffer binding. The buffer family derives
// its API classes from it and draws the ids from its own process-wide counter.
class Vertex_buffer : public Graphics_hardware_resource
{
public:
    int id() const noexcept { return m_id; }
    // Detaches the buffer from its stream.
    virtual void unbind(const std::shared_ptr<Device>& device) = 0;
    // Attaches the buffer to a stream with the stride of its vertices.
    virtual void bind(const std::shared_ptr<Device>& device, int stride, int stream) = 0;
    // OpenGL ES: binds the buffer object to GL_ARRAY_BUFFER, and 0.
    virtual void bind_current() = 0;
    virtual void unbind_current() = 0;

protected:
    explicit Vertex_buffer(int id) noexcept
        : m_id(id)
    { }

private:
    int m_id;
};

} // namespace Vexa_runtimecore::HAL
