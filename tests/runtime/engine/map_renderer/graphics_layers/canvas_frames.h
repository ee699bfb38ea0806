#pragma once

#include "map_renderer/display/Performance_counter.h"
#include "map_renderer/map/Map.h"

#include <GLES2/gl2.h>

#include <atomic>
#include <chrono>
#include <cstdint>
#include <functional>
#include <memory>
#include <thread>

namespace Vexa_runtimecore::HAL {
class Device;
}

namespace Graphics_layers_test_support {

// While one lives, the graphics clock reads a time that only
// frame_canvas_until moves, so that canvas images fade in the same way on
// every run.
class Canvas_test_clock
{
public:
    Canvas_test_clock() { Vexa_runtimecore::Map_renderer::Performance_counter::set_source(&ticks, 1000); }
    ~Canvas_test_clock() { Vexa_runtimecore::Map_renderer::Performance_counter::reset_source(); }
    Canvas_test_clock(const Canvas_test_clock&) = delete;
    Canvas_test_clock& operator=(const Canvas_test_clock&) = delete;

    static std::atomic<std::int64_t>& now_ms()
    {
        static std::atomic<std::int64_t> now { 1000 };
        return now;
    }

private:
    static std::int64_t ticks() { return now_ms().load(); }
};

// Pulses and draws until the canvas pass shows what `shown` waits for, for
// at most 30 s of wall time whatever a frame costs on a loaded machine (a few
// frames are enough on an idle one); each frame moves the clock a second on
// so that the image has faded in.
inline bool frame_canvas_until(Vexa_runtimecore::Map_renderer::Map& map,
    const std::shared_ptr<Vexa_runtimecore::HAL::Device>& device, const std::function<bool()>& shown)
{
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(30);
    for (int i = 0; std::chrono::steady_clock::now() < deadline; ++i) {
        map.pulse();
        map.draw(device);
        glFinish();
        Canvas_test_clock::now_ms() += 1000;
        if (i > 0 && shown())
            return true;
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return false;
}

} // namespace Graphics_layers_test_support
