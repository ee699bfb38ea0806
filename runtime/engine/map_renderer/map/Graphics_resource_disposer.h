#pragma once

#include <memory>

namespace Vexa_runtimecore::HAL {
class Graphics_hardware_resource;
} // namespace Vexa_runtimecore::HAL

namespace Vexa_runtimecore::Map_renderer {

// Takes over GPU resources that their last owner lets go of off the render
// thread, so that they are freed on the render thread.
class Graphics_resource_disposer
{
public:
    virtual void dispose(std::shared_ptr<HAL::Graphics_hardware_resource> resource) = 0;
    virtual ~Graphics_resource_disposer() = default;
};

} // namespace Vexa_runtimecore::Map_renderer
