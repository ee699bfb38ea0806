/*
 * Builds the shader families, pick buffer and textures manager in one constructor, then hands them
 * out by shared pointer, the families by index.
 */
#include "gl_draw_context.h"

#include "hal/resources/Frame_buffer.h"
#include "map_renderer/shaders/Seq_shaders_area.h"
#include "map_renderer/shaders/Seq_shaders_line.h"
#include "map_renderer/shaders/Seq_shaders_point.h"
#include "map_renderer/textures/Textures_manager.h"

using namespace Vexa_runtimecore;
using namespace Vexa_runtimecore::Map_renderer;

Gl_draw_context::Gl_draw_context(const std::shared_ptr<HAL::Device>& device)
    : families { Sequence_shaders::create_empty(), Seq_shaders_point::create(), Seq_shaders_line::create(),
        Seq_shaders_area::create() }
    , pick_(HAL::Frame_buffer::create(HAL::Frame_buffer::Usage::read_pixel_data))
    , textures_(Textures_manager::create())
{
    for (const auto& family : families)
        family->init_graphics_hardware_resources(device);
    textures_->init();
}

std::shared_ptr<Sequence_shaders> Gl_draw_context::shaders(int family)
{
    // The range check must come before the cast: -1 cast to size_t would index far past the array,
    // so -1 and 4 both give null.
    return family >= 0 && family < 4 ? families[static_cast<std::size_t>(family)] : nullptr;
}
