#pragma once

namespace Vexa_runtimecore::HAL {

// The next number of a resource kind: every kind counts its objects from 0
// in the order of construction, on the render thread.
template <typename Kind>
int next_resource_number() noexcept
{
    static int counter = 0;
    return counter++;
}

} // namespace Vexa_runtimecore::HAL
