#pragma once

#include <cstdint>
#include <memory>
#include <vector>

namespace Vexa_runtimecore::Kit {
class Bitmap;
}

namespace Vexa_runtimecore::HAL {

// A 32-bit copy of the bitmap with its rows in reverse order, so that OpenGL,
// which takes the first row as the bottom one, shows it upright. Null, after a
// line on standard error, when the copy cannot be made.
std::shared_ptr<Kit::Bitmap> create_mirrored_bitmap_(const Kit::Bitmap& source);

// The first rows × row_bytes bytes with their rows in reverse order.
std::vector<std::uint8_t> mirrored_rows(const std::uint8_t* bytes, std::int64_t row_bytes, std::int64_t rows);

// The byte size of each block-compressed level from width × height down:
// blocks of 4 × 4 texels, 8 bytes each for pixel format 13 (DXT1), 16 for the
// others, at least one block per side; the sides halve per level, never
// below 1.
std::vector<std::int64_t> compressed_level_sizes(int pixel_format, int width, int height, int levels);

} // namespace Vexa_runtimecore::HAL
