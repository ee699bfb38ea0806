/*
 * Sets up the view of a GPU case and wraps a drawing between a clear and a read-back. The overload
 * for a buffer only prepares a draw visitor and passes the drawing as a callback to the general
 * one, which sets the blending, clears, draws and copies the frame, in that order.
 */
#include "gpu_frame.h"

#include "Render_case.h"

#include "hal/device/Device_state.h"
#include "hal/kit/Bitmap.h"
#include "hal/resources/Device.h"
#include "map_renderer/display/Display_properties.h"
#include "map_renderer/sequences/Graphic_buffer.h"
#include "map_renderer/shaders/Sequence_draw_visitor.h"

#include "gl_fixture.h"

#include <cstring>

namespace Render_cases {

using namespace Vexa_runtimecore;

std::shared_ptr<Map_renderer::Display_properties> gpu_view_of(const Render_case& c, double rotation)
{
    // Map units per pixel, taken from the width alone: a view 200 units wide on 400 pixels gives
    // 0.5. The view's height only affects the centre.
    const double resolution = (c.view[2] - c.view[0]) / c.width;
    const Geometry::Point_2D centre { (c.view[0] + c.view[2]) / 2, (c.view[1] + c.view[3]) / 2 };
    auto display = Map_renderer::Display_properties::create(c.width, c.height, c.dpi, 1, centre, 1, rotation);
    display->set_view(centre, { c.width / 2.0, c.height / 2.0 }, false, resolution, rotation);
    display->drawing_origin = centre;
    return display;
}

void draw_gpu_frame(const Gl_fixture& gl, const std::shared_ptr<HAL::Device>& device,
    Map_renderer::Graphic_buffer& buffer, const std::shared_ptr<Map_renderer::Display_properties>& display,
    double world_width, const std::array<std::uint8_t, 4>& background, Kit::Bitmap& image)
{
    // The visitor takes the world's width in pixels: 360 units at resolution 0.5 are 720. -1
    // stands for no wrapping.
    const float world_width_px = world_width > 0 ? static_cast<float>(world_width / display->resolution) : -1;
    draw_gpu_frame(gl, device, background, image, [&] {
        buffer.draw(device, Map_renderer::Sequence_draw_visitor::create(world_width_px, device, display), true);
    });
}

void draw_gpu_frame(const Gl_fixture& gl, const std::shared_ptr<HAL::Device>& device,
    const std::array<std::uint8_t, 4>& background, Kit::Bitmap& image, const std::function<void()>& draw)
{
    device->device_state()->set_blend_state_enabled(true);
    device->device_state()->set_blend_function(1, 5, 1, 5);
    const auto& b = background;
    const float alpha = b[3] / 255.0f;
    // The clear colour is premultiplied to match the blending: (255, 0, 0, 128) clears to about
    // (0.5, 0, 0, 0.5).
    device->clear_color(b[0] / 255.0f * alpha, b[1] / 255.0f * alpha, b[2] / 255.0f * alpha, alpha, 1);
    draw();
    const auto frame = gl.read_frame();
    // GL rows run from the bottom, the image's from the top.
    const std::size_t row = static_cast<std::size_t>(image.width()) * 4;
    for (int y = 0; y < image.height(); ++y)
        std::memcpy(image.pixels() + static_cast<std::size_t>(y) * row,
            frame.data() + static_cast<std::size_t>(image.height() - 1 - y) * row, row);
}

} // namespace Render_cases
