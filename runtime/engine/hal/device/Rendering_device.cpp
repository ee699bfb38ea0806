/*
 * Makes a new Device_ogl on each call for type 1; other types yield null, so callers must check.
 */
#include "hal/device/Rendering_device.h"

#include "hal/device/Device_ogl.h"

namespace Vexa_runtimecore::HAL {

std::shared_ptr<Rendering_device> create_rendering_device(int type, void* /*native_device*/)
{
    constexpr int opengl_es = 1;
    if (type == opengl_es)
        return std::make_shared<Device_ogl>();
    return nullptr;
}

} // namespace Vexa_runtimecore::HAL
