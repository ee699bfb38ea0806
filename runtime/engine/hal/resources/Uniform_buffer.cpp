#include "hal/resources/Uniform_buffer.h"

#include <ostream>

namespace Vexa_runtimecore::HAL {

namespace {

int next_uniform_buffer_id()
{
    static int counter = 0;
    return counter++;
}

} // namespace

Uniform_buffer::Uniform_buffer()
    : m_id(next_uniform_buffer_id())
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
