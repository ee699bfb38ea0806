#pragma once

#include "hal/resources/Index_buffer.h"

namespace Vexa_runtimecore::HAL {

// An index buffer as an OpenGL ES buffer object on GL_ELEMENT_ARRAY_BUFFER.
// Locking maps it through OES_mapbuffer, write-only; without that extension
// lock answers false.
class Index_buffer_ogl : public Index_buffer
{
public:
    Index_buffer_ogl() = default;
    Index_buffer_ogl(const Index_buffer_ogl&) = delete;
    Index_buffer_ogl& operator=(const Index_buffer_ogl&) = delete;
    ~Index_buffer_ogl() override;

    // The buffer object, 0 for none.
    unsigned buffer_name() const noexcept { return m_buffer; }

    bool initialize(const std::shared_ptr<Device>& device, int count, bool indices_32, int usage) override;
    bool resize(const std::shared_ptr<Device>& device, int count) override;
    void unbind(const std::shared_ptr<Device>& device) override;
    bool lock(
        const std::shared_ptr<Device>& device, void** pointer, int offset, int size, bool discard, bool read) override;
    bool unlock(const std::shared_ptr<Device>& device) override;
    bool set_data(const std::shared_ptr<Device>& device, const void* data, int offset, int size, bool discard,
        bool synchronized) override;
    void bind_(const std::shared_ptr<Device>& device) override;

private:
    void make_current(const std::shared_ptr<Device>& device);

    unsigned m_buffer = 0;
};

} // namespace Vexa_runtimecore::HAL
