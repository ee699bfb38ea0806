#pragma once

#include "hal/image/Image_format.h"
#include "hal/kit/Bitmap.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

namespace Vexa_runtimecore::HAL {

// The engine's in-memory raster image: a thin owner of a shared 32-bit
// premultiplied kit bitmap (bytes R, G, B, A), with a cached MD5 digest of
// its pixels and the encoding it was decoded from. Failures are reported by
// results and single lines on standard error; nothing throws. One thread
// changes an image at a time; once handed on it is only read.
class Image_ARGB_32
{
public:
    using Digest = std::array<std::uint8_t, 16>;

    // An empty bitmap (no size, no pixels).
    static std::shared_ptr<Image_ARGB_32> create();
    // Transparent pixels (all bytes 0); a side that is not positive gives an
    // invalid image.
    static std::shared_ptr<Image_ARGB_32> create(int width, int height);
    // Shares the bitmap.
    static std::shared_ptr<Image_ARGB_32> create(std::shared_ptr<Kit::Bitmap> bitmap);
    // Decodes base64 text of PNG, JPEG, BMP or GIF bytes; failures are
    // silent and leave the image invalid.
    static std::shared_ptr<Image_ARGB_32> create(std::string_view base64_text);
    static std::shared_ptr<Image_ARGB_32> create(const std::uint8_t* bytes, std::size_t length);

    // The bitmap's size, -1 without a bitmap.
    int width() const;
    int height() const;
    // A bitmap with pixels and a non-zero size.
    bool is_valid() const;
    // 4 × width × height for a valid image, else 0.
    std::int64_t byte_size() const;
    // MD5 of the pixel bytes, computed once per content; all zero for an
    // invalid image.
    Digest digest() const;

    const std::shared_ptr<Kit::Bitmap>& bitmap() const { return bitmap_; }
    Image_format format() const { return format_; }

    std::shared_ptr<Image_ARGB_32> clone() const;
    // A deep copy of a valid other (its format and digest too); an invalid
    // other changes nothing.
    void copy_from(const Image_ARGB_32& other);
    // Shares a bitmap with pixels and a non-zero size; false otherwise.
    bool set_bitmap(std::shared_ptr<Kit::Bitmap> bitmap);
    // Erases to the colour at alpha 0: every byte 0.
    void clear(std::uint8_t red, std::uint8_t green, std::uint8_t blue);
    // Bilinear resampling to the new size.
    void scale(int width, int height);
    // Draws the other image with its top-left corner at column x, row y
    // (source-over, no filtering). The row comes first.
    bool draw_other_image_into_image(const Image_ARGB_32& other, int y, int x);
    // The other's pixel bytes verbatim, `offset` bytes after this image's
    // first pixel (stacking images of one width).
    bool copy_with_offset(const Image_ARGB_32& other, std::int64_t offset);
    // Pixel words equal to `from` (alpha, then the bytes of bits 16-23, 8-15
    // and 0-7: blue, green, red), as stored, premultiplied, become `to`
    // premultiplied.
    void replace_color(const std::array<std::uint8_t, 4>& from, const std::array<std::uint8_t, 4>& to);
    // R, G, B, A bytes to B, G, R, A and back.
    void swap_red_blue();
    // Base64 text of the image encoded as `type` (Image_encoding: 0 JPEG at
    // the lowest quality, 1 PNG); false for other types or without a bitmap.
    bool encode(int type, std::string& out) const;
    // Turns the image into its white halo mask: the alpha, dilated and then
    // box-blurred over ceil(radius / 2) pixels each way with wrap-around.
    // False, with no change, for an invalid image or a negative or NaN radius.
    bool convert_to_halo(float radius);

private:
    explicit Image_ARGB_32(std::shared_ptr<Kit::Bitmap> bitmap);
    static std::shared_ptr<Image_ARGB_32> decoded(const std::uint8_t* bytes, std::size_t length);
    void changed() { digest_ = {}; }

    std::shared_ptr<Kit::Bitmap> bitmap_;
    mutable Digest digest_ {};
    Image_format format_ = Image_format::none;
};

} // namespace Vexa_runtimecore::HAL
