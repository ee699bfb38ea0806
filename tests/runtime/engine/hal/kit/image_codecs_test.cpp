// Decoded pictures agree with the oracles on every pixel: pngtopnm for PNG,
// libjpeg itself for JPEG, ImageMagick for BMP and GIF. The files are made at
// test time by ImageMagick's convert from a generated picture.

#include "hal/kit/image_codecs.h"

#include "support/kit_pictures.h"

#include <gtest/gtest.h>

#include <cstdio>

#include <jpeglib.h>
#include <png.h>

namespace image_codecs_test {

namespace Kit = Vexa_runtimecore::Kit;
using kit_test::Rgba_picture;

// One way to write the shared source picture. The name becomes the stem of the file and the label
// of a failure, so it has to be unique within a test, or two cases would write the same path.
struct Variant
{
    const char* name;
    // The prefix lands right before the quoted file name, as in PNG32:'/folder/rgba.png'. Options
    // without a prefix must end in a space, as the grey ones do, or the shell would join the last
    // option and the file name into one word.
    const char* options; // convert's options, ending in the output prefix
    int tolerance;
};

class Decoding : public testing::Test
{
protected:
    void SetUp() override
    {
        folder_ = kit_test::scratch_folder();
        // The odd size brings out row endings: 37 pixels of 1 or 4 bits stop inside a byte, a 24
        // bit BMP row takes 37 * 3 = 111 bytes and is padded to 112, and neither 37 nor 23 fills
        // whole 8 by 8 JPEG blocks.
        kit_test::write_pam(kit_test::generated_picture(37, 23, true), folder_ / "source.pam");
    }

    std::filesystem::path make(const Variant& variant, const char* extension) const
    {
        const std::filesystem::path file = folder_ / (std::string(variant.name) + extension);
        const std::string command = "convert '" + (folder_ / "source.pam").string() + "' -strip " + variant.options
            + "'" + file.string() + "'";
        // EXPECT and not ASSERT, because gtest's fatal assertions can only return from a void
        // function. The path is therefore returned even when convert failed.
        EXPECT_TRUE(kit_test::run(command)) << command;
        return file;
    }

    // May return null, which is a valid answer for a refused picture, so callers assert the bitmap
    // before they dereference it. The format is checked in that case too: the_size_limits counts
    // on a refused PNG still being reported as one.
    static std::shared_ptr<Kit::Bitmap> decode(const std::filesystem::path& file, Kit::Encoded_format expected)
    {
        const std::vector<std::uint8_t> bytes = kit_test::read_file(file);
        // No caller expects none, so a decoder that leaves the format unset fails the check below.
        Kit::Encoded_format format = Kit::Encoded_format::none;
        auto bitmap = Kit::decode_image(bytes.data(), bytes.size(), &format);
        EXPECT_EQ(format, expected);
        return bitmap;
    }

