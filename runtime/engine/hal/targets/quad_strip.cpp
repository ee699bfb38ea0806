/*
 * Issues one four-vertex draw and binds nothing itself, so program, buffer and layout must already
 * be in use.
 */
#include "hal/targets/quad_strip.h"

#include "hal/device/Rendering_device.h"
#include "hal/resources/Device.h"

namespace Vexa_runtimecore::HAL {

void draw_quad_strip(const std::shared_ptr<Device>& device)
{
    device->apply_states();
    const int first = 0;
    const int count = 4;
    device->rendering_device()->draw_arrays(Primitive_type::triangle_strip, &first, &count, 1);
}

} // namespace Vexa_runtimecore::HAL
