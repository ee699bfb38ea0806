#pragma once

#include "hal/resources/Vertex_buffer.h"

namespace Vexa_runtimecore::HAL {

// A vertex buffer as an OpenGL ES buffer object on GL_ARRAY_BUFFER, made
// current through the device's Bind_helper. Locking maps it through
// OES_mapbuffer, write-only; without that extension lock answers false.
class Vertex_buffer_OGL : public Vertex_buffer
{
public:
    Vertex_buffer_OGL() = default;
    Vertex_buffer_OGL(const Vertex_buffer_OGL&) = delete;
    Vertex_buffer_OGL& operator=(const Vertex_buffer_OGL&) = delete;
    ~Vertex_buffer_OGL() override;

    // The buffer object, 0 for none.
    unsigned buffer_name() const noexcept { return m_buffer; }

    bool initialize(const std::shared_ptr<Device>& device, int size, int usage) override;
    bool resize(const std::shared_ptr<Device>& device, int size) override;
    void unbind(const std::shared_ptr<Device>& device) override;
    bool lock(
        const std::shared_ptr<Device>& device, void** pointer, int offset, int size, bool discard, bool read) override;
    bool unlock(const std::shared_ptr<Device>& device) override;
    bool set_data(const std::shared_ptr<Device>& device, const void* data, int offset, int size, bool discard,
        bool synchronized) override;
    void bind(const std::shared_ptr<Device>& device, int stride, int stream) override;
    void bind_current() override;
    void unbind_current() override;

private:
    void make_current(const std::shared_ptr<Device>& device);
    void delete_buffer();

    unsigned m_buffer = 0;
};

} // namespace Vexa_runtimecore::HAL
