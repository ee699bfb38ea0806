#pragma once

#include <memory>

namespace Vexa_runtimecore::HAL {

class Device;

// Applies the device's pending states and draws vertices 0 to 3 of the
// bound stream as a triangle strip: the one quad every target helper draws.
void draw_quad_strip(const std::shared_ptr<Device>& device);

} // namespace Vexa_runtimecore::HAL
