/*
 * Selects the line shader family and feeds its programs. The attribute lists differ by pass, while
 * apply() sends the same three matrices for all of them: the world, the offset of the corners and
 * the texture along the line. Opacity and halo offset travel together in one two-part uniform.
 */
#include "map_renderer/shaders/Seq_shaders_line.h"

#include "hal/device/graphics_api.h"
#include "hal/resources/Shader_program.h"
#include "map_renderer/display/Display_properties.h"
#include "map_renderer/sequences/Sequence.h"
#include "map_renderer/shaders/Seq_shaders_line_ogl.h"
namespace Vexa_runtimecore::Map_renderer {

Seq_shaders_line::Seq_shaders_line()
    : Sequence_shaders("seq_render_line", "seq_render_line_halo", "seq_render_line_pick")
{ }

std::shared_ptr<Seq_shaders_line> Seq_shaders_line::create()
{
    // Null comes back for every API value other than 1, and callers have to allow for it.
    if (HAL::graphics_api() != 1)
        return nullptr;
    return std::make_shared<Seq_shaders_line_ogl>();
}

bool Seq_shaders_line::create_normal_program(const std::shared_ptr<HAL::Device>& device)
{
    return create_pass(device, normal_pass, { "coord", "vertex", "tex_coord", "color" });
}

// No colour attribute: the halo takes its colour from the highlight uniform that apply() sets.
bool Seq_shaders_line::create_halo_program(const std::shared_ptr<HAL::Device>& device)
{
    return create_pass(device, halo_pass, { "coord", "vertex", "tex_coord" });
}

// Texture coordinates stay in the list because the pick shader tests the pattern's alpha.
bool Seq_shaders_line::create_pick_program(const std::shared_ptr<HAL::Device>& device)
{
    return create_pass(device, pick_pass, { "coord", "vertex", "id", "tex_coord" });
}

void Seq_shaders_line::apply(const std::shared_ptr<HAL::Device>& device, const Display_properties& display_state,
    const std::shared_ptr<HAL::Texture>& texture, const std::shared_ptr<Sequence>& sequence, int pass)
{
    auto* program = begin_apply(device, pass);
    if (!program)
        return;
    Matrix_4x4 world;
    Matrix_4x4 offset;
    Matrix_4x4 along;
    display_state.world_matrix(world);
    display_state.anti_scale_rotate_matrix(sequence->rotation(), sequence->rotates_with_map(), 1.0f, offset);
    display_state.line_texture_matrix(along);
    const auto& u = uniforms_[static_cast<std::size_t>(pass)];
    program->set_uniform_matrix4(device, 0, u.world, world.data());
    program->set_uniform_matrix4(device, 0, u.offset, offset.data());
    program->set_uniform_matrix4(device, 0, u.texture_matrix, along.data());
    // The pick text has no such uniform. The second part, halo_offset, is read by the halo text
    // alone, and Sequence_draw_visitor sets it before calling apply().
    if (pass != pick_pass)
        program->set_uniform_2f(device, 0, u.opacity, 1.0f, halo_offset);
    if (pass == halo_pass)
        set_halo_uniform(device, *program, u.highlight);
    end_apply(device, texture, pass, true);
}
} // namespace Vexa_runtimecore::Map_renderer
