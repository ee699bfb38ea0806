#pragma once

#include <cstdint>
#include <memory>

namespace Vexa_runtimecore::Geometry {
struct Envelope_2D;
}

namespace Vexa_runtimecore::Kit {
class Bitmap;
}

// Small helpers the map, the layers and the drawing pipeline share.
namespace Vexa_runtimecore::HAL {

// The index of the most significant set bit (floor of log2 v), -1 for 0. The
// smallest power of two not below n >= 1 is 1 << (highest_set_bit(n - 1) + 1).
int highest_set_bit(std::uint32_t v) noexcept;

// The OpenGL ES state every frame starts from, on the current context: no
// array buffer or vertex array bound, and the nicest fragment-shader
// derivatives. Other graphics APIs: nothing.
void set_frame_gl_state();

// Hands the context back to the host after a frame: no array buffer or
// vertex array bound, so that what the host binds and points next never
// lands in a vertex array of the engine. Other graphics APIs: nothing.
void end_frame_gl_state();

// Decodes an encoded image (any format the kit decodes) into a bitmap of
// 32-bit premultiplied ARGB pixels; null for no bytes, a length of 0 or less,
// bytes no decoder accepts, and a failed allocation.
std::shared_ptr<Kit::Bitmap> decode_image_argb32(const std::uint8_t* bytes, int length);

// Scales the envelope about its centre: width by fx, height by fy. Bounds
// reversed by a negative factor are swapped back; an empty envelope, or one
// the factors make invalid (NaN), is empty.
void scale_envelope(Geometry::Envelope_2D& envelope, double fx, double fy);

} // namespace Vexa_runtimecore::HAL
