/*
 * Holds what uniform buffers share whatever their back end: the constructor takes the next number
 * of their own sequence, print writes it, and create ignores its arguments.
 */
#include "hal/resources/Uniform_buffer.h"
#include "hal/resources/resource_numbers.h"

#include <ostream>

namespace Vexa_runtimecore::HAL {

Uniform_buffer::Uniform_buffer()
    : m_id(next_resource_number<Uniform_buffer>())
{ }

std::shared_ptr<Uniform_buffer> Uniform_buffer::create(
    const std::shared_ptr<Device>& /*device*/, const std::string& /*name*/, int /*size*/, int /*usage*/)
{
    return nullptr;
}

void Uniform_buffer::print(std::ostream& stream) const
{
    stream << "Uniform_buffer " << m_id << '\n';
}

} // namespace Vexa_runtimecore::HAL
