/*
 * Reads picture markers and picture fills from JSON, then checks their sizes, caching, failures,
 * conversion to rasterizer symbols and JSON output. Most cases build their input from a generated
 * picture that the kit encodes to base64, so no picture files are needed. The text goes through
 * JSON_parser and read_symbol, and the result is cast to the expected class. The fixture resets
 * the display dpi, which is shared state, before each test, because natural sizes in points follow
 * from it: at 96 dpi a side of 32 pixels is 24 points.
 */
#include "cim_rasterizer/drawing/initialize_cim_rasterizer.h"
#include "cim_rasterizer/model/Fill_layer.h"
#include "cim_rasterizer/model/Marker_layer.h"
#include "cim_rasterizer/model/Picture_marker.h"
#include "cim_rasterizer/model/Solid_pattern.h"
#include "cim_rasterizer/model/Symbol.h"
#include "cim_rasterizer/model/Texture_pattern.h"
#include "common/errors/Common_exceptions.h"
#include "common/json/JSON_parser.h"
#include "hal/device/display_dpi.h"
#include "hal/image/Image_ARGB_32.h"
#include "hal/kit/Bitmap.h"
#include "map_renderer/symbols/Picture_fill_symbol.h"
#include "map_renderer/symbols/Picture_marker_symbol.h"
#include "map_renderer/symbols/Simple_line_symbol.h"
#include "map_renderer/symbols/symbol_factory.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <memory>
#include <string>
#include <unistd.h>

namespace picture_symbols_test {

namespace Mr = Vexa_runtimecore::Map_renderer;
namespace Cim = Vexa_runtimecore::Cim_rasterizer;
namespace HAL = Vexa_runtimecore::HAL;
namespace Kit = Vexa_runtimecore::Kit;
using Vexa_runtimecore::Common::Invalid_argument_exception;
using Vexa_runtimecore::Common::JSON_parser;

// Pictures of equal size and equal red have equal pixels although they are separate objects. The
// cache test relies on this, and on one step of red being enough to tell two pictures apart.
std::shared_ptr<HAL::Image_ARGB_32> opaque_picture(int width, int height, std::uint8_t red)
{
    auto image = HAL::Image_ARGB_32::create(width, height);
    image->bitmap()->erase(Kit::argb(255, red, 40, 200));
    return HAL::Image_ARGB_32::create(image->bitmap());
}

// Base64 PNG (1) or JPEG (0) bytes made by the kit's encoder.
std::string encoded_picture(int width, int height, int type = 1)
{
    std::string text;
    // EXPECT, since gtest's ASSERT macros return without a value and can't be used in a function
    // that returns a string.
    EXPECT_TRUE(opaque_picture(width, height, 10)->encode(type, text));
    return text;
}

// Gives null when the document yields no symbol or one of another class. Exceptions from reading
// pass through to the test.
template <typename T>
std::shared_ptr<T> read_as(const std::string& text)
{
    JSON_parser parser(text);
    return std::dynamic_pointer_cast<T>(Mr::read_symbol(parser));
}

// Returns the text of the refusal, or "no error" when reading succeeds, so that a document
// accepted by mistake shows up as a plain mismatch.
std::string message_of(const std::string& text)
{
    try {
        JSON_parser parser(text);
        Mr::read_symbol(parser);
    } catch (const Invalid_argument_exception& error) {
        return error.message();
    }
    return "no error";
}

// The extra members go straight after the picture data, so they must be empty or start with a
// comma, as in ,"width":12.
std::string pms(const std::string& members)
{
    return R"({"type":"vexaPMS","imageData":")" + encoded_picture(32, 32) + "\"" + members + "}";
}

class Picture_symbols_test : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // The expected sizes in these tests are those of 96 dpi, where points are pixels × 72 /
        // 96.
        HAL::set_display_dpi(0, 0);
        Cim::initialize_cim_rasterizer();
    }
};

TEST_F(Picture_symbols_test, marker_natural_and_given_sizes)
{
    struct Case
    {
        const char* members;
        float width;
        float height;
    };
    // The two sides are not treated alike: a height alone sets the width by the picture's aspect
    // (12 gives 12 × 12), while a width alone leaves the height at its natural 24.
    const Case cases[] = {
        { "", 24, 24 },
        { R"(,"height":12)", 12, 12 },
        { R"(,"width":12)", 12, 24 },
        { R"(,"width":10,"height":20)", 10, 20 },
        // Sizes that are not finite and positive are absent.
        { R"(,"width":1e300,"height":NaN)", 24, 24 },
        { R"(,"width":-5,"height":0)", 24, 24 },
    };
    for (const Case& c : cases) {
        const auto marker = read_as<Mr::Picture_marker_symbol>(pms(c.members));
        // Stops here on null, because the checks below dereference the marker.
        ASSERT_NE(marker, nullptr) << c.members;
        EXPECT_FLOAT_EQ(marker->width(), c.width) << c.members;
        EXPECT_FLOAT_EQ(marker->height(), c.height) << c.members;
        EXPECT_FALSE(marker->is_pending());
        EXPECT_EQ(marker->type(), 259);
        EXPECT_EQ(marker->color(), Mr::opaque_white);
    }
}

