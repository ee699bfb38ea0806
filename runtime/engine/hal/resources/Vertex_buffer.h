#pragma once

#include "hal/resources/Graphics_hardware_resource.h"

#include <memory>

namespace Vexa_runtimecore::HAL {

class Device;

// A block of GPU memory holding vertices. Usage codes: 1 and 2 static, 3 and
// 4 dynamic, 5 and 6 streamed (odd: the CPU may read). Offsets and sizes are
// in bytes. Numbered per process from 0 in the order of construction.
class Vertex_buffer : public Graphics_hardware_resource, public std::enable_shared_from_this<Vertex_buffer>
{
public:
    // The buffer of the current graphics API, initialised with the size and
    // usage whatever that answered; null for the Direct3D APIs, which are not
    // built here.
    static std::shared_ptr<Vertex_buffer> create(const std::shared_ptr<Device>& device, int size, int usage);

    int id() const noexcept { return m_id; }
    int size() const noexcept { return m_size; }
    int usage() const noexcept { return m_usage; }
    bool locked() const noexcept { return m_locked; }
    // The largest end offset written since the last initialize.
    int high_water_mark() const noexcept { return m_high_water_mark; }
    // The stream the buffer is attached to, -1 for none.
    int stream() const noexcept { return m_stream; }

    void print(std::ostream& stream) const override;

    // Makes a new API buffer of size bytes; refused while locked.
    virtual bool initialize(const std::shared_ptr<Device>& device, int size, int usage) = 0;
    // New storage of size bytes; the contents are lost.
    virtual bool resize(const std::shared_ptr<Device>& device, int size) = 0;
    // Detaches the buffer from the array-buffer binding and its stream.
    virtual void unbind(const std::shared_ptr<Device>& device) = 0;
    // A writable pointer at offset until unlock; a second lock answers true
    // and leaves the pointer as it is.
    virtual bool lock(
        const std::shared_ptr<Device>& device, void** pointer, int offset, int size, bool discard, bool read)
        = 0;
    virtual bool unlock(const std::shared_ptr<Device>& device) = 0;
    // Copies size bytes to offset; false while locked, and for a range
    // outside the buffer.
    virtual bool set_data(
        const std::shared_ptr<Device>& device, const void* data, int offset, int size, bool discard, bool synchronized)
        = 0;
    // Attaches the buffer to a stream with the stride of its vertices.
    virtual void bind(const std::shared_ptr<Device>& device, int stride, int stream) = 0;
    // OpenGL ES: binds the buffer object to GL_ARRAY_BUFFER, and 0.
    virtual void bind_current() { }
    virtual void unbind_current() { }

    // Puts the buffer on stream 0 through the device's Bind_helper, which
    // calls bind only when another buffer is there.
    bool use(const std::shared_ptr<Device>& device, int stride);

protected:
    Vertex_buffer();

    int m_size = 0;
    int m_usage = 4;
    bool m_locked = false;
    int m_high_water_mark = 0;
    int m_stream = -1;

private:
    int m_id;
};

} // namespace Vexa_runtimecore::HAL
