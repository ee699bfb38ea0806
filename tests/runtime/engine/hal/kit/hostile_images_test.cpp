// Damaged and hostile bytes give a null bitmap: no crash, no picture beyond
// the size limits allocated (the header is checked first), nothing printed.

#include "hal/kit/image_codecs.h"

#include "support/kit_pictures.h"

#include <gtest/gtest.h>

#include <zlib.h>

#include <cstring>
#include <string>

namespace hostile_images_test {

namespace Kit = Vexa_runtimecore::Kit;
using Bytes = std::vector<std::uint8_t>;

// Overwrites four bytes in place, most significant first, as PNG stores its numbers. The vector is
// not grown, so at + 4 must not exceed its size.
void put_u32_be(Bytes& bytes, std::size_t at, std::uint32_t value)
{
    for (int i = 0; i < 4; ++i)
        bytes[at + i] = static_cast<std::uint8_t>(value >> (24 - 8 * i));
}

// The same for BMP fields, which are stored least significant byte first.
void put_u32_le(Bytes& bytes, std::size_t at, std::uint32_t value)
{
    for (int i = 0; i < 4; ++i)
        bytes[at + i] = static_cast<std::uint8_t>(value >> (8 * i));
}

// One small valid file of each kind, made by convert.
class Hostile_images : public testing::Test
{
protected:
    // Runs once before the first test of the suite, so the files are shared: a test damages a copy
    // and leaves these as they are.
    static void SetUpTestSuite()
    {
        const std::filesystem::path folder = kit_test::scratch_folder();
        kit_test::write_pam(kit_test::generated_picture(40, 30, true), folder / "source.pam");
        const auto make = [&](const std::string& options, const std::string& name) {
            const std::filesystem::path file = folder / name;
            // The options must end in the format prefix, since the quoted file name follows with
            // no space. EXPECT is used because ASSERT cannot return from a lambda that yields a
            // value.
            EXPECT_TRUE(kit_test::run(
                "convert '" + (folder / "source.pam").string() + "' -strip " + options + "'" + file.string() + "'"));
            return kit_test::read_file(file);
        };
        png_ = make("PNG32:", "a.png");
        jpeg_ = make("-alpha off JPEG:", "a.jpg");
        // The BMP tests patch fixed offsets, so this file must stay uncompressed, with 8-bit
        // palette indices and a 40-byte info header.
        bmp_ = make("-alpha off -colors 200 -type Palette -compress None BMP3:", "a.bmp");
        gif_ = make("GIF:", "a.gif");
    }

