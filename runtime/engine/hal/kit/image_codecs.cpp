/*
 * Recognises a picture by its first bytes, sends it to the matching decoder, and converts pixels
 * between premultiplied and straight alpha. decode_image passes the whole buffer on, signature
 * included, so each decoder parses the file from its start. The JPEG and PNG readers call the size
 * check themselves once they know the header, and both encoders take their pixels row by row
 * through unpremultiply_row.
 */
#include "hal/kit/image_codecs.h"

#include "hal/kit/decoders.h"

#include <cstring>

namespace Vexa_runtimecore::Kit {

namespace {

bool starts_with(const std::uint8_t* bytes, std::size_t length, const char* signature, std::size_t size)
{
    // The length test comes first, so memcmp never reads past the end of a short or empty buffer.
    return length >= size && std::memcmp(bytes, signature, size) == 0;
}

Encoded_format sniff(const std::uint8_t* bytes, std::size_t length)
{
    if (starts_with(bytes, length, "\x89PNG\r\n\x1a\n", 8))
        return Encoded_format::png;
    if (starts_with(bytes, length, "\xff\xd8\xff", 3))
        return Encoded_format::jpeg;
    if (starts_with(bytes, length, "GIF87a", 6) || starts_with(bytes, length, "GIF89a", 6))
        return Encoded_format::gif;
    if (starts_with(bytes, length, "BM", 2))
        return Encoded_format::bmp;
    return Encoded_format::none;
}

} // namespace

bool fits_decoding_limits(std::int64_t width, std::int64_t height)
{
    // The sides are bounded before they are multiplied, so the product cannot overflow. 16384 ×
    // 4096 is exactly 2^26 and passes; 16384 × 4097 is refused although both sides are allowed.
    return width > 0 && height > 0 && width <= max_decoded_side && height <= max_decoded_side
        && width * height <= max_decoded_pixels;
}

std::shared_ptr<Bitmap> decode_image(const std::uint8_t* bytes, std::size_t length, Encoded_format* format)
{
    const Encoded_format found = bytes != nullptr ? sniff(bytes, length) : Encoded_format::none;
    if (format != nullptr)
        *format = found;
    switch (found) {
    case Encoded_format::png:
        return decode_png(bytes, length);
    case Encoded_format::jpeg:
        return decode_jpeg(bytes, length);
    case Encoded_format::bmp:
        return decode_bmp(bytes, length);
    case Encoded_format::gif:
        return decode_gif(bytes, length);
    case Encoded_format::none:
        break;
    }
    return nullptr;
}

void premultiply_pixels(Bitmap& bitmap)
{
    std::uint8_t* p = bitmap.pixels();
    const std::size_t count = bitmap.byte_size() / 4;
    for (std::size_t i = 0; i < count; ++i, p += 4) {
        const unsigned a = p[3];
        // Opaque pixels are the same in both forms, so they are skipped.
        if (a == 255)
            continue;
        p[0] = premultiply_channel(p[0], a);
        p[1] = premultiply_channel(p[1], a);
        p[2] = premultiply_channel(p[2], a);
    }
}

// Writes to a separate row and leaves the bitmap as it is. Both pointers must cover 4 * width
// bytes.
void unpremultiply_row(const std::uint8_t* pixels, std::uint8_t* rgba, int width)
{
    for (int x = 0; x < width; ++x, pixels += 4, rgba += 4) {
        const unsigned a = pixels[3];
        if (a == 255) {
            std::memcpy(rgba, pixels, 4);
            continue;
        }
        rgba[0] = unpremultiply_channel(pixels[0], a);
        rgba[1] = unpremultiply_channel(pixels[1], a);
        rgba[2] = unpremultiply_channel(pixels[2], a);
        rgba[3] = static_cast<std::uint8_t>(a);
    }
}

} // namespace Vexa_runtimecore::Kit
