/*
 * Manages the memory behind a bitmap: allocation, release, filling and deep copies. Size, format
 * and pointer change together, so a bitmap either has pixels that match its size and format or is
 * empty with all of them cleared. Sizes computed from the fields rely on the limits allocate
 * checks.
 */
#include "hal/kit/Bitmap.h"

#include <climits>
#include <cstdlib>
#include <cstring>

namespace Vexa_runtimecore::Kit {

// The pixels come from calloc, so they must go back through free, not delete[].
void Bitmap::Free::operator()(std::uint8_t* pixels) const { std::free(pixels); }

bool Bitmap::allocate(int width, int height, Pixel_format format)
{
    // Old pixels go first, so a refused request empties the bitmap too.
    reset();
    const int bytes_per_pixel = format == Pixel_format::argb_32 ? 4 : format == Pixel_format::alpha_8 ? 1 : 0;
    // The width limit keeps row_bytes() within int: at 4 bytes per pixel the widest row is
    // 536,870,911 pixels.
    if (width <= 0 || height <= 0 || bytes_per_pixel == 0 || width > INT_MAX / bytes_per_pixel)
        return false;
    const std::size_t row = static_cast<std::size_t>(width) * static_cast<std::size_t>(bytes_per_pixel);
    // Dividing tests the product without overflowing; row is at least 1 here.
    if (static_cast<std::size_t>(height) > SIZE_MAX / row)
        return false;
    // calloc: zeroed pages come from the system without a pass over them.
    auto* memory = static_cast<std::uint8_t*>(std::calloc(static_cast<std::size_t>(height), row));
    if (memory == nullptr)
        return false;
    pixels_.reset(memory);
    width_ = width;
    height_ = height;
    format_ = format;
    return true;
}

void Bitmap::reset()
{
    pixels_.reset();
    width_ = 0;
    height_ = 0;
    format_ = Pixel_format::none;
}

std::uint32_t Bitmap::pixel(int x, int y) const
{
    std::uint32_t word;
    // The caller must pass a position inside the bitmap. At width 10, (3, 2) lies at byte 2 * 40 +
    // 12 = 92.
    std::memcpy(&word, pixels_.get() + static_cast<std::size_t>(y) * static_cast<std::size_t>(row_bytes()) + 4 * static_cast<std::size_t>(x), 4);
    return word;
}

void Bitmap::erase(Colour colour)
{
    if (!has_pixels())
        return;
    if (format_ == Pixel_format::alpha_8) {
        std::memset(pixels_.get(), alpha_of(colour), byte_size());
        return;
    }
    const std::uint32_t word = premultiplied_pixel(colour);
    std::uint8_t bytes[4];
    std::memcpy(bytes, &word, 4);
    // Four equal bytes, as in transparent or opaque white, allow a single memset.
    if (bytes[0] == bytes[1] && bytes[1] == bytes[2] && bytes[2] == bytes[3]) {
        std::memset(pixels_.get(), bytes[0], byte_size());
        return;
    }
    const std::size_t count = byte_size() / 4;
    std::uint8_t* out = pixels_.get();
    for (std::size_t i = 0; i < count; ++i, out += 4)
        std::memcpy(out, &word, 4);
}

bool Bitmap::copy_to(Bitmap& target) const
{
    if (!has_pixels())
        return false;
    // Building the copy apart leaves the target alone on failure and lets a bitmap be its own
    // target.
    Bitmap copy;
    if (!copy.allocate(width_, height_))
        return false;
    if (format_ == Pixel_format::argb_32) {
        std::memcpy(copy.pixels(), pixels_.get(), byte_size());
    } else {
        const std::size_t count = byte_size();
        // Only alpha is written, byte 2 going to byte 11; the colour bytes keep the zeros from
        // allocate.
        for (std::size_t i = 0; i < count; ++i)
            copy.pixels()[4 * i + 3] = pixels_[i];
    }
    target.pixels_ = std::move(copy.pixels_);
    target.width_ = width_;
    target.height_ = height_;
    target.format_ = Pixel_format::argb_32;
    return true;
}

} // namespace Vexa_runtimecore::Kit
