#pragma once

#include "map_renderer/graphics_layers/Graphics_layer.h"
#include "map_renderer/map/Map.h"

#include <chrono>
#include <memory>
#include <thread>

namespace Vexa_runtimecore::HAL {
class Device;
}

namespace Graphics_layers_test_support {

// Pulses the map until the layer has built all its drawing, then draws one
// frame once the graphic buffer's redraw interval has passed.
inline void draw_when_built(Vexa_runtimecore::Map_renderer::Map& map,
    const Vexa_runtimecore::Map_renderer::Graphics_layer& layer,
    const std::shared_ptr<Vexa_runtimecore::HAL::Device>& device)
{
    for (int i = 0; i < 1000 && (layer.has_pending_updates() || i == 0); ++i) {
        map.pulse();
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(45));
    map.request_full_redraw();
    map.pulse();
    map.draw(device);
}

} // namespace Graphics_layers_test_support
