#pragma once

#include "hal/resources/Vertex_attributes.h"

#include <map>
#include <string>
#include <vector>

namespace Vexa_runtimecore::HAL {

// A vertex layout as OpenGL ES attribute arrays, looked up by name in the
// linked program. Where the driver offers OES_vertex_array_object, each
// distinct combination of bound buffers is captured once in a vertex array
// object (with the base offset of its first draw), so a draw costs one bind.
class Vertex_attributes_OGL : public Vertex_attributes
{
public:
    Vertex_attributes_OGL() = default;
    Vertex_attributes_OGL(const Vertex_attributes_OGL&) = delete;
    Vertex_attributes_OGL& operator=(const Vertex_attributes_OGL&) = delete;
    ~Vertex_attributes_OGL() override;

    // Whether this process draws layouts through vertex array objects,
    // decided at the first set_vertex_elements.
    static bool vertex_arrays_supported();
    // The vertex array objects made so far.
    std::size_t cached_vertex_arrays() const noexcept { return m_vertex_arrays.size(); }

    bool bind_to_program(
        const std::shared_ptr<Device>& device, const std::shared_ptr<Shader_program>& program) override;
    void release_vertex_arrays(const std::shared_ptr<Device>& device) override;
    void enable_attributes(const std::shared_ptr<Device>& device, int base_offset) override;
    void disable_attributes(const std::shared_ptr<Device>& device) override;
    // Throws Invalid_argument_exception when the elements' streams and the
    // strides' differ.
    bool set_vertex_elements(const std::shared_ptr<Device>& device, const std::vector<Vertex_element>& elements,
        const Vertex_strides& strides) override;

private:
    struct Attribute
    {
        int location = -1;
        std::string name;
        int components = 0;
        unsigned type = 0;
        int offset = 0;
        int stride = 0;
        bool normalised = false;
    };

    void point_attributes(int stream, int base_offset) const;
    unsigned make_vertex_array(const std::shared_ptr<Device>& device, int base_offset);
    void delete_vertex_arrays() noexcept;

    std::map<int, std::vector<Attribute>> m_attributes;
    bool m_resolved = false;
    std::vector<int> m_streams;
    // Keyed by the current index buffer's id (or -1), the number of streams
    // and each stream's vertex buffer id, all compared as unsigned.
    std::map<std::vector<unsigned>, unsigned> m_vertex_arrays;
};

} // namespace Vexa_runtimecore::HAL
