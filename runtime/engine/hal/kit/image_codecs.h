#pragma once

#include "hal/kit/Bitmap.h"

#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

namespace Vexa_runtimecore::Kit {

enum class Encoded_format { none, jpeg, png, bmp, gif };

// The largest picture a decoder makes: no side above 16384 pixels and no more
// than 2^26 pixels in all, checked on the header before any allocation.
constexpr int max_decoded_side = 16384;
constexpr std::int64_t max_decoded_pixels = std::int64_t { 1 } << 26;
bool fits_decoding_limits(std::int64_t width, std::int64_t height);

// Decodes PNG, JPEG, BMP or the first frame of a GIF into a premultiplied
// 32-bit bitmap; null for anything else, for damaged bytes and for pictures
// over the limits. `format` (when given) receives the format the bytes
// announce, also when decoding them failed.
std::shared_ptr<Bitmap> decode_image(const std::uint8_t* bytes, std::size_t length, Encoded_format* format = nullptr);

// The bitmap's pixels, unpremultiplied, as a PNG (8-bit RGBA) or a baseline
// JPEG (RGB, alpha dropped; quality 0-100, 0 the lowest). Empty when the
// bitmap has no 32-bit pixels or encoding fails.
std::vector<std::uint8_t> encode_png(const Bitmap& bitmap);
std::vector<std::uint8_t> encode_jpeg(const Bitmap& bitmap, int quality);

} // namespace Vexa_runtimecore::Kit
