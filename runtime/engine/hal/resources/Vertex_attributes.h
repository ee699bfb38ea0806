#pragma once

#include "hal/resources/Graphics_hardware_resource.h"
#include "hal/resources/Vertex_element.h"

#include <memory>
#include <vector>

namespace Vexa_runtimecore::HAL {

class Device;
class Shader_program;

// A vertex layout: how the bytes of the vertex buffers bound to the streams
// feed a program's attributes. Made once, bound to its program once, enabled
// before every draw. Numbered per process from 0 in the order of
// construction.
class Vertex_attributes : public Graphics_hardware_resource, public std::enable_shared_from_this<Vertex_attributes>
{
public:
    // The layout of the current graphics API with the elements set, whatever
    // that answered; null for the Direct3D APIs, which are not built here.
    static std::shared_ptr<Vertex_attributes> create(const std::shared_ptr<Device>& device,
        const std::vector<Vertex_element>& elements, const Vertex_strides& strides);

    int id() const noexcept { return m_id; }

    void print(std::ostream& stream) const override;

    // Resolves the attribute names in the program; false when one is missing
    // (the found ones still draw).
    virtual bool bind_to_program(const std::shared_ptr<Device>& device, const std::shared_ptr<Shader_program>& program)
        = 0;
    virtual void release_vertex_arrays(const std::shared_ptr<Device>& device) = 0;
    // Points the attributes at the buffers bound to their streams, from
    // base_offset on.
    virtual void enable_attributes(const std::shared_ptr<Device>& device, int base_offset) = 0;
    virtual void disable_attributes(const std::shared_ptr<Device>& device) = 0;
    virtual bool set_vertex_elements(const std::shared_ptr<Device>& device, const std::vector<Vertex_element>& elements,
        const Vertex_strides& strides)
        = 0;

protected:
    Vertex_attributes();

private:
    int m_id;
};

} // namespace Vexa_runtimecore::HAL
