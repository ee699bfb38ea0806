/*
 * Selects the area shader family for the active graphics API and feeds its programs. Each create
 * method hands the base class the vertex attributes of one pass; apply() later starts that pass,
 * sends its uniforms and closes with end_apply(). Uniform locations sit in the shared uniforms_
 * table, indexed by the pass number itself.
 */
#include "map_renderer/shaders/Seq_shaders_area.h"

#include "hal/device/graphics_api.h"
#include "hal/resources/Shader_program.h"
#include "map_renderer/display/Display_properties.h"
#include "map_renderer/sequences/Area_sequence.h"
#include "map_renderer/sequences/Sequence.h"
#include "map_renderer/shaders/Seq_shaders_area_ogl.h"
namespace Vexa_runtimecore::Map_renderer {

Seq_shaders_area::Seq_shaders_area()
    : Sequence_shaders("seq_render_area", "seq_render_area", "seq_render_area_pick")
{ }

std::shared_ptr<Seq_shaders_area> Seq_shaders_area::create()
{
    // Every API value other than 1 gives null, so a caller must test the result before use.
    if (HAL::graphics_api() != 1)
        return nullptr;
    return std::make_shared<Seq_shaders_area_ogl>();
}

bool Seq_shaders_area::create_normal_program(const std::shared_ptr<HAL::Device>& device)
{
    return create_pass(device, normal_pass, { "mapcoor", "tex_coord", "color" });
}

bool Seq_shaders_area::create_halo_program(const std::shared_ptr<HAL::Device>& device)
{
    return create_pass(device, halo_pass, { "mapcoor", "tex_coord", "color" });
}

// The id replaces colour and texture coordinates, which the area pick shader does not declare.
bool Seq_shaders_area::create_pick_program(const std::shared_ptr<HAL::Device>& device)
{
    return create_pass(device, pick_pass, { "mapcoor", "id" });
}

void Seq_shaders_area::apply(const std::shared_ptr<HAL::Device>& device, const Display_properties& display_state,
    const std::shared_ptr<HAL::Texture>& texture, const std::shared_ptr<Sequence>& sequence, int pass)
{
    auto* program = begin_apply(device, pass);
    if (!program)
        return;
    Matrix_4x4 world;
    display_state.world_matrix(world);
    const auto& u = uniforms_[static_cast<std::size_t>(pass)];
    program->set_uniform_matrix4(device, 0, u.world, world.data());
    // The pick program declares neither a texture matrix nor an opacity, so the world matrix is
    // all it receives.
    if (pass == pick_pass) {
        end_apply(device, texture, pass, false);
        return;
    }
    // A sequence of another type makes the cast null and falls back to a tile aspect of 1.0.
    const auto* area = dynamic_cast<const Area_sequence*>(sequence.get());
    Matrix_4x4 pattern;
    display_state.pattern_texture_matrix(
        sequence->rotation(), sequence->rotates_with_map(), area ? area->tile_aspect() : 1.0f, pattern);
    program->set_uniform_matrix4(device, 0, u.texture_matrix, pattern.data());
    program->set_uniform_1f(device, 0, u.opacity, 1.0f);
    end_apply(device, texture, pass, true);
}
} // namespace Vexa_runtimecore::Map_renderer
