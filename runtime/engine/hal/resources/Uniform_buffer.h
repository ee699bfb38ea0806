#pragma once

#include "hal/resources/Graphics_hardware_resource.h"

#include <memory>
#include <string>

namespace Vexa_runtimecore::HAL {

class Device;

// A Direct3D 11 constant buffer. The other APIs have none: OpenGL ES programs
// take their uniforms one by one. Numbered per process from 0.
class Uniform_buffer : public Graphics_hardware_resource, public std::enable_shared_from_this<Uniform_buffer>
{
public:
    // Only Direct3D 11 (graphics API 3) has uniform buffers, and that back end
    // is not built here: the answer is null for every API.
    static std::shared_ptr<Uniform_buffer> create(
        const std::shared_ptr<Device>& device, const std::string& name, int size, int usage);

    int id() const noexcept { return m_id; }
    int usage() const noexcept { return m_usage; }
    int size() const noexcept { return m_size; }
    const std::string& name() const noexcept { return m_name; }

    void print(std::ostream& stream) const override;

    virtual bool initialize(const std::shared_ptr<Device>& device, const std::string& name, int size, int usage) = 0;
    virtual bool set_data(const std::shared_ptr<Device>& device, const void* data) = 0;

protected:
    Uniform_buffer();

    int m_usage = 2;
    int m_size = 0;
    std::string m_name;

private:
    int m_id;
};

} // namespace Vexa_runtimecore::HAL
