/*
 * Chooses the vertex layout's back end: for OpenGL ES, create makes a Vertex_attributes_OGL and
 * passes it the elements and strides before handing it out as the base type.
 */
#include "hal/resources/Vertex_attributes.h"

#include "hal/device/graphics_api.h"
#include "hal/resources/Vertex_attributes_OGL.h"
#include "hal/resources/backend_choice.h"
#include "hal/resources/resource_numbers.h"

#include <ostream>

namespace Vexa_runtimecore::HAL {

Vertex_attributes::Vertex_attributes()
    : m_id(next_resource_number<Vertex_attributes>())
{ }

std::shared_ptr<Vertex_attributes> Vertex_attributes::create(
    const std::shared_ptr<Device>& device, const std::vector<Vertex_element>& elements, const Vertex_strides& strides)
{
    // Tested before anything is constructed, so an unsupported API does not use up a number.
    if (!is_opengl_es_api(graphics_api()))
        return nullptr;
    auto layout = std::make_shared<Vertex_attributes_OGL>();
    layout->set_vertex_elements(device, elements, strides);
    return layout;
}

void Vertex_attributes::print(std::ostream& stream) const
{
    stream << "Vertex_attributes " << m_id << '\n';
}

} // namespace Vexa_runtimecore::HAL
