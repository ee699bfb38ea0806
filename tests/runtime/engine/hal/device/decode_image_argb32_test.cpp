/*
 * Builds a small palette PNG in memory and checks that decode_image_argb32 turns it into 32-bit
 * pixels, and that it answers null for input it can't decode. palette_png puts the file together
 * from chunks, and put_chunk frames each one with its length, type and checksum.
 */
#include "hal/device/render_support.h"

#include "hal/kit/Bitmap.h"

#include <gtest/gtest.h>
#include <zlib.h>

#include <cstdint>
#include <string>
#include <vector>

namespace decode_image_argb32_test {

using namespace Vexa_runtimecore::HAL;

using Bytes = std::vector<std::uint8_t>;

// Most significant byte first, as PNG stores its numbers: 3 becomes 0, 0, 0, 3.
void put_u32(Bytes& out, std::uint32_t v)
{
    for (int shift = 24; shift >= 0; shift -= 8)
        out.push_back(static_cast<std::uint8_t>(v >> shift));
}

// The checksum covers the type and the data but not the length, so those two are joined first and
// the length is written on its own. The type must have at least four characters.
void put_chunk(Bytes& png, const char* type, const Bytes& data)
{
    put_u32(png, static_cast<std::uint32_t>(data.size()));
    Bytes typed(type, type + 4);
    typed.insert(typed.end(), data.begin(), data.end());
    png.insert(png.end(), typed.begin(), typed.end());
    put_u32(png, static_cast<std::uint32_t>(crc32(0, typed.data(), static_cast<uInt>(typed.size()))));
}

// An 8-bit palette PNG of 3 x 2 pixels: palette red, green, blue; rows
// (0, 1, 2) and (2, 2, 0).
Bytes palette_png()
{
    Bytes png { 0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n' };
    Bytes header;
    put_u32(header, 3);
    put_u32(header, 2);
    header.insert(header.end(), { 8, 3, 0, 0, 0 }); // depth 8, colour type 3 (palette)
    put_chunk(png, "IHDR", header);
    put_chunk(png, "PLTE", { 255, 0, 0, 0, 255, 0, 0, 0, 255 });
    const Bytes rows { 0, 0, 1, 2, 0, 2, 2, 0 }; // filter byte 0 before each row
    // compressBound gives the largest size the result can have. compress replaces size with the
    // real one, and the resize then keeps the unused tail out of the chunk.
    Bytes compressed(compressBound(static_cast<uLong>(rows.size())));
    uLongf size = static_cast<uLongf>(compressed.size());
    compress(compressed.data(), &size, rows.data(), static_cast<uLong>(rows.size()));
    compressed.resize(size);
    put_chunk(png, "IDAT", compressed);
    put_chunk(png, "IEND", {});
    return png;
}

TEST(decode_image_argb32, decodes_a_palette_png_into_32_bit_pixels_of_the_same_size)
{
    const Bytes png = palette_png();
    const auto bitmap = decode_image_argb32(png.data(), static_cast<int>(png.size()));
    ASSERT_NE(bitmap, nullptr);
    EXPECT_EQ(bitmap->width(), 3);
    EXPECT_EQ(bitmap->height(), 2);
    EXPECT_EQ(bitmap->bytes_per_pixel(), 4);
    // Red in the lowest byte, opaque.
    EXPECT_EQ(bitmap->pixel(0, 0), 0xFF0000FFu);
    EXPECT_EQ(bitmap->pixel(1, 0), 0xFF00FF00u);
    EXPECT_EQ(bitmap->pixel(2, 0), 0xFFFF0000u);
    // The second row starts with palette index 2, blue. Rows read from the bottom up would give
    // red here.
    EXPECT_EQ(bitmap->pixel(0, 1), 0xFFFF0000u);
    EXPECT_EQ(bitmap->pixel(2, 1), 0xFF0000FFu);
}

TEST(decode_image_argb32, answers_null_without_bytes_or_for_bytes_no_decoder_takes)
{
    const Bytes png = palette_png();
    // The bytes are a valid PNG, so the length alone has to lead to null.
    EXPECT_EQ(decode_image_argb32(png.data(), 0), nullptr);
    EXPECT_EQ(decode_image_argb32(png.data(), -5), nullptr);
    EXPECT_EQ(decode_image_argb32(nullptr, 10), nullptr);
    const std::string text = "not an image at all";
    EXPECT_EQ(decode_image_argb32(reinterpret_cast<const std::uint8_t*>(text.data()), static_cast<int>(text.size())),
        nullptr);
    // A PNG cut short.
    EXPECT_EQ(decode_image_argb32(png.data(), static_cast<int>(png.size()) / 2), nullptr);
}

} // namespace decode_image_argb32_test