TEST_F(Picture_symbols_test, offsets_from_the_top_left_corner_turn_into_offsets_from_the_centre)
{
    // The picture is 24 × 24 points, so its centre is 12 from each edge: x becomes 12 - 4 = 8 and
    // y becomes 10 - 12 = -2. The flag then reads false, as the stored offsets are already
    // relative to the centre.
    const auto marker
        = read_as<Mr::Picture_marker_symbol>(pms(R"(,"__offsetTopLeftRelative":1,"xoffset":4,"yoffset":10)"));
    EXPECT_FLOAT_EQ(marker->xoffset(), 8);
    EXPECT_FLOAT_EQ(marker->yoffset(), -2);
    EXPECT_FALSE(marker->offset_top_left_relative());
}

TEST_F(Picture_symbols_test, url_pictures_are_pending_until_set_and_the_same_pixels_keep_the_cache)
{
    // A URL without imageData leaves the marker waiting. Reading does not fetch, and set_image
    // below plays the part of the arriving picture.
    const auto marker = read_as<Mr::Picture_marker_symbol>(R"({"type":"vexaPMS","url":"http://127.0.0.1/p.png"})");
    EXPECT_TRUE(marker->is_pending());
    EXPECT_EQ(marker->rasterizer_symbol(0)->get_layer_count(), 0u) << "draws nothing while pending";
    marker->set_image(opaque_picture(32, 32, 7), false);
    EXPECT_FALSE(marker->is_pending());
    // The document gave no size, so the marker takes the picture's natural one: 32 pixels are 24
    // points.
    EXPECT_FLOAT_EQ(marker->width(), 24);
    const auto drawn = marker->rasterizer_symbol(0);
    ASSERT_EQ(drawn->get_layer_count(), 1u);
    // A marker shares one converted symbol between forms 0 and 1, unlike a picture fill, whose
    // form 1 is built differently.
    EXPECT_EQ(marker->rasterizer_symbol(1), drawn);
    // Another image object with the same pixels.
    marker->set_image(opaque_picture(32, 32, 7), false);
    EXPECT_TRUE(marker->has_rasterizer_symbol(0));
    // Red goes from 7 to 8, the digest changes, and the converted symbol is dropped.
    marker->set_image(opaque_picture(32, 32, 8), false);
    EXPECT_FALSE(marker->has_rasterizer_symbol(0));
}

// The cache keeping rests on the pixel digest: MD5 of the pixel bytes, with
// openssl as the oracle.
TEST_F(Picture_symbols_test, picture_digest_is_the_md5_of_the_pixels)
{
    const auto picture = opaque_picture(5, 3, 99);
    // An array and not a pointer to a literal, because mkstemp writes the real name over the X
    // characters.
    char path[] = "/tmp/picture_pixels_XXXXXX";
    const int fd = mkstemp(path);
    ASSERT_GE(fd, 0);
    // Writes the raw pixel memory, the same bytes the digest has to cover, with no file header
    // around them.
    ASSERT_EQ(write(fd, picture->bitmap()->pixels(), picture->bitmap()->byte_size()),
        static_cast<ssize_t>(picture->bitmap()->byte_size()));
    close(fd);
    // With -r openssl prints the digest before the file name, so the first 32 characters are the
    // hex digits.
    FILE* pipe = popen((std::string("openssl dgst -md5 -r ") + path).c_str(), "r");
    ASSERT_NE(pipe, nullptr);
    // One char more than is read, zeroed, so that the text stays terminated.
    char hex[33] = {};
    ASSERT_EQ(std::fread(hex, 1, 32, pipe), 32u);
    pclose(pipe);
    std::remove(path);
    std::string ours;
    for (const auto byte : picture->digest()) {
        char two[3];
        // Two lowercase digits per byte with a leading zero, to match openssl's form: 10 becomes
        // 0a.
        std::snprintf(two, sizeof two, "%02x", byte);
        ours += two;
    }
    EXPECT_EQ(ours, hex);
}

TEST_F(Picture_symbols_test, undecodable_picture_is_a_failure_not_a_pending_fetch)
{
    testing::internal::CaptureStderr();
    // Both a URL and broken inline data are given. The inline data decides: the marker counts as
    // failed and does not wait for the URL.
    const auto marker = read_as<Mr::Picture_marker_symbol>(
        R"({"type":"vexaPMS","url":"http://127.0.0.1/p.png","imageData":"iVBO!!junk","width":10,"height":20})");
    EXPECT_EQ(testing::internal::GetCapturedStderr(),
        "Picture_marker_symbol: Error creating Image_ARGB_32 from JSON string!\n");
    // Sizes from the document hold even though there is no picture to take a natural size from.
    EXPECT_FLOAT_EQ(marker->width(), 10);
    EXPECT_FLOAT_EQ(marker->height(), 20);
    EXPECT_FALSE(marker->is_pending());
    EXPECT_TRUE(marker->picture_failed());
    EXPECT_EQ(marker->image(), nullptr);
    EXPECT_EQ(marker->rasterizer_symbol(0)->get_layer_count(), 0u);
    // A picture delivered later clears the failure.
    marker->set_image(opaque_picture(4, 4, 1), false);
    EXPECT_FALSE(marker->picture_failed());
}

TEST_F(Picture_symbols_test, marker_opacity_json_and_content_types)
{
    Mr::Picture_marker_symbol marker;
    marker.set_color(Mr::Color(10, 20, 30, 255));
    // Opacity replaces the alpha and leaves red, green and blue as they were.
    marker.set_opacity(128);
    EXPECT_EQ(marker.color(), Mr::Color(10, 20, 30, 128));
    // Without a picture the output has no imageData member, and the sizes that were never set are
    // written as 0.
    EXPECT_EQ(marker.write_json(),
        R"({"type":"vexaPMS","contentType":"image/png","color":[10,20,30,128],"width":0,"height":0,"angle":0,"xoffset":0,"yoffset":0})");
    EXPECT_EQ(message_of(R"({"type":"vexaPMS","contentType":"image/gif"})"),
        "Invalid JSON. PictureMarker contentType unknown.");
    // The setter takes a content type that has no encoding. The error comes later, when write_json
    // has a picture to encode.
    marker.set_content_type(3);
    marker.set_image(opaque_picture(2, 2, 1), false);
    try {
        marker.write_json();
        // Reached only if write_json did not throw.
        FAIL();
    } catch (const Invalid_argument_exception& error) {
        EXPECT_EQ(error.message(), "Invalid JSON. image encoding unknown");
    }
    // A JPEG picture round-trips as JPEG, its size kept.
    const auto jpeg = read_as<Mr::Picture_marker_symbol>(
        R"({"type":"vexaPMS","contentType":"image/jpeg","imageData":")" + encoded_picture(8, 16, 0) + "\"}");
    EXPECT_EQ(jpeg->content_type(), 0);
    // 16 pixels × 72 / 96 = 12 points; the width of 8 pixels gives the 6 checked below.
    EXPECT_FLOAT_EQ(jpeg->height(), 12);
    const auto again = read_as<Mr::Picture_marker_symbol>(jpeg->write_json());
    // JPEG is lossy, so the round trip is judged by size and not by pixels.
    EXPECT_EQ(again->image()->width(), 8);
    EXPECT_FLOAT_EQ(again->width(), 6);
}

TEST_F(Picture_symbols_test, default_picture_fill_json)
{
    const auto fill = Mr::create_symbol(1026);
    ASSERT_NE(fill, nullptr);
    // The fill's JSON has no color member, although color() answers opaque white.
    EXPECT_EQ(fill->write_json(),
        R"({"type":"vexaPFS","contentType":"image/png","width":0,"height":0,"angle":0,"xoffset":0,"yoffset":0,"xscale":1,"yscale":1})");
    EXPECT_TRUE(fill->aux_flag());
    EXPECT_EQ(fill->color(), Mr::opaque_white);
}

TEST_F(Picture_symbols_test, picture_fill_sizes_errors_and_conversion)
{
    // 96 × 48 pixels are 72 × 36 points. The sides differ, so a mix-up of width and height would
    // show.
    const std::string data = encoded_picture(96, 48);
    struct Case
    {
        std::string members;
        float width;
        float height;
    };
    // As with markers, a height alone scales the width (18 is half of 36, so 72 becomes 36), and a
    // width alone leaves the height.
    const Case cases[] = {
        { "", 72, 36 },
        { R"(,"height":18)", 36, 18 },
        { R"(,"width":10)", 10, 36 },
        { R"(,"width":1e300)", 72, 36 },
    };
    for (const Case& c : cases) {
        const auto fill
            = read_as<Mr::Picture_fill_symbol>(R"({"type":"vexaPFS","imageData":")" + data + "\"" + c.members + "}");
        ASSERT_NE(fill, nullptr);
        EXPECT_FLOAT_EQ(fill->width(), c.width) << c.members;
        EXPECT_FLOAT_EQ(fill->height(), c.height) << c.members;
    }
    EXPECT_EQ(message_of(R"({"type":"vexaPFS","contentType":"image/gif"})"),
        "Invalid JSON. picturefillSymbol contentType unknown");
    // Unlike a marker, a fill refuses a picture that can't be decoded.
    EXPECT_EQ(message_of(R"({"type":"vexaPFS","imageData":"@@@"})"),
        "Invalid JSON. picturefillSymbol failed to create image");
    EXPECT_EQ(message_of(R"({"type":"vexaPFS","outline":{"color":[1,2,3,4]}})"),
        "Invalid JSON. picturefillSymbol failed to create outline symbol");

    const auto fill = read_as<Mr::Picture_fill_symbol>(R"({"type":"vexaPFS","imageData":")" + data
        + R"(","outline":{"type":"vexaSLS","style":"vexaSLSDash","color":[1,2,3,50],"width":2}})");
    // Fills the cache first; otherwise has_rasterizer_symbol below would have nothing to find.
    fill->rasterizer_symbol(0);
    fill->set_width(-1);
    EXPECT_FLOAT_EQ(fill->width(), 72);
    EXPECT_TRUE(fill->has_rasterizer_symbol(0)) << "a negative width is ignored";
    const auto drawn = fill->rasterizer_symbol(0);
    ASSERT_EQ(drawn->get_layer_count(), 2u);
    const auto texture = std::dynamic_pointer_cast<Cim::Texture_pattern>(
        std::dynamic_pointer_cast<Cim::Fill_layer>(drawn->get_layer(0))->get_pattern());
    ASSERT_NE(texture, nullptr);
    // The texture's size is the fill's height in points.
    EXPECT_DOUBLE_EQ(texture->get_marker()->size, 36);
    // Form 1 puts solid opaque white in place of the texture, so the area that can be hit does not
    // depend on the picture's pixels. The outline stays as the second layer but loses its dash
    // effect.
    const auto hit = fill->rasterizer_symbol(1);
    ASSERT_EQ(hit->get_layer_count(), 2u);
    const auto white = std::dynamic_pointer_cast<Cim::Solid_pattern>(
        std::dynamic_pointer_cast<Cim::Fill_layer>(hit->get_layer(0))->get_pattern());
    ASSERT_NE(white, nullptr);
    EXPECT_EQ(white->color, 0xffffffffu);
    EXPECT_EQ(hit->get_layer(1)->get_geometric_effect_count(), 0u) << "the outline's hit form is solid";
}

