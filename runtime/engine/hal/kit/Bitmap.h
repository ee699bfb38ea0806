#pragma once

#include "hal/kit/Colour.h"

#include <cstddef>
#include <cstdint>
#include <memory>

namespace Vexa_runtimecore::Kit {

// How a bitmap keeps its pixels. argb_32: one 32-bit word per pixel, alpha in
// bits 24-31, blue 16-23, green 8-15, red 0-7, premultiplied (bytes in memory
// R, G, B, A). alpha_8: one coverage byte per pixel (masks).
enum class Pixel_format { none, alpha_8, argb_32 };

// Pixels on the heap, rows packed without padding. Shared through
// std::shared_ptr wherever an image or a texture takes one over.
class Bitmap
{
public:
    Bitmap() = default;
    Bitmap(const Bitmap&) = delete;
    Bitmap& operator=(const Bitmap&) = delete;
    Bitmap(Bitmap&&) = default;
    Bitmap& operator=(Bitmap&&) = default;

    // Gives the bitmap new pixels, every byte 0. A side that is not positive,
    // a size whose byte count overflows or a failed allocation leaves the
    // bitmap empty and returns false.
    bool allocate(int width, int height, Pixel_format format = Pixel_format::argb_32);
    // Drops the pixels and the size.
    void reset();

    int width() const { return width_; }
    int height() const { return height_; }
    Pixel_format format() const { return format_; }
    int bytes_per_pixel() const { return format_ == Pixel_format::argb_32 ? 4 : format_ == Pixel_format::alpha_8 ? 1 : 0; }
    int row_bytes() const { return width_ * bytes_per_pixel(); }
    std::size_t byte_size() const { return static_cast<std::size_t>(row_bytes()) * static_cast<std::size_t>(height_); }

    std::uint8_t* pixels() { return pixels_.get(); }
    const std::uint8_t* pixels() const { return pixels_.get(); }
    bool has_pixels() const { return pixels_ != nullptr; }

    // The pixel word at (x, y) of an argb_32 bitmap.
    std::uint32_t pixel(int x, int y) const;

    // Every pixel set to the colour, premultiplied (an alpha_8 bitmap keeps
    // its alpha).
    void erase(Colour colour);

    // A deep copy into `target` in the 32-bit format (alpha_8 becomes black at
    // that alpha). False, with `target` untouched, when this bitmap has no
    // pixels or the allocation fails.
    bool copy_to(Bitmap& target) const;

private:
    struct Free
    {
        void operator()(std::uint8_t* pixels) const;
    };

    int width_ = 0;
    int height_ = 0;
    Pixel_format format_ = Pixel_format::none;
    std::unique_ptr<std::uint8_t[], Free> pixels_;
};

} // namespace Vexa_runtimecore::Kit
