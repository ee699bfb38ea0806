#pragma once

#include <memory>

namespace Vexa_runtimecore::HAL {
class Frame_buffer;
} // namespace Vexa_runtimecore::HAL

namespace Vexa_runtimecore::Map_renderer {

class Sequence_shaders;
class Textures_manager;

// The map's rendering context as a graphic buffer's owner: what the draw and
// pick visitors take from it. The buffer only keeps it, weakly.
class Sequence_draw_context
{
public:
    virtual ~Sequence_draw_context() = default;

    // The shaders of a sequence shader family (1 point, 2 line, 3 area).
    virtual std::shared_ptr<Sequence_shaders> shaders(int family) = 0;
    virtual std::shared_ptr<HAL::Frame_buffer> pick_frame_buffer() = 0;
    virtual std::shared_ptr<Textures_manager> textures_manager() = 0;
};

} // namespace Vexa_runtimecore::Map_renderer