TEST_F(Picture_symbols_test, assign_keeps_the_content_type_and_clone_the_id)
{
    const auto jpeg = read_as<Mr::Picture_fill_symbol>(
        R"({"type":"vexaPFS","contentType":"image/jpeg","imageData":")" + encoded_picture(4, 4, 0) + "\"}");
    Mr::Picture_fill_symbol png;
    // The target keeps its own content type 1, so the pixels read from a JPEG are written as PNG.
    png.assign(*jpeg);
    EXPECT_EQ(png.content_type(), 1);
    // "iVBOR" is how the PNG signature starts in base64.
    EXPECT_NE(png.write_json().find(R"("imageData":"iVBOR)"), std::string::npos) << "encoded as PNG";
    const auto clone = std::static_pointer_cast<Mr::Picture_fill_symbol>(jpeg->clone());
    EXPECT_EQ(clone->id(), jpeg->id());
    EXPECT_EQ(clone->content_type(), 0);
    // The clone points to the same image object; the pixels are not copied.
    EXPECT_EQ(clone->image(), jpeg->image());
}

TEST_F(Picture_symbols_test, picture_marker_draws_its_picture)
{
    const auto marker = read_as<Mr::Picture_marker_symbol>(pms(""));
    const auto bitmap = marker->draw_swatch(513, 48, 48, Mr::Color(), 96);
    // 24 points at 96 dpi: the 32 pixels of the picture, centred.
    int inked = 0;
    // Counts the pixels on a row through the middle that are more than half opaque. The picture
    // spans columns 8 to 39, since (48 - 32) / 2 = 8; the tolerance of one leaves room for a soft
    // edge.
    for (int x = 0; x < 48; ++x)
        inked += (bitmap->pixel(x, 24) >> 24) > 128 ? 1 : 0;
    EXPECT_NEAR(inked, 32, 1);
    // Column 2 lies in the margin, so the picture has not been stretched to fill the swatch.
    EXPECT_EQ(bitmap->pixel(2, 24) >> 24, 0u);
}


} // namespace picture_symbols_test
