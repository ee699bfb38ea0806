#pragma once

#include "map_renderer/tiles/Tile_layer.h"

#include <atomic>
#include <cstdint>
#include <memory>
#include <vector>

class Gl_fixture;

namespace Vexa_runtimecore::Map_renderer::Tiles_testing {

// Stands in for the performance counter while it lives: milliseconds that
// only draw_after_fade moves on, so fades end when a test says.
class Test_clock
{
public:
    Test_clock();
    ~Test_clock();
    Test_clock(const Test_clock&) = delete;
    Test_clock& operator=(const Test_clock&) = delete;

    static std::int64_t ticks();
    static std::atomic<std::int64_t> now_ms;
};

// Once the view's tiles have arrived: prepares the frame again and draws it
// twice on a cleared transparent target with blending, the test clock a
// second on before each draw so that every fade has ended; the frame read
// back.
std::vector<std::uint8_t> draw_after_fade(Tile_layer& layer, const std::shared_ptr<HAL::Device>& device,
    std::shared_ptr<Drawable::Render_properties>& properties, const std::shared_ptr<Display_properties>& display,
    const Gl_fixture& gl);

} // namespace Vexa_runtimecore::Map_renderer::Tiles_testing
