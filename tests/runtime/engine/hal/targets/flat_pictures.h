#pragma once

#include "targets/rgba_near.h"

#include <memory>

namespace Vexa_runtimecore::Kit {
class Bitmap;
}
namespace Vexa_runtimecore::HAL {
class Device;
class Texture;
} // namespace Vexa_runtimecore::HAL

// A bitmap of one colour, its bytes in OpenGL's order (premultiplied).
std::shared_ptr<Vexa_runtimecore::Kit::Bitmap> flat_bitmap(int width, int height, Rgba colour);
// A 4 × 4 texture of one colour, sampled nearest.
std::shared_ptr<Vexa_runtimecore::HAL::Texture> flat_texture(
    const std::shared_ptr<Vexa_runtimecore::HAL::Device>& device, Rgba colour);
