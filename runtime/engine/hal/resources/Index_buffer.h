#pragma once

#include "hal/resources/Graphics_hardware_resource.h"

#include <cstdint>
#include <memory>

namespace Vexa_runtimecore::HAL {

class Device;

// GPU memory for 16-bit or 32-bit vertex indices, with the vertex buffers'
// usage codes. Numbered per process from 0 in the order of construction.
class Index_buffer : public Graphics_hardware_resource, public std::enable_shared_from_this<Index_buffer>
{
public:
    // The buffer of the current graphics API, initialised whatever that
    // answered; null for the Direct3D APIs, which are not built here.
    static std::shared_ptr<Index_buffer> create(
        const std::shared_ptr<Device>& device, int count, bool indices_32, int usage);

    int id() const noexcept { return m_id; }
    int count() const noexcept { return m_count; }
    int usage() const noexcept { return m_usage; }
    bool locked() const noexcept { return m_locked; }
    bool indices_32() const noexcept { return m_indices_32; }
    std::int64_t high_water_mark() const noexcept { return m_high_water_mark; }
    // count × 4 for 32-bit indices, count × 2 for 16-bit ones.
    std::int64_t byte_size() const noexcept;

    void print(std::ostream& stream) const override;

    virtual bool initialize(const std::shared_ptr<Device>& device, int count, bool indices_32, int usage) = 0;
    virtual bool resize(const std::shared_ptr<Device>& device, int count) = 0;
    virtual void unbind(const std::shared_ptr<Device>& device) = 0;
    virtual bool lock(
        const std::shared_ptr<Device>& device, void** pointer, int offset, int size, bool discard, bool read)
        = 0;
    virtual bool unlock(const std::shared_ptr<Device>& device) = 0;
    virtual bool set_data(
        const std::shared_ptr<Device>& device, const void* data, int offset, int size, bool discard, bool synchronized)
        = 0;
    // Makes the buffer the API's current index buffer.
    virtual void bind_(const std::shared_ptr<Device>& device) = 0;

protected:
    Index_buffer();

    int m_count = 0;
    int m_usage = 4;
    bool m_locked = false;
    std::int64_t m_high_water_mark = 0;
    bool m_indices_32 = true;

private:
    int m_id;
};

} // namespace Vexa_runtimecore::HAL
