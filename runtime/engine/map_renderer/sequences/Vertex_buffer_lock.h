#pragma once

#include <memory>

namespace Vexa_runtimecore::HAL {
class Device;
class Vertex_buffer;
} // namespace Vexa_runtimecore::HAL

namespace Vexa_runtimecore::Map_renderer {

// One write-discard lock of a whole vertex buffer, given back when the lock
// object ends if nobody unlocked it (an exception inside the write).
class Vertex_buffer_lock
{
public:
    Vertex_buffer_lock(std::shared_ptr<HAL::Device> device, std::shared_ptr<HAL::Vertex_buffer> vertex_buffer);
    ~Vertex_buffer_lock();
    Vertex_buffer_lock(const Vertex_buffer_lock&) = delete;
    Vertex_buffer_lock& operator=(const Vertex_buffer_lock&) = delete;

    // The buffer's memory for writing; false when the buffer would not
    // lock. Throws Internal_error_exception "Buffer is already locked" for a
    // second lock.
    bool lock(void*& pointer);
    // Throws Internal_error_exception "Buffer is not locked" when it is not.
    void unlock();

private:
    std::shared_ptr<HAL::Device> device_;
    std::shared_ptr<HAL::Vertex_buffer> vertex_buffer_;
    bool locked_ = false;
};

} // namespace Vexa_runtimecore::Map_renderer