    std::filesystem::path folder_;
};

// libjpeg's own RGB output, the oracle for JPEG.
Rgba_picture libjpeg_decode(const std::vector<std::uint8_t>& bytes)
{
    jpeg_decompress_struct codec {};
    jpeg_error_mgr error {};
    // The error manager has to be in place before the codec is created, since creation already
    // reports through it. The standard one exits the process on a fatal error, so this function
    // must be given valid JPEG files.
    codec.err = jpeg_std_error(&error);
    jpeg_create_decompress(&codec);
    // The source only points into bytes, which must stay alive until the decompression is
    // finished.
    jpeg_mem_src(&codec, bytes.data(), bytes.size());
    jpeg_read_header(&codec, TRUE);
    // Has its effect only between reading the header, which sets a default from the file, and
    // starting. Without it a grey file would deliver one byte per pixel, while the row buffer and
    // the copy below count on three.
    codec.out_color_space = JCS_RGB;
    jpeg_start_decompress(&codec);
    Rgba_picture picture { static_cast<int>(codec.output_width), static_cast<int>(codec.output_height), {} };
    picture.rgba.resize(4 * static_cast<std::size_t>(picture.width) * picture.height);
    std::vector<std::uint8_t> row(3 * static_cast<std::size_t>(picture.width));
    while (codec.output_scanline < codec.output_height) {
        // Taken before the read, because jpeg_read_scanlines moves output_scanline on to the next
        // row.
        const int y = static_cast<int>(codec.output_scanline);
        JSAMPROW r = row.data();
        jpeg_read_scanlines(&codec, &r, 1);
        for (int x = 0; x < picture.width; ++x) {
            std::copy_n(&row[3 * static_cast<std::size_t>(x)], 3, picture.at(x, y));
            picture.at(x, y)[3] = 255;
        }
    }
    jpeg_finish_decompress(&codec);
    jpeg_destroy_decompress(&codec);
    return picture;
}

TEST_F(Decoding, png_of_every_kind_agrees_with_pngtopnm)
{
    // Files with 16 bits a channel are narrowed to 8, where two decoders may round one step apart;
    // the other kinds must match exactly.
    const Variant variants[] = {
        { "rgba", "PNG32:", 0 },
        { "rgba_16_bit", "-depth 16 PNG64:", 1 },
        { "rgb", "-alpha off PNG24:", 0 },
        { "rgb_16_bit", "-alpha off -depth 16 PNG48:", 1 },
        { "palette_with_trns", "-colors 100 -type PaletteAlpha PNG8:", 0 },
        { "grey", "-alpha off -colorspace Gray -type Grayscale ", 0 },
        { "grey_4_bit", "-alpha off -colorspace Gray -depth 4 ", 0 },
        { "grey_1_bit", "-alpha off -type Bilevel ", 0 },
        { "grey_alpha", "-colorspace Gray -type GrayscaleAlpha ", 0 },
        { "interlaced", "-interlace PNG PNG32:", 0 },
    };
    for (const Variant& variant : variants) {
        const std::filesystem::path file = make(variant, ".png");
        const auto bitmap = decode(file, Kit::Encoded_format::png);
        // The comparison dereferences the bitmap, so the first variant without one ends the test.
        ASSERT_TRUE(bitmap) << variant.name;
        EXPECT_LE(kit_test::largest_difference(*bitmap, kit_test::pngtopnm(file)), variant.tolerance) << variant.name;
    }
}

TEST_F(Decoding, jpeg_agrees_with_libjpeg_and_cmyk_with_the_picture)
{
    const Variant variants[] = {
        { "rgb", "-alpha off -quality 90 JPEG:", 0 },
        { "grey", "-alpha off -colorspace Gray -quality 90 JPEG:", 0 },
        { "progressive", "-alpha off -interlace JPEG -quality 80 JPEG:", 0 },
    };
    for (const Variant& variant : variants) {
        const std::filesystem::path file = make(variant, ".jpg");
        const auto bitmap = decode(file, Kit::Encoded_format::jpeg);
        ASSERT_TRUE(bitmap) << variant.name;
        // Compared with EXPECT_EQ and a tolerance of 0: even another inverse DCT or another way of
        // upsampling the chroma would show up here.
        EXPECT_EQ(kit_test::largest_difference(*bitmap, libjpeg_decode(kit_test::read_file(file))), variant.tolerance)
            << variant.name;
    }
    // CMYK as Adobe writes it (inverted inks) comes back close to the
    // picture; the wrong inversion would be off by most of the range.
    const std::filesystem::path cmyk = make({ "cmyk", "-alpha off -colorspace CMYK -quality 95 JPEG:", 0 }, ".jpg");
    const auto bitmap = decode(cmyk, Kit::Encoded_format::jpeg);
    ASSERT_TRUE(bitmap);
    // libjpeg_decode can't be the oracle for this file, because it asks for RGB and libjpeg has no
    // conversion from CMYK to RGB. The picture itself, without transparency, takes its place, and
    // the limit of 40 leaves room for the loss of JPEG and of the colour conversion.
    Rgba_picture opaque = kit_test::generated_picture(37, 23, false);
    EXPECT_LE(kit_test::largest_difference(*bitmap, opaque), 40);
}

TEST_F(Decoding, bmp_of_every_depth_agrees_with_imagemagick)
{
    // The colour counts choose the depth: 200 colours need 8 bits a pixel, 16 fit in 4, and two
    // fit in 1. "-compress None" keeps the palette files from being run-length encoded. The
    // tolerance of 1 for RGB555 covers the ways to widen 5 bits: 3 becomes 25 by rounding 3 * 255
    // / 31, but 24 by repeating its top bits.
    const Variant variants[] = {
        { "rgb_24", "-alpha off BMP3:", 0 }, { "rgba_32_bitfields", "BMP:", 0 },
        { "palette_8", "-alpha off -colors 200 -type Palette -compress None BMP3:", 0 },
        { "palette_4", "-alpha off -colors 16 -type Palette -compress None BMP3:", 0 },
        { "palette_1", "-alpha off -type Bilevel -compress None BMP3:", 0 },
        { "rgb_16", "-alpha off -define bmp:subtype=RGB555 BMP:", 1 }, // 5 bits widened by rounding
    };
    for (const Variant& variant : variants) {
        const std::filesystem::path file = make(variant, ".bmp");
        const auto bitmap = decode(file, Kit::Encoded_format::bmp);
        ASSERT_TRUE(bitmap) << variant.name;
        EXPECT_LE(kit_test::largest_difference(*bitmap, kit_test::convert_to_pam(file)), variant.tolerance)
            << variant.name;
    }
}

TEST_F(Decoding, gif_first_frame_with_its_transparent_index)
{
    // GIF has a single transparent index and no partial alpha, so the threshold first makes every
    // alpha either empty or full.
    const Variant variants[] = {
        { "transparent", "-channel A -threshold 50% +channel GIF:", 0 },
        { "interlaced", "-channel A -threshold 50% +channel -interlace GIF GIF:", 0 },
    };
    for (const Variant& variant : variants) {
        const std::filesystem::path file = make(variant, ".gif");
        const auto bitmap = decode(file, Kit::Encoded_format::gif);
        ASSERT_TRUE(bitmap) << variant.name;
        const Rgba_picture oracle = kit_test::convert_to_pam(file);
        EXPECT_LE(kit_test::largest_difference(*bitmap, oracle), variant.tolerance) << variant.name;
        // The whole word is 0, not just the alpha: in a premultiplied bitmap a transparent pixel
        // keeps nothing of its palette colour.
        EXPECT_EQ(bitmap->pixel(0, 0), 0u) << "the transparent corner";
    }
}

TEST_F(Decoding, a_top_down_bmp_reads_its_first_row_first)
{
    // Two rows, 24 bits, negative height: red over blue.
    std::vector<std::uint8_t> bmp = { 'B', 'M', 0, 0, 0, 0, 0, 0, 0, 0, 54, 0, 0, 0, 40, 0, 0, 0, 1, 0, 0, 0, 0xfe,
        0xff, 0xff, 0xff, 1, 0, 24, 0 };
    // The list stops after the bit count, at byte 30. The zeros added here complete the 14 + 40
    // header bytes and stand for no compression and a default palette size. The height bytes fe ff
    // ff ff are -2.
    bmp.resize(54);
    const std::uint8_t rows[] = { 0, 0, 255, 0, 255, 0, 0, 0 }; // B, G, R + padding, twice
    bmp.insert(bmp.end(), rows, rows + 8);
    const auto bitmap = Kit::decode_image(bmp.data(), bmp.size());
    ASSERT_TRUE(bitmap);
    // Red sits in the low byte of pixel() and alpha in the high one. Reading the rows bottom up
    // would swap the two expected values, and the alpha is 255 although the file has none.
    EXPECT_EQ(bitmap->pixel(0, 0), 0xff0000ffu);
    EXPECT_EQ(bitmap->pixel(0, 1), 0xffff0000u);
}

TEST_F(Decoding, the_size_limits)
{
    // 2^14 * 2^12 is exactly 2^26 pixels, which is still allowed. The next two cases break the
    // limit on one side alone, with few pixels in total.
    EXPECT_TRUE(Kit::fits_decoding_limits(16384, 4096));
    EXPECT_FALSE(Kit::fits_decoding_limits(16385, 1));
    EXPECT_FALSE(Kit::fits_decoding_limits(1, 16385));
    EXPECT_FALSE(Kit::fits_decoding_limits(16384, 4097)); // over 2^26 pixels
    EXPECT_FALSE(Kit::fits_decoding_limits(0, 1));
    // Files one pixel wider than the limit and at it, written by libpng.
    for (const unsigned width : { 16385u, 16384u }) {
        png_image image {};
        image.version = PNG_IMAGE_VERSION;
        image.width = width;
        image.height = 1;
        image.format = PNG_FORMAT_RGBA;
        // One row of RGBA, every byte 200; the row stride of 0 passed to libpng below means
        // tightly packed.
        const std::vector<std::uint8_t> row(4 * width, 200);
        const std::filesystem::path file = folder_ / ("wide" + std::to_string(width) + ".png");
        ASSERT_TRUE(png_image_write_to_file(&image, file.c_str(), 0, row.data(), 0, nullptr));
        EXPECT_EQ(decode(file, Kit::Encoded_format::png) != nullptr, width == 16384u) << width;
    }
}

TEST_F(Decoding, encode_png_unpremultiplies_and_libpng_reads_it_back)
{
    const auto source = decode(make({ "source", "PNG32:", 0 }, ".png"), Kit::Encoded_format::png);
    ASSERT_TRUE(source);
    const std::vector<std::uint8_t> png = Kit::encode_png(*source);
    ASSERT_FALSE(png.empty());
    png_image image {};
    image.version = PNG_IMAGE_VERSION;
    ASSERT_TRUE(png_image_begin_read_from_memory(&image, png.data(), png.size()));
    // Set after the header is read, which fills in the file's own format, and before
    // PNG_IMAGE_SIZE, which computes the buffer size from it.
    image.format = PNG_FORMAT_RGBA;
    Rgba_picture read { static_cast<int>(image.width), static_cast<int>(image.height), {} };
    read.rgba.resize(PNG_IMAGE_SIZE(image));
    ASSERT_TRUE(png_image_finish_read(&image, nullptr, read.rgba.data(), 0, nullptr));
    // The bitmap is premultiplied and the picture read back is not, yet no difference is accepted:
    // the rounding in encode_png must not show after the round trip.
    EXPECT_LE(kit_test::largest_difference(*source, read), 0);
}

TEST_F(Decoding, encode_jpeg_is_opaque_rgb_close_to_the_picture)
{
    // A smooth picture, half transparent: the colours come out unpremultiplied.
    Kit::Bitmap source;
    ASSERT_TRUE(source.allocate(48, 32));
    for (int y = 0; y < 32; ++y)
        for (int x = 0; x < 48; ++x) {
            std::uint8_t* p = source.pixels() + y * source.row_bytes() + 4 * x;
            // At x = 47 the red is 40 + 4 * 47 = 228, stored as about 228 * 128 / 255 = 114. An
            // encoder that skipped the unpremultiplying would write that 114 and miss the limit of
            // 6 by far.
            p[0] = Kit::premultiply_channel(static_cast<unsigned>(40 + 4 * x), 128);
            p[1] = Kit::premultiply_channel(static_cast<unsigned>(200 - 5 * y), 128);
            p[2] = Kit::premultiply_channel(90, 128);
            p[3] = 128;
        }
    const std::vector<std::uint8_t> best = Kit::encode_jpeg(source, 95);
    // Quality 0 is a valid request for the smallest file, not an error.
    const std::vector<std::uint8_t> worst = Kit::encode_jpeg(source, 0);
    ASSERT_FALSE(best.empty());
    ASSERT_FALSE(worst.empty());
    EXPECT_LT(worst.size(), best.size());
    const Rgba_picture read = libjpeg_decode(best);
    int largest = 0;
    for (int y = 0; y < 32; ++y)
        for (int x = 0; x < 48; ++x) {
            const int expected[3] = { 40 + 4 * x, 200 - 5 * y, 90 };
            for (int c = 0; c < 3; ++c)
                largest = std::max(largest, std::abs(read.at(x, y)[c] - expected[c]));
        }
    EXPECT_LE(largest, 6);
    Kit::Bitmap empty;
    // A bitmap that was never allocated gives an empty result from both encoders, not a file
    // without pixels.
    EXPECT_TRUE(Kit::encode_jpeg(empty, 50).empty());
    EXPECT_TRUE(Kit::encode_png(empty).empty());
}

} // namespace image_codecs_test
