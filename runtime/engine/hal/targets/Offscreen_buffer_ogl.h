#pragma once

#include "hal/targets/Offscreen_buffer.h"

namespace Vexa_runtimecore::HAL {

// The OpenGL ES offscreen buffer. Its program turns each premultiplied texel
// back into a straight colour, dividing by the alpha held at or above 1/256,
// and scales the alpha by the opacity; the blend then multiplies by the
// alpha again. A texel of alpha 0 and colour 0 stays 0, but a texel whose
// alpha is below 1/256 and whose colour is a rounding residue above 0 has
// that colour amplified up to 256 times before the blend scales it back:
// drawn pixels rely on the formula, so it is kept.
class Offscreen_buffer_ogl : public Offscreen_buffer
{
public:
    explicit Offscreen_buffer_ogl(const Clear_colour& clear_colour);

protected:
    std::shared_ptr<Shader_program> create_program(const std::shared_ptr<Device>& device) override;
    bool init_uniforms(const std::shared_ptr<Device>& device, const std::shared_ptr<Shader_program>& program) override;
    // Lets a tiled GPU drop the texture instead of writing it back, where
    // the driver offers EXT_discard_framebuffer.
    void discard_contents(const std::shared_ptr<Device>& device) override;
};

} // namespace Vexa_runtimecore::HAL
