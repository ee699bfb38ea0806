/*
 * Holds what vertex buffers share whatever the graphics API: the factory, the process-wide number
 * and the way onto stream 0.
 */
#include "hal/resources/Vertex_buffer.h"

#include "hal/device/graphics_api.h"
#include "hal/resources/Bind_helper.h"
#include "hal/resources/Device.h"
#include "hal/resources/Vertex_buffer_OGL.h"
#include "hal/resources/backend_choice.h"
#include "hal/resources/resource_numbers.h"

#include <ostream>

namespace Vexa_runtimecore::HAL {

Vertex_buffer::Vertex_buffer()
    : m_id(next_resource_number<Vertex_buffer>())
{ }

std::shared_ptr<Vertex_buffer> Vertex_buffer::create(const std::shared_ptr<Device>& device, int size, int usage)
{
    if (!is_opengl_es_api(graphics_api()))
        return nullptr;
    // Owned by a shared_ptr before initialize runs, because initialize calls shared_from_this,
    // which throws on an object that no shared_ptr owns.
    auto buffer = std::make_shared<Vertex_buffer_OGL>();
    buffer->initialize(device, size, usage);
    return buffer;
}

void Vertex_buffer::print(std::ostream& stream) const
{
    stream << "Vertex_buffer " << m_id << '\n';
}

bool Vertex_buffer::use(const std::shared_ptr<Device>& device, int stride)
{
    device->bind_helper()->bind_stream(shared_from_this(), stride);
    return true;
}

} // namespace Vexa_runtimecore::HAL
