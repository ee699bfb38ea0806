/*
 * Picks the index buffer class for the current graphics API, numbers each buffer and works out its
 * size in bytes.
 */
#include "hal/resources/Index_buffer.h"

#include "hal/device/graphics_api.h"
#include "hal/resources/Index_buffer_ogl.h"
#include "hal/resources/backend_choice.h"
#include "hal/resources/resource_numbers.h"

#include <ostream>

namespace Vexa_runtimecore::HAL {

Index_buffer::Index_buffer()
    : m_id(next_resource_number<Index_buffer>())
{ }

std::shared_ptr<Index_buffer> Index_buffer::create(
    const std::shared_ptr<Device>& device, int count, bool indices_32, int usage)
{
    if (!is_opengl_es_api(graphics_api()))
        return nullptr;
    auto buffer = std::make_shared<Index_buffer_ogl>();
    buffer->initialize(device, count, indices_32, usage);
    return buffer;
}

std::int64_t Index_buffer::byte_size() const noexcept
{
    // Widened before multiplying: 600,000,000 32-bit indices take 2,400,000,000 bytes, more than a
    // 32-bit int holds.
    return static_cast<std::int64_t>(m_count) * (m_indices_32 ? 4 : 2);
}

void Index_buffer::print(std::ostream& stream) const
{
    stream << "Index_buffer " << m_id << '\n';
}

} // namespace Vexa_runtimecore::HAL
