#pragma once

#include "hal/targets/Magnifier.h"

namespace Vexa_runtimecore::HAL {

// The OpenGL ES loupe: the capture is a copy of the bound framebuffer's
// rectangle; the program darkens the map by the mask's grey and mixes the
// un-premultiplied overlay over it by the overlay's alpha.
class Magnifier_ogl : public Magnifier
{
public:
    Magnifier_ogl() = default;

protected:
    bool create_capture_texture(const std::shared_ptr<Device>& device, int width, int height) override;
    std::shared_ptr<Shader_program> create_program(
        const std::shared_ptr<Device>& device, const std::string& name) override;
    bool find_uniforms(const std::shared_ptr<Shader_program>& program) override;
    void copy_from_frame_buffer(const std::shared_ptr<Device>& device, int x, int y, int width, int height,
        const std::shared_ptr<Texture>& texture) override;
};

} // namespace Vexa_runtimecore::HAL
