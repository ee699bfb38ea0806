#include "cim_rasterizer/model/Picture_marker.h"
#include "common/text/base64.h"
#include "hal/image/Image_ARGB_32.h"

#include <gtest/gtest.h>
#include <zlib.h>

#include <cstdint>
#include <cstring>
#include <memory>
#include <string>

namespace Picture_marker_test {

using namespace Vexa_runtimecore::Cim_rasterizer;
using Vexa_runtimecore::HAL::Image_ARGB_32;
namespace Common = Vexa_runtimecore::Common;

// A picture, red on the left half and green on the right, encoded by the
// kit as PNG (type 1) or JPEG (type 0), in base64.
std::string encoded_picture_of_size(int width, int height, int type = 1)
{
    auto image = Image_ARGB_32::create(width, height);
    std::uint8_t* p = image->bitmap()->pixels();
    for (int i = 0; i < width * height; ++i, p += 4) {
        const bool left = i % width < width / 2;
        p[0] = left ? 255 : 0;
        p[1] = left ? 0 : 255;
        p[2] = 0;
        p[3] = 255;
    }
    std::string text;
    EXPECT_TRUE(image->encode(type, text));
    return text;
}

// 4 × 2.
std::string encoded_picture(int type)
{
    return encoded_picture_of_size(4, 2, type);
}

std::uint32_t pixel(const Image_ARGB_32& image, int index)
{
    std::uint32_t word = 0;
    std::memcpy(&word, image.bitmap()->pixels() + 4 * index, 4);
    return word;
}

TEST(Picture_marker, decodes_the_four_data_url_forms_in_exact_case_only)
{
    const std::string png = encoded_picture(1);
    const std::string jpeg = encoded_picture(0);
    struct Case
    {
        std::string url;
        bool decodes;
    };
    const Case cases[] = {
        { "data:image/png;base64," + png, true },
        { "data:image/jpeg;base64," + jpeg, true },
        // The kit recognises the bytes, whatever the announced type.
        { "data:image/gif;base64," + png, true },
        { "data:image/bmp;base64," + png, true },
        { "data:image/PNG;base64," + png, false },
        { "data:image/jpg;base64," + jpeg, false },
        { "/home/user/pictures/marker.png", false },
        { "", false },
    };
    for (const auto& c : cases) {
        Picture_marker marker;
        marker.url = c.url;
        const auto image = marker.get_image();
        EXPECT_EQ(image != nullptr, c.decodes) << c.url.substr(0, 24);
        if (image) {
            EXPECT_EQ(image->width(), 4);
            EXPECT_EQ(image->height(), 2);
        }
    }
}

TEST(Picture_marker, the_image_is_decoded_once_substituted_and_shared_by_copies)
{
    Picture_marker marker;
    marker.url = "data:image/png;base64," + encoded_picture(1);
    constexpr std::uint32_t red = 0xff0000ff;
    constexpr std::uint32_t green = 0xff00ff00;
    constexpr std::uint32_t blue = 0xffff0000;
    // The image service stores an opaque new colour premultiplied by
    // 255/256: red becomes 0xff00fe00, which the second substitution, only
    // when applied after the first, turns into blue (0xfffe0000).
    constexpr std::uint32_t substituted_green = 0xff00fe00;
    marker.colorSubstitutions = { { red, green }, { substituted_green, blue } };
    const auto image = marker.get_image();
    ASSERT_NE(image, nullptr);
    EXPECT_EQ(pixel(*image, 0), 0xfffe0000u);
    EXPECT_EQ(pixel(*image, 3), green);
    EXPECT_EQ(marker.get_image(), image);

    Picture_marker copy;
    marker.copy_to(copy);
    EXPECT_EQ(copy.get_image(), image);
    EXPECT_EQ(copy.carried_value, 255);

    marker.size = 10;
    const auto box = marker.query_envelope();
    EXPECT_EQ(box.xmin, -10);
    EXPECT_EQ(box.xmax, 10);
    EXPECT_EQ(box.ymax, 5);
}

TEST(Picture_marker, encoded_bytes_are_decoded_in_place_of_the_url)
{
    const std::string png = Common::base64_decode(encoded_picture(1));
    struct Case
    {
        std::string url;
        std::string bytes;
        int width; // 0: no picture
    };
    const Case cases[] = {
        // A reference the marker cannot open, with the bytes its creator read.
        { "C:/symbols/tile.png", png, 4 },
        // The bytes win over a data URL of another picture.
        { "data:image/png;base64," + encoded_picture_of_size(2, 2), png, 4 },
        // Bytes that do not decode are no picture, whatever the URL holds.
        { "data:image/png;base64," + encoded_picture(1), "not a picture", 0 },
    };
    for (const auto& c : cases) {
        Picture_marker marker;
        marker.url = c.url;
        marker.image_data.assign(c.bytes.begin(), c.bytes.end());
        marker.colorSubstitutions = { { 0xff0000ff, 0xffff0000 } };
        const auto image = marker.get_image();
        ASSERT_EQ(image != nullptr, c.width > 0) << c.url;
        if (!image)
            continue;
        EXPECT_EQ(image->width(), c.width);
        EXPECT_EQ(pixel(*image, 0), 0xfffe0000u); // substituted as from a URL
        Picture_marker copy;
        marker.copy_to(copy);
        EXPECT_EQ(copy.image_data, marker.image_data);
    }
}

TEST(Picture_marker, a_file_path_measures_as_a_square_of_its_size_before_scale)
{
    Picture_marker marker;
    marker.url = "C:/symbols/pin.png";
    marker.size = 8;
    marker.scaleX = 2;
    EXPECT_EQ(marker.get_image(), nullptr);
    const auto box = marker.query_envelope();
    EXPECT_EQ(box.xmin, -8);
    EXPECT_EQ(box.ymin, -4);
    EXPECT_EQ(box.xmax, 8);
    EXPECT_EQ(box.ymax, 4);
}

// A valid PNG whose header announces another size (CRC mended).
std::string png_announcing(std::uint32_t width, std::uint32_t height)
{
    std::string bytes = Common::base64_decode(encoded_picture(1));
    auto put = [&](std::size_t at, std::uint32_t v) {
        for (int i = 0; i < 4; ++i)
            bytes[at + i] = static_cast<char>(v >> (24 - 8 * i));
    };
    // Signature (8), length (4), "IHDR" at 12, width at 16, height at 20,
    // five more bytes and the CRC of type and data at 29.
    put(16, width);
    put(20, height);
    const auto* data = reinterpret_cast<const Bytef*>(bytes.data());
    put(29, static_cast<std::uint32_t>(crc32(0, data + 12, 17)));
    return Common::base64_encode(
        reinterpret_cast<const unsigned char*>(bytes.data()), static_cast<std::uint32_t>(bytes.size()));
}

TEST(Picture_marker, hostile_urls_give_no_image_and_a_square_envelope)
{
    const std::string png = encoded_picture(1);
    const std::string cases[] = {
        "data:image/png;base64," + png.substr(0, png.size() / 2),
        "data:image/png;base64," + Common::base64_encode(reinterpret_cast<const unsigned char*>("not a picture"), 13),
        "data:image/png;base64," + png_announcing(60000, 60000),
        "data:image/png;base64," + std::string(10 * 1024 * 1024, 'A'),
        "data:image/png;base64,!!!!",
    };
    for (const auto& url : cases) {
        Picture_marker marker;
        marker.url = url;
        marker.size = 6;
        EXPECT_EQ(marker.get_image(), nullptr) << url.size();
        const auto box = marker.query_envelope();
        EXPECT_EQ(box.xmin, -3) << url.size();
        EXPECT_EQ(box.xmax, 3) << url.size();
    }
}

} // namespace Picture_marker_test
