#pragma once

#include "hal/targets/Tex_quad_shader_program.h"

namespace Vexa_runtimecore::HAL {

// The OpenGL ES textured-quad programs. Both turn the premultiplied texel
// into a straight colour (alpha held at or above 1/256) with alpha = texel
// alpha × alpha. The effects program looks each channel up in the modifiers'
// table, which reaches the texture as stored: its red comes from the
// lookup's blue and its blue from the lookup's red.
class Tex_quad_shader_program_ogl : public Tex_quad_shader_program
{
public:
    Tex_quad_shader_program_ogl() = default;

protected:
    std::shared_ptr<Shader_program> create_program(
        const std::shared_ptr<Device>& device, const std::string& name) override;
    std::shared_ptr<Shader_program> create_advanced_program(
        const std::shared_ptr<Device>& device, const std::string& name) override;
    bool get_program_uniforms(
        const std::shared_ptr<Device>& device, const std::shared_ptr<Shader_program>& program) override;
    bool get_advanced_uniforms(
        const std::shared_ptr<Device>& device, const std::shared_ptr<Shader_program>& program) override;
};

} // namespace Vexa_runtimecore::HAL
