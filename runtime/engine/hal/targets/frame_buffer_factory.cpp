#include "hal/resources/Frame_buffer.h"

#include "hal/device/graphics_api.h"
#include "hal/resources/backend_choice.h"
#include "hal/targets/Frame_buffer_OGL.h"

namespace Vexa_runtimecore::HAL {

// Defined with the API classes it chooses between; null for the Direct3D
// APIs, which are not built here.
std::shared_ptr<Frame_buffer> Frame_buffer::create(Usage usage)
{
    if (!is_opengl_es_api(graphics_api()))
        return nullptr;
    return std::make_shared<Frame_buffer_OGL>(usage, false, true);
}

} // namespace Vexa_runtimecore::HAL
