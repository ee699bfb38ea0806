#pragma once

#include <cstdint>

namespace Vexa_runtimecore::Map_renderer {

// One step of an animated graphic: the parts named in `changed` are applied
// to the graphic's sequences together (Graphic_2D::apply_update).
struct Graphic_update
{
    static constexpr std::uint64_t position_changed = 1;
    static constexpr std::uint64_t angle_changed = 2;
    static constexpr std::uint64_t scale_changed = 4;
    static constexpr std::uint64_t alpha_changed = 8;

    float angle = 0;
    float scale = 1;
    // Written with the position for the animator; not read here.
    double position_copy_x = 0;
    double position_copy_y = 0;
    // The low byte is used.
    std::int32_t alpha = 255;
    // Map coordinates.
    double x = 0;
    double y = 0;
    std::uint64_t changed = 0;

    void reset() { *this = Graphic_update(); }
};

} // namespace Vexa_runtimecore::Map_renderer