    static Bytes png_, jpeg_, bmp_, gif_;
};

Bytes Hostile_images::png_, Hostile_images::jpeg_, Hostile_images::bmp_, Hostile_images::gif_;

void expect_refused(const Bytes& bytes, const std::string& what)
{
    EXPECT_EQ(Kit::decode_image(bytes.data(), bytes.size()), nullptr) << what;
}

// Without this check the refusals below would prove little, as a decoder that refuses everything
// would pass them.
TEST_F(Hostile_images, the_valid_files_decode)
{
    for (const Bytes* bytes : { &png_, &jpeg_, &bmp_, &gif_ })
        EXPECT_TRUE(Kit::decode_image(bytes->data(), bytes->size()));
}

TEST_F(Hostile_images, truncated_files)
{
    for (const auto& [name, bytes] :
        { std::pair { "png", &png_ }, { "jpeg", &jpeg_ }, { "bmp", &bmp_ }, { "gif", &gif_ } })
        for (const std::size_t length :
            { std::size_t { 0 }, std::size_t { 3 }, std::size_t { 20 }, bytes->size() / 3, bytes->size() / 2 }) {
            const Bytes cut(bytes->begin(), bytes->begin() + static_cast<std::ptrdiff_t>(length));
            expect_refused(cut, std::string(name) + " cut at " + std::to_string(length));
        }
}

TEST_F(Hostile_images, png_with_wrong_crcs_or_a_huge_header)
{
    Bytes header_crc = png_;
    // The CRC follows the 8-byte signature, 4 bytes of length, 4 of type and 13 of data: 8 + 4 + 4
    // + 13 = 29.
    header_crc[29] ^= 0xff; // the IHDR chunk's CRC
    expect_refused(header_crc, "IHDR CRC");

    Bytes data = png_;
    const std::size_t idat = std::string(data.begin(), data.end()).find("IDAT");
    ASSERT_NE(idat, std::string::npos);
    data[idat + 10] ^= 0x55; // a data byte: the chunk's CRC no longer matches
    expect_refused(data, "IDAT CRC");

    for (const std::uint32_t side : { 100000u, 16385u }) {
        Bytes huge = png_;
        put_u32_be(huge, 16, side);
        put_u32_be(huge, 20, side);
        // The CRC covers the type and the 13 data bytes, 17 from offset 12. It is recomputed so
        // that the size, not a wrong CRC, causes the refusal.
        put_u32_be(huge, 29, static_cast<std::uint32_t>(crc32(0, huge.data() + 12, 17)));
        expect_refused(huge, std::to_string(side) + " pixels a side");
    }
}

TEST_F(Hostile_images, bmp_headers_pointing_outside_the_bytes)
{
    ASSERT_EQ(bmp_[28], 8); // 8 bits through a palette
    // Starts from a fresh copy each time, so a refusal comes from the one field changed.
    const auto changed = [&](std::size_t at, std::uint32_t value) {
        Bytes b = bmp_;
        put_u32_le(b, at, value);
        return b;
    };
    expect_refused(changed(18, 100000), "100000 wide");
    expect_refused(changed(22, 100000), "100000 high");
    Bytes huge = changed(18, 100000);
    put_u32_le(huge, 22, 100000);
    expect_refused(huge, "100000 x 100000");
    // A negative BMP height means rows stored top down; this one has no positive counterpart in 32
    // bits, so it cannot simply be negated.
    expect_refused(changed(22, 0x80000000u), "height INT_MIN");
    // 4000 bytes a row over 30 rows needs 120000 bytes, far more than the file holds.
    expect_refused(changed(18, 4000), "rows beyond the bytes");
    expect_refused(changed(10, static_cast<std::uint32_t>(bmp_.size()) + 10), "pixel offset beyond the bytes");
    // Adding 16 or more to this offset wraps round in 32 bits, so a sum could look as if it lay
    // inside the file.
    expect_refused(changed(10, 0xfffffff0u), "pixel offset near the top of the range");
    expect_refused(changed(46, 300), "palette larger than 8 bits index");
    // The two headers take 14 + 40 = 54 bytes; the 100 after them hold only 25 palette entries of
    // four bytes.
    Bytes short_palette(bmp_.begin(), bmp_.begin() + 54 + 100);
    expect_refused(short_palette, "palette past the end");
    expect_refused(changed(30, 1), "RLE8");
    expect_refused(changed(30, 2), "RLE4");
    expect_refused(changed(14, 1000), "header size beyond the bytes");
    Bytes bits = bmp_;
    bits[28] = 7;
    expect_refused(bits, "7 bits a pixel");
}

TEST_F(Hostile_images, bmp_bitfields_with_empty_or_odd_masks_decode_without_faults)
{
    // One 32-bit pixel, BI_BITFIELDS: red mask 0, green with a gap, blue all bits.
    Bytes bmp = { 'B', 'M', 0, 0, 0, 0, 0, 0, 0, 0, 66, 0, 0, 0, 40, 0, 0, 0, 1, 0, 0, 0, 1, 0, 0, 0, 1, 0, 32, 0, 3 };
    // The listed bytes stop at the compression field's first byte; the zeros complete it and the
    // rest of the header. The 12 mask bytes then bring the pixel to offset 66, as the header
    // states.
    bmp.resize(54);
    const std::uint8_t masks[] = { 0, 0, 0, 0, 0x01, 0x0c, 0, 0, 0xff, 0xff, 0xff, 0xff };
    bmp.insert(bmp.end(), masks, masks + 12);
    const std::uint8_t pixel[] = { 0xff, 0xff, 0xff, 0xff };
    bmp.insert(bmp.end(), pixel, pixel + 4);
    const auto bitmap = Kit::decode_image(bmp.data(), bmp.size());
    ASSERT_TRUE(bitmap);
    EXPECT_EQ(bitmap->pixel(0, 0), 0xffffff00u); // red 0, green saturated, blue the top 8 bits
}

// A 1 × 1 GIF with a two-colour table and the given LZW minimum code size,
// its image at (left, top).
Bytes tiny_gif(std::uint8_t code_size, std::uint8_t left, std::uint8_t top)
{
    return { 'G', 'I', 'F', '8', '9', 'a', 1, 0, 1, 0, 0x80, 0, 0, 0, 0, 0, 255, 255, 255, ',', left, 0, top, 0, 1, 0,
        1, 0, 0, code_size, 2, 0x44, 0x01, 0, ';' };
}

TEST_F(Hostile_images, gif_code_sizes_and_frames_outside_the_screen)
{
    // Both temporaries live until the end of the full expression, so the data pointer stays valid
    // during the decode.
    EXPECT_TRUE(Kit::decode_image(tiny_gif(2, 0, 0).data(), tiny_gif(2, 0, 0).size()));
    // GIF codes have at most 12 bits, and the first codes are one bit wider than the minimum size,
    // so 12 is already too large.
    expect_refused(tiny_gif(12, 0, 0), "LZW code size 12");
    expect_refused(tiny_gif(13, 0, 0), "LZW code size 13");
    // The screen has column 0 only, and this frame would cover column 1.
    expect_refused(tiny_gif(2, 1, 0), "frame right of the screen");
    expect_refused(tiny_gif(2, 0, 1), "frame below the screen");
    Bytes huge = tiny_gif(2, 0, 0);
    huge[6] = huge[7] = huge[8] = huge[9] = 0xff; // 65535 × 65535 screen
    expect_refused(huge, "huge screen");
    Bytes no_image = tiny_gif(2, 0, 0);
    // Keeps the 6-byte signature, the 7-byte screen descriptor and the 6-byte colour table, so the
    // end marker follows with no frame between.
    no_image.resize(19);
    no_image.push_back(';');
    expect_refused(no_image, "no image");
}

TEST_F(Hostile_images, jpeg_with_a_bad_marker_length)
{
    const std::string text(jpeg_.begin(), jpeg_.end());
    const std::size_t quantisation = text.find("\xff\xdb");
    ASSERT_NE(quantisation, std::string::npos);
    Bytes bad = jpeg_;
    // The length follows the two marker bytes, high byte first, and counts its own two bytes, so 2
    // is the smallest valid value.
    bad[quantisation + 2] = 0;
    bad[quantisation + 3] = 1; // shorter than the length field itself
    expect_refused(bad, "marker length 1");
    Bytes long_one = jpeg_;
    long_one[quantisation + 2] = 0xff;
    long_one[quantisation + 3] = 0xff;
    expect_refused(long_one, "marker length past the end");
    Bytes huge = jpeg_;
    const std::size_t frame = text.find("\xff\xc0");
    ASSERT_NE(frame, std::string::npos);
    // After the marker come two bytes of length and one of precision, then the height at 5 and the
    // width at 7.
    huge[frame + 5] = huge[frame + 7] = 0xff; // 65535 high and wide
    huge[frame + 6] = huge[frame + 8] = 0xff;
    expect_refused(huge, "65535 x 65535");
}

TEST_F(Hostile_images, unknown_and_empty_bytes)
{
    // Starts as png so that reading none afterwards proves the call wrote it, even though decoding
    // failed.
    Kit::Encoded_format format = Kit::Encoded_format::png;
    EXPECT_EQ(Kit::decode_image(nullptr, 0, &format), nullptr);
    EXPECT_EQ(format, Kit::Encoded_format::none);
    const Bytes text = { 'h', 'e', 'l', 'l', 'o' };
    EXPECT_EQ(Kit::decode_image(text.data(), text.size(), &format), nullptr);
    EXPECT_EQ(format, Kit::Encoded_format::none);
    Bytes garbage = png_;
    // The first 8 bytes, the PNG signature, stay intact: the format is still reported as png
    // although no bitmap results.
    std::fill(garbage.begin() + 8, garbage.end(), 0xa5);
    EXPECT_EQ(Kit::decode_image(garbage.data(), garbage.size(), &format), nullptr);
    EXPECT_EQ(format, Kit::Encoded_format::png);
}

} // namespace hostile_images_test
