#pragma once

#include "map_renderer/tiles/Tile_layer.h"

#include <atomic>
#include <cstdint>
#include <memory>
#include <vector>

class Gl_fixture;

namespace Vexa_runtimecore::Map_renderer::Tiles_testing {

// Once the view's tiles have arrived: prepares the frame again and draws it
// twice on a cleared transparent target with blending, the clock a second on
// before each draw so that every fade has ended; the frame read back.
std::vector<std::uint8_t> draw_after_fade(Tile_layer& layer, const std::shared_ptr<HAL::Device>& device,
    std::shared_ptr<Drawable::Render_properties>& properties, const std::shared_ptr<Display_properties>& display,
    const Gl_fixture& gl, std::atomic<std::int64_t>& clock_ms);

} // namespace Vexa_runtimecore::Map_renderer::Tiles_testing
