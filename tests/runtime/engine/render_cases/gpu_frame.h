#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <memory>

namespace Vexa_runtimecore::HAL {
class Device;
} // namespace Vexa_runtimecore::HAL

namespace Vexa_runtimecore::Kit {
class Bitmap;
} // namespace Vexa_runtimecore::Kit

namespace Vexa_runtimecore::Map_renderer {
class Display_properties;
class Graphic_buffer;
} // namespace Vexa_runtimecore::Map_renderer

class Gl_fixture;

namespace Render_cases {

struct Render_case;

// The case's view at its size and dpi, turned by `rotation` degrees, drawn
// relative to its centre.
std::shared_ptr<Vexa_runtimecore::Map_renderer::Display_properties> gpu_view_of(
    const Render_case& render_case, double rotation);

// The buffer drawn by the draw visitor over the background (straight RGBA)
// and read back into the image, top row first. world_width: map units, 0 or
// less without wrapping.
void draw_gpu_frame(const Gl_fixture& gl, const std::shared_ptr<Vexa_runtimecore::HAL::Device>& device,
    Vexa_runtimecore::Map_renderer::Graphic_buffer& buffer,
    const std::shared_ptr<Vexa_runtimecore::Map_renderer::Display_properties>& display, double world_width,
    const std::array<std::uint8_t, 4>& background, Vexa_runtimecore::Kit::Bitmap& image);

// The same around any drawing: clears to the background, runs draw with
// premultiplied blending set, and reads the frame back into the image.
void draw_gpu_frame(const Gl_fixture& gl, const std::shared_ptr<Vexa_runtimecore::HAL::Device>& device,
    const std::array<std::uint8_t, 4>& background, Vexa_runtimecore::Kit::Bitmap& image,
    const std::function<void()>& draw);

} // namespace Render_cases
