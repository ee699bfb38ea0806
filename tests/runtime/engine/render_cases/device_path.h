#pragma once

namespace Vexa_runtimecore::Kit {
class Bitmap;
} // namespace Vexa_runtimecore::Kit

namespace Render_cases {

// The image through the GL device: uploaded as a texture, drawn by the
// screen image renderer over the whole framebuffer of an EGL context of the
// image's size (cleared to transparent), and read back into the image.
// Throws std::runtime_error when there is no context or nothing is drawn.
void draw_through_the_device(Vexa_runtimecore::Kit::Bitmap& image);

} // namespace Render_cases
