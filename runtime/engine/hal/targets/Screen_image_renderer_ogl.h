#pragma once

#include "hal/targets/Screen_image_renderer.h"

namespace Vexa_runtimecore::HAL {

// The OpenGL ES screen image renderer. Its program keeps the sampled colour
// as it is (premultiplied) and scales only the alpha by the opacity.
class Screen_image_renderer_ogl : public Screen_image_renderer
{
public:
    explicit Screen_image_renderer_ogl(std::shared_ptr<Image_ARGB_32> source_image);

protected:
    std::shared_ptr<Shader_program> create_program(
        const std::shared_ptr<Device>& device, const std::string& name) override;
    bool init_uniforms(const std::shared_ptr<Device>& device, const std::shared_ptr<Shader_program>& program) override;
};

} // namespace Vexa_runtimecore::HAL
