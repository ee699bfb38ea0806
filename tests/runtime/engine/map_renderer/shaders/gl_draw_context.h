#pragma once

#include "map_renderer/sequences/Sequence_draw_context.h"

#include <array>
#include <memory>

namespace Vexa_runtimecore::HAL {
class Device;
} // namespace Vexa_runtimecore::HAL

// The map's rendering context for tests: the four shader families (0 empty,
// 1 point, 2 line, 3 area) initialised on the device, a read-back pick frame
// buffer and a textures manager with its first shared atlas.
class Gl_draw_context : public Vexa_runtimecore::Map_renderer::Sequence_draw_context
{
public:
    explicit Gl_draw_context(const std::shared_ptr<Vexa_runtimecore::HAL::Device>& device);

    std::shared_ptr<Vexa_runtimecore::Map_renderer::Sequence_shaders> shaders(int family) override;
    std::shared_ptr<Vexa_runtimecore::HAL::Frame_buffer> pick_frame_buffer() override { return pick_; }
    std::shared_ptr<Vexa_runtimecore::Map_renderer::Textures_manager> textures_manager() override { return textures_; }

    std::array<std::shared_ptr<Vexa_runtimecore::Map_renderer::Sequence_shaders>, 4> families;
    std::shared_ptr<Vexa_runtimecore::HAL::Frame_buffer> pick_;
    std::shared_ptr<Vexa_runtimecore::Map_renderer::Textures_manager> textures_;
};
