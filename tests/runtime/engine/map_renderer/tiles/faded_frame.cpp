/*
 * Replaces the performance counter's source with a settable millisecond count and draws a layer at
 * times chosen by that count. The count is static and carries on from one Test_clock to the next,
 * so tests can rely on differences but not on its start value.
 */
#include "faded_frame.h"

#include "gl_fixture.h"
#include "hal/device/Device_state.h"
#include "hal/resources/Device.h"
#include "map_renderer/display/Performance_counter.h"

#include <GLES2/gl2.h>

namespace Vexa_runtimecore::Map_renderer::Tiles_testing {

std::atomic<std::int64_t> Test_clock::now_ms { 1000 };

Test_clock::Test_clock()
{
    Performance_counter::set_source(&ticks, 1000);
}

Test_clock::~Test_clock()
{
    Performance_counter::reset_source();
}

std::int64_t Test_clock::ticks()
{
    return now_ms.load();
}

std::vector<std::uint8_t> draw_after_fade(Tile_layer& layer, const std::shared_ptr<HAL::Device>& device,
    std::shared_ptr<Drawable::Render_properties>& properties, const std::shared_ptr<Display_properties>& display,
    const Gl_fixture& gl)
{
    layer.prepare(properties, display);
    glClearColor(0, 0, 0, 0);
    device->device_state()->set_blend_state_enabled(true);
    for (int pass = 0; pass < 2; ++pass) {
        Test_clock::now_ms += 1000;
        // Clearing in each pass leaves just the second draw in the frame that is read back.
        glClear(GL_COLOR_BUFFER_BIT);
        layer.draw(device, properties, display);
        glFinish();
    }
    return gl.read_frame();
}

} // namespace Vexa_runtimecore::Map_renderer::Tiles_testing
