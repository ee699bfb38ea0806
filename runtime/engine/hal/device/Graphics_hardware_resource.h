#pragma once

#include <iosfwd>

namespace Vexa_runtimecore::HAL {

// The root of every GPU resource: programs, buffers, textures, frame buffers.
class Graphics_hardware_resource
{
public:
    virtual ~Graphics_hardware_resource() = default;
    // Writes the resource's class word and id, for diagnostics.
    virtual void print(std::ostream& stream) const = 0;
};

} // namespace Vexa_runtimecore::HAL
