#pragma once

#include <iosfwd>

namespace Vexa_runtimecore::HAL {

// The root of every GPU resource: programs, buffers, textures, vertex
// layouts, frame buffers. Resources are made, used and released on the render
// thread, always through shared pointers.
class Graphics_hardware_resource
{
public:
    virtual ~Graphics_hardware_resource() = default;
    // Writes the resource's kind, a blank, its number and a line end.
    virtual void print(std::ostream& stream) const = 0;
};

} // namespace Vexa_runtimecore::HAL
