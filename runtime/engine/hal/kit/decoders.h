#pragma once

// The kit's decoders, one per format, behind decode_image.

#include "hal/kit/Bitmap.h"

#include <cstddef>
#include <cstdint>
#include <memory>

namespace Vexa_runtimecore::Kit {

std::shared_ptr<Bitmap> decode_png(const std::uint8_t* bytes, std::size_t length);
std::shared_ptr<Bitmap> decode_jpeg(const std::uint8_t* bytes, std::size_t length);
std::shared_ptr<Bitmap> decode_bmp(const std::uint8_t* bytes, std::size_t length);
std::shared_ptr<Bitmap> decode_gif(const std::uint8_t* bytes, std::size_t length);

// Straight RGBA bytes of a 32-bit bitmap premultiplied in place, and back.
void premultiply_pixels(Bitmap& bitmap);
void unpremultiply_row(const std::uint8_t* pixels, std::uint8_t* rgba, int width);

} // namespace Vexa_runtimecore::Kit
