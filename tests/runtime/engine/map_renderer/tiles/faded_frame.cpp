#include "faded_frame.h"

#include "gl_fixture.h"
#include "hal/device/Device_state.h"
#include "hal/resources/Device.h"

#include <GLES2/gl2.h>

namespace Vexa_runtimecore::Map_renderer::Tiles_testing {

std::vector<std::uint8_t> draw_after_fade(Tile_layer& layer, const std::shared_ptr<HAL::Device>& device,
    std::shared_ptr<Drawable::Render_properties>& properties, const std::shared_ptr<Display_properties>& display,
    const Gl_fixture& gl, std::atomic<std::int64_t>& clock_ms)
{
    layer.prepare(properties, display);
    glClearColor(0, 0, 0, 0);
    device->device_state()->set_blend_state_enabled(true);
    for (int pass = 0; pass < 2; ++pass) {
        clock_ms += 1000;
        glClear(GL_COLOR_BUFFER_BIT);
        layer.draw(device, properties, display);
        glFinish();
    }
    return gl.read_frame();
}

} // namespace Vexa_runtimecore::Map_renderer::Tiles_testing
