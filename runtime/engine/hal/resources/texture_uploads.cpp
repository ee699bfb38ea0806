/*
 * Prepares texel bytes for OpenGL uploads: it turns the row order of pixel data upside down and
 * works out how many bytes each level of a block-compressed texture takes. Both mirroring
 * functions go through one row copier, the bitmap one after bringing its source to 32-bit pixels.
 * Nothing here calls OpenGL or keeps state between calls.
 */
#include "hal/resources/texture_uploads.h"

#include "hal/kit/Bitmap.h"

#include <algorithm>
#include <cstdio>
#include <cstring>

namespace Vexa_runtimecore::HAL {

namespace {

constexpr int dxt1 = 13;

// The two ranges must not overlap, or a written row would be read again as source. With 3 rows,
// target row 0 takes source row 2, row 1 takes row 1 and row 2 takes row 0.
void copy_rows_reversed(std::uint8_t* target, const std::uint8_t* source, std::int64_t row_bytes, std::int64_t rows)
{
    for (std::int64_t row = 0; row < rows; ++row)
        std::memcpy(
            target + row * row_bytes, source + (rows - 1 - row) * row_bytes, static_cast<std::size_t>(row_bytes));
}

} // namespace

std::shared_ptr<Kit::Bitmap> create_mirrored_bitmap_(const Kit::Bitmap& source)
{
    // A coverage mask is mirrored as the 32-bit bitmap the kit makes of it.
    Kit::Bitmap converted;
    const bool convert = source.format() != Kit::Pixel_format::argb_32;
    if (!source.has_pixels() || (convert && !source.copy_to(converted))) {
        // spelled as published; do not correct
        std::fputs("create_mirrored_bitmap_ FAILED to create_ bitmap\n", stderr);
        return nullptr;
    }
    const Kit::Bitmap* rows = convert ? &converted : &source;
    auto mirrored = std::make_shared<Kit::Bitmap>();
    if (!mirrored->allocate(rows->width(), rows->height())) {
        std::fputs("create_mirrored_bitmap_ FAILED to allocate memory\n", stderr);
        return nullptr;
    }
    // One stride serves both bitmaps, so the new one must have the same row_bytes as a 32-bit
    // source of equal width.
    copy_rows_reversed(mirrored->pixels(), rows->pixels(), rows->row_bytes(), rows->height());
    return mirrored;
}

std::vector<std::uint8_t> mirrored_rows(const std::uint8_t* bytes, std::int64_t row_bytes, std::int64_t rows)
{
    std::vector<std::uint8_t> mirrored(static_cast<std::size_t>(row_bytes * rows));
    copy_rows_reversed(mirrored.data(), bytes, row_bytes, rows);
    return mirrored;
}

std::vector<std::int64_t> compressed_level_sizes(int pixel_format, int width, int height, int levels)
{
    const std::int64_t block_bytes = pixel_format == dxt1 ? 8 : 16;
    std::vector<std::int64_t> sizes;
    for (int level = 0; level < levels; ++level) {
        // A 16 × 8 DXT1 texture with 3 levels gives 4 × 2 × 8 = 64, 2 × 1 × 8 = 16 and 1 × 1 × 8 =
        // 8 bytes.
        sizes.push_back(std::max(1, width / 4) * static_cast<std::int64_t>(std::max(1, height / 4)) * block_bytes);
        width = std::max(1, width / 2);
        height = std::max(1, height / 2);
    }
    return sizes;
}

} // namespace Vexa_runtimecore::HAL
