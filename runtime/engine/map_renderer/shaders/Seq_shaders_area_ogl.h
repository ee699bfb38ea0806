#pragma once

#include "map_renderer/shaders/Seq_shaders_area.h"

namespace Vexa_runtimecore::Map_renderer {

// The area family on OpenGL ES: GLSL ES programs compiled at run time and
// their uniforms found by name.
class Seq_shaders_area_ogl : public Seq_shaders_area
{
public:
    Seq_shaders_area_ogl() = default;

    std::shared_ptr<HAL::Shader_program> make_normal_program(
        const std::shared_ptr<HAL::Device>& device, const std::string& name) override;
    std::shared_ptr<HAL::Shader_program> make_halo_program(
        const std::shared_ptr<HAL::Device>& device, const std::string& name) override;
    std::shared_ptr<HAL::Shader_program> make_pick_program(
        const std::shared_ptr<HAL::Device>& device, const std::string& name) override;
    bool lookup_normal_uniforms(
        const std::shared_ptr<HAL::Device>& device, const std::shared_ptr<HAL::Shader_program>& program) override;
    bool lookup_halo_uniforms(
        const std::shared_ptr<HAL::Device>& device, const std::shared_ptr<HAL::Shader_program>& program) override;
    bool lookup_pick_uniforms(
        const std::shared_ptr<HAL::Device>& device, const std::shared_ptr<HAL::Shader_program>& program) override;

    // The GLSL ES texts of a pass (1 normal, 2 halo, 3 pick).
    static const char* vertex_text(int pass);
    static const char* fragment_text(int pass);
};

} // namespace Vexa_runtimecore::Map_renderer
