/*
 * Wraps a kit bitmap behind a shared pointer and builds, edits, compares and encodes its pixels.
 * The factories hand back an object even when decoding or allocation fails, so callers learn of
 * failure from is_valid(), not from a null pointer. Clearing, drawing, byte copies, recolouring
 * and the halo write into the shared bitmap and show for its other holders, whereas scale and
 * copy_from switch this image to a new bitmap. Each edit that alters pixels must end in changed(),
 * or digest() would go on returning the hash of the old content.
 */
#include "hal/image/Image_ARGB_32.h"

#include "common/text/base64.h"
#include "hal/image/argb32_filters.h"
#include "hal/kit/Canvas.h"
#include "hal/kit/image_codecs.h"
#include "hal/kit/md5.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <limits>
#include <new>

namespace Vexa_runtimecore::HAL {

namespace {

void report(const char* text) { std::fprintf(stderr, "%s\n", text); }

bool has_pixels(const std::shared_ptr<Kit::Bitmap>& bitmap) { return bitmap && bitmap->has_pixels(); }

// Turns an allocation failure into null, so the callers test a pointer and no exception leaves
// them.
std::shared_ptr<Kit::Bitmap> new_bitmap() noexcept
{
    try {
        return std::make_shared<Kit::Bitmap>();
    } catch (const std::bad_alloc&) {
        return nullptr;
    }
}

} // namespace

Image_ARGB_32::Image_ARGB_32(std::shared_ptr<Kit::Bitmap> bitmap)
    : bitmap_(std::move(bitmap))
{ }

std::shared_ptr<Image_ARGB_32> Image_ARGB_32::create()
{
    auto bitmap = new_bitmap();
    // The image is built around the null pointer all the same: its width and height then read -1,
    // where an empty bitmap gives 0.
    if (!bitmap)
        report("FAILED to create_ default Image_ARGB_32, null bitmap"); // spelled as published; do not correct
    return std::shared_ptr<Image_ARGB_32>(new Image_ARGB_32(std::move(bitmap)));
}

std::shared_ptr<Image_ARGB_32> Image_ARGB_32::create(int width, int height)
{
    auto bitmap = new_bitmap();
    // A side of 0 or less skips allocate and its message, which leaves an empty bitmap of size 0 x
    // 0.
    if (!bitmap) {
        // spelled as published; do not correct
        std::fprintf(stderr, "FAILED to create_ Image_ARGB_32 dim %d x %d, null bitmap\n", width, height);
    } else if (width > 0 && height > 0 && !bitmap->allocate(width, height)) {
        // spelled as published; do not correct
        std::fprintf(stderr, "FAILED to create_ Image_ARGB_32 dim %d x %d\n", width, height);
    }
    return std::shared_ptr<Image_ARGB_32>(new Image_ARGB_32(std::move(bitmap)));
}

std::shared_ptr<Image_ARGB_32> Image_ARGB_32::create(std::shared_ptr<Kit::Bitmap> bitmap)
{
    return std::shared_ptr<Image_ARGB_32>(new Image_ARGB_32(std::move(bitmap)));
}

std::shared_ptr<Image_ARGB_32> Image_ARGB_32::create(std::string_view base64_text)
{
    const std::string bytes = Common::base64_decode(base64_text);
    return decoded(reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size());
}

std::shared_ptr<Image_ARGB_32> Image_ARGB_32::create(const std::uint8_t* bytes, std::size_t length)
{
    return decoded(bytes, length);
}

std::shared_ptr<Image_ARGB_32> Image_ARGB_32::decoded(const std::uint8_t* bytes, std::size_t length)
{
    Kit::Encoded_format format = Kit::Encoded_format::none;
    // An empty input never reaches the decoder.
    std::shared_ptr<Kit::Bitmap> bitmap = length != 0 ? Kit::decode_image(bytes, length, &format) : nullptr;
    if (!bitmap) // an invalid image, like one made empty
        return create();
    auto image = create(std::move(bitmap));
    // Only JPEG and PNG are remembered; an image decoded from another encoding is valid but has
    // format none.
    image->format_ = format == Kit::Encoded_format::jpeg ? Image_format::jpeg
        : format == Kit::Encoded_format::png             ? Image_format::png
                                                         : Image_format::none;
    return image;
}

int Image_ARGB_32::width() const { return bitmap_ ? bitmap_->width() : -1; }

int Image_ARGB_32::height() const { return bitmap_ ? bitmap_->height() : -1; }

// The null test comes first, so code that has seen true here may dereference bitmap_ without a
// test of its own.
bool Image_ARGB_32::is_valid() const { return has_pixels(bitmap_) && bitmap_->width() != 0 && bitmap_->height() != 0; }

std::int64_t Image_ARGB_32::byte_size() const
{
    // The 64-bit 4 stands first so that the whole product is 64-bit: 30000 x 30000 pixels take
    // 3,600,000,000 bytes, more than an int holds.
    return is_valid() ? std::int64_t { 4 } * bitmap_->width() * bitmap_->height() : 0;
}

Image_ARGB_32::Digest Image_ARGB_32::digest() const
{
    // An all-zero digest means "not computed yet": the first request hashes the pixels, later ones
    // reuse the result until changed() zeroes it.
    if (digest_ == Digest {} && is_valid())
        digest_ = Kit::md5(bitmap_->pixels(), static_cast<std::size_t>(byte_size()));
    return digest_;
}

std::shared_ptr<Image_ARGB_32> Image_ARGB_32::clone() const
{
    // Cloning an invalid image yields an empty one of format none, because copy_from then does
    // nothing.
    auto copy = create();
    copy->copy_from(*this);
    return copy;
}

void Image_ARGB_32::copy_from(const Image_ARGB_32& other)
{
    // Copying from itself has to stop here, since the next step replaces the very bitmap that
    // would be read.
    if (!other.is_valid() || &other == this)
        return;
    // The former pixels are let go before the copy is tried, so a failed copy leaves this image
    // invalid, not unchanged.
    bitmap_ = new_bitmap();
    const bool copied = bitmap_ && other.bitmap_->copy_to(*bitmap_);
    format_ = other.format_;
    // A digest stands for pixels: a copy that could not be made has none.
    digest_ = copied ? other.digest_ : Digest {};
}

bool Image_ARGB_32::set_bitmap(std::shared_ptr<Kit::Bitmap> bitmap)
{
    if (!has_pixels(bitmap) || bitmap->width() == 0 || bitmap->height() == 0)
        return false;
    bitmap_ = std::move(bitmap);
    changed();
    return true;
}

void Image_ARGB_32::clear(std::uint8_t red, std::uint8_t green, std::uint8_t blue)
{
    if (!bitmap_)
        return;
    bitmap_->erase(Kit::argb(0, red, green, blue));
    changed();
}

void Image_ARGB_32::scale(int width, int height)
{
    // Asking for the size the image already has ends here too, with the message and the pixels
    // untouched.
    if (!is_valid() || width <= 0 || height <= 0 || (width == bitmap_->width() && height == bitmap_->height())) {
        report("Image_ARGB_32::scale FAILED");
        return;
    }
    // The source is read while the result is drawn, so the result needs its own bitmap; if that
    // cannot be had, the image keeps its old pixels.
    auto scaled = new_bitmap();
    if (!scaled || !scaled->allocate(width, height))
        return;
    // Each axis has its own factor: from 100 x 50 to 200 x 25 they are 2 and 0.5.
    const Kit::Matrix matrix = Kit::Matrix::scale(static_cast<float>(width) / static_cast<float>(bitmap_->width()),
        static_cast<float>(height) / static_cast<float>(bitmap_->height()));
    Kit::Paint paint;
    paint.set_filter(Kit::Filter::bilinear);
    {
        // The inner scope ends the canvas, whose destructor flushes the drawing, before the result
        // is taken over.
        Kit::Canvas canvas(*scaled);
        canvas.draw_bitmap(*bitmap_, matrix, &paint);
    }
    bitmap_ = std::move(scaled);
    changed();
}

bool Image_ARGB_32::draw_other_image_into_image(const Image_ARGB_32& other, int y, int x)
{
    if (!is_valid()) {
        report("Image_ARGB_32::draw_other_image_into_image FAILED, local image is NULL or Empty");
        return false;
    }
    if (!has_pixels(other.bitmap_)) {
        report("Image_ARGB_32::draw_other_image_into_image FAILED, other image is NULL");
        return false;
    }
    {
        Kit::Canvas canvas(*bitmap_);
        canvas.draw_bitmap(*other.bitmap_, static_cast<float>(x), static_cast<float>(y), nullptr);
    }
    changed();
    return true;
}

bool Image_ARGB_32::copy_with_offset(const Image_ARGB_32& other, std::int64_t offset)
{
    // Signed sizes make the room negative when the other image is larger, which refuses every
    // offset. With 400 bytes here and 100 there, offset 300 fits and 301 does not.
    const std::int64_t size = other.byte_size();
    // A negative offset would write before the first pixel.
    if (offset < 0 || byte_size() - size < offset) {
        report("Image_ARGB_32::copy_with_offset insufficient space in destination image");
        return false;
    }
    // An invalid other has size 0 and can pass the test above; its bitmap may be null, so it must
    // not get as far as the copy.
    if (size == 0)
        return false;
    // Both images may share one bitmap, in which case the two ranges coincide; memmove allows
    // that, memcpy does not.
    std::memmove(bitmap_->pixels() + offset, other.bitmap_->pixels(), static_cast<std::size_t>(size));
    changed();
    return true;
}

void Image_ARGB_32::replace_color(const std::array<std::uint8_t, 4>& from, const std::array<std::uint8_t, 4>& to)
{
    if (!is_valid())
        return;
    const auto word = [](std::uint32_t a, std::uint32_t c1, std::uint32_t c2, std::uint32_t c3) {
        return a << 24 | c1 << 16 | c2 << 8 | c3;
    };
    const std::uint32_t match = word(from[0], from[1], from[2], from[3]);
    const std::uint32_t a = to[0];
    // Premultiplies by a shift, that is a division by 256 rounded down: at alpha 128 a colour byte
    // of 200 becomes 100, at alpha 255 a byte of 255 becomes 254.
    const std::uint32_t replacement = word(a, to[1] * a >> 8, to[2] * a >> 8, to[3] * a >> 8);
    std::uint8_t* p = bitmap_->pixels();
    const std::size_t count = static_cast<std::size_t>(byte_size()) / 4;
    for (std::size_t i = 0; i < count; ++i, p += 4) {
        std::uint32_t pixel;
        std::memcpy(&pixel, p, 4);
        if (pixel == match)
            std::memcpy(p, &replacement, 4);
    }
    // The digest is dropped even when no pixel matched.
    changed();
}

void Image_ARGB_32::swap_red_blue()
{
    if (!is_valid())
        return;
    std::uint8_t* p = bitmap_->pixels();
    const std::size_t count = static_cast<std::size_t>(byte_size()) / 4;
    // Both swapped bytes were multiplied by the same alpha, so the pixels stay premultiplied.
    for (std::size_t i = 0; i < count; ++i, p += 4)
        std::swap(p[0], p[2]);
    changed();
}

bool Image_ARGB_32::encode(int type, std::string& out) const
{
    // Without a bitmap `out` keeps its text; every later failure leaves it empty.
    if (!bitmap_)
        return false;
    out.clear();
    std::vector<std::uint8_t> bytes;
    if (type == static_cast<int>(Image_encoding::jpeg))
        bytes = Kit::encode_jpeg(*bitmap_, 0);
    else if (type == static_cast<int>(Image_encoding::png))
        bytes = Kit::encode_png(*bitmap_);
    // No bytes covers both an unknown type and an encoder that produced nothing. The upper bound
    // keeps the cast below from cutting the length.
    if (bytes.empty() || bytes.size() > std::numeric_limits<std::uint32_t>::max())
        return false;
    out = Common::base64_encode(bytes.data(), static_cast<std::uint32_t>(bytes.size()));
    return true;
}

bool Image_ARGB_32::convert_to_halo(float radius)
{
    // Written as a negated comparison because NaN fails every comparison and is refused this way
    // along with negative radii.
    if (!is_valid() || !(radius >= 0))
        return false;
    // Beyond the larger side the window wraps whole lines: the same result,
    // and ceil stays far from int's limit.
    const float larger = static_cast<float>(std::max(bitmap_->width(), bitmap_->height()));
    // Radius 5 gives w = 3, a window of 7 pixels; radius 0 gives w = 0, for which both filters
    // merely copy.
    const int w = static_cast<int>(std::ceil(std::min(radius, larger) * 0.5f));

    // The work is done in scratch bitmaps, so a failed allocation or filter leaves the image as it
    // was.
    Kit::Bitmap grey;
    Kit::Bitmap dilated;
    Kit::Bitmap blurred;
    if (!grey.allocate(bitmap_->width(), bitmap_->height()) || !dilated.allocate(bitmap_->width(), bitmap_->height())) {
        report("ImageARGB32::convert_to_halo FAILED to allocate memory"); // spelled as published; do not correct
        return false;
    }
    const bool copied = bitmap_->copy_to(grey);
    // Fetched only after copy_to, which replaces the memory that allocate gave grey.
    std::uint8_t* p = grey.pixels();
    const std::size_t count = grey.byte_size() / 4;
    for (std::size_t i = 0; i < count; ++i, p += 4) {
        // Spreads the alpha over the colour bytes and makes the pixel opaque: alpha 128 becomes
        // 128, 128, 128, 255. The filters then work on coverage held in the colour channels.
        p[0] = p[1] = p[2] = p[3];
        p[3] = 255;
    }
    // Dilating first widens the shape, and blurring then softens the widened edge. Using w on both
    // axes also avoids the one mix dilate_argb32 refuses, a single zero radius.
    if (!Cim_rasterizer::dilate_argb32(grey, dilated, w, w) || !Cim_rasterizer::blur_argb32(dilated, blurred, w, w)) {
        report("ImageARGB32::convert_to_halo FAILED to allocate memory"); // spelled as published; do not correct
        return false;
    }
    p = blurred.pixels();
    // Any colour byte would do, as all three are equal. Coverage 90 becomes 90, 90, 90, 90, which
    // is premultiplied white at alpha 90.
    for (std::size_t i = 0; i < count; ++i, p += 4)
        p[0] = p[2] = p[3] = p[1];
    // The image's own bitmap takes the new pixels: whoever shares it sees
    // the halo too.
    *bitmap_ = std::move(blurred);
    changed();
    return copied;
}

} // namespace Vexa_runtimecore::HAL
