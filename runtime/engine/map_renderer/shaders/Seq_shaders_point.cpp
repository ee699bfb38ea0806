/*
 * Selects the shader family for textured quads at map points and feeds its programs. The create
 * methods name each pass's vertex attributes, and apply() sends the world matrix, the corner
 * matrix and whatever colour uniforms the pass uses. Texture coordinates go to the shader
 * unchanged, so there is no texture matrix.
 */
#include "map_renderer/shaders/Seq_shaders_point.h"

#include "hal/device/graphics_api.h"
#include "hal/resources/Shader_program.h"
#include "map_renderer/display/Display_properties.h"
#include "map_renderer/sequences/Sequence.h"
#include "map_renderer/shaders/Seq_shaders_point_ogl.h"
namespace Vexa_runtimecore::Map_renderer {

Seq_shaders_point::Seq_shaders_point()
    : Sequence_shaders("seq_render_point", "seq_render_point_halo", "seq_render_point_pick")
{ }

std::shared_ptr<Seq_shaders_point> Seq_shaders_point::create()
{
    // Null comes back for every API value other than 1, and callers have to allow for it.
    if (HAL::graphics_api() != 1)
        return nullptr;
    return std::make_shared<Seq_shaders_point_ogl>();
}

bool Seq_shaders_point::create_normal_program(const std::shared_ptr<HAL::Device>& device)
{
    return create_pass(device, normal_pass, { "mapcoor", "color", "vertex", "tex_coord" });
}

// The vertex colour is left out because the halo is tinted by the highlight uniform instead.
bool Seq_shaders_point::create_halo_program(const std::shared_ptr<HAL::Device>& device)
{
    return create_pass(device, halo_pass, { "mapcoor", "vertex", "tex_coord" });
}

// Colour is needed besides the id: the pick shader tests texture alpha times colour alpha, so a
// fully transparent marker is not hit.
bool Seq_shaders_point::create_pick_program(const std::shared_ptr<HAL::Device>& device)
{
    return create_pass(device, pick_pass, { "mapcoor", "color", "id", "vertex", "tex_coord" });
}

void Seq_shaders_point::apply(const std::shared_ptr<HAL::Device>& device, const Display_properties& display_state,
    const std::shared_ptr<HAL::Texture>& texture, const std::shared_ptr<Sequence>& sequence, int pass)
{
    auto* program = begin_apply(device, pass);
    if (!program)
        return;
    Matrix_4x4 world;
    Matrix_4x4 offset;
    display_state.world_matrix(world);
    // A marker that turns with the map leaves the display rotation out.
    display_state.anti_scale_rotate_matrix(sequence->rotation(), sequence->rotates_with_map(), 1.0f, offset);
    const auto& u = uniforms_[static_cast<std::size_t>(pass)];
    program->set_uniform_matrix4(device, 0, u.world, world.data());
    program->set_uniform_matrix4(device, 0, u.offset, offset.data());
    // Transparency comes from the vertex colours.
    if (pass != pick_pass)
        program->set_uniform_1f(device, 0, u.opacity, 1.0f);
    // Only the halo text declares highlight_color; the other passes have no location for it.
    if (pass == halo_pass)
        set_halo_uniform(device, *program, u.highlight);
    end_apply(device, texture, pass, true);
}
} // namespace Vexa_runtimecore::Map_renderer
