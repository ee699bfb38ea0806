#pragma once

#include "hal/targets/Image_renderer.h"

namespace Vexa_runtimecore::HAL {

// The OpenGL ES image renderer: its program un-premultiplies the sampled
// colour (alpha held at or above 1/256) and scales the alpha by "alpha".
class Image_renderer_ogl : public Image_renderer
{
public:
    Image_renderer_ogl() = default;

protected:
    std::shared_ptr<Shader_program> create_program(const std::shared_ptr<Device>& device) override;
    bool init_uniforms(const std::shared_ptr<Device>& device, const std::shared_ptr<Shader_program>& program) override;
};

} // namespace Vexa_runtimecore::HAL
