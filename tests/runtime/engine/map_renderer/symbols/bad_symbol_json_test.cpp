// Symbol JSON comes from services: damaged, huge or hostile documents give an
// Invalid_argument_exception or a symbol that draws nothing, never a crash,
// within bounded memory and time.
#include "cim_rasterizer/drawing/initialize_cim_rasterizer.h"
#include "cim_rasterizer/model/Symbol.h"
#include "common/errors/Common_exceptions.h"
#include "common/json/JSON_parser.h"
#include "hal/image/Image_ARGB_32.h"
#include "hal/kit/Bitmap.h"
#include "map_renderer/symbols/Picture_marker_symbol.h"
#include "map_renderer/symbols/Symbol_2D.h"
#include "map_renderer/symbols/symbol_factory.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace bad_symbol_json_test {

namespace Mr = Vexa_runtimecore::Map_renderer;
namespace HAL = Vexa_runtimecore::HAL;
using Vexa_runtimecore::Common::Invalid_argument_exception;
using Vexa_runtimecore::Common::JSON_parser;

// Position in the string is the six-bit value of the digit, so 0 is A, 26 is a, 52 is 0 and 63 is
// the slash.
const char base64_digits[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";

// Packs three bytes into a 24-bit number and cuts it into four digits. Bytes past the end count as
// zero bits and their digits become '='. The bytes 0x89 'P' 'N' give 34, 21, 1, 14, hence "iVBO";
// 0x89 alone gives "iQ==".
std::string base64(const std::vector<std::uint8_t>& bytes)
{
    std::string text;
    for (std::size_t i = 0; i < bytes.size(); i += 3) {
        const std::uint32_t n = bytes[i] << 16 | (i + 1 < bytes.size() ? bytes[i + 1] << 8 : 0)
            | (i + 2 < bytes.size() ? bytes[i + 2] : 0);
        text += base64_digits[n >> 18 & 63];
        text += base64_digits[n >> 12 & 63];
        text += i + 1 < bytes.size() ? base64_digits[n >> 6 & 63] : '=';
        text += i + 2 < bytes.size() ? base64_digits[n & 63] : '=';
    }
    return text;
}

// A PNG signature and header announcing 10^5 × 10^5 pixels, then nothing.
std::string huge_png_header()
{
    // The 13 is the big-endian length of the IHDR data: two sides of four bytes and five single
    // bytes.
    std::vector<std::uint8_t> bytes = { 0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n', 0, 0, 0, 13, 'I', 'H', 'D', 'R' };
    for (const std::uint32_t side : { 100000u, 100000u }) {
        // PNG integers are big-endian, so the high byte goes first: 100000 becomes 00 01 86 a0.
        for (int shift = 24; shift >= 0; shift -= 8)
            bytes.push_back(static_cast<std::uint8_t>(side >> shift));
    }
    // Bit depth 8, colour type 6 (RGBA), then zeros for compression, filter, interlace and the
    // four CRC bytes.
    for (const std::uint8_t b : { 8, 6, 0, 0, 0, 0, 0, 0, 0 })
        bytes.push_back(b);
    return base64(bytes);
}

// The outcome of reading and drawing a document: "refused" for an
// Invalid_argument_exception, "nothing" for no symbol or one that draws no
// ink on a swatch, "drawn" otherwise.
std::string outcome(const std::string& text)
{
    std::shared_ptr<Mr::Symbol> symbol;
    // The try covers reading alone. An exception of another type, or one thrown while drawing,
    // leaves this function and fails the test.
    try {
        JSON_parser parser(text);
        symbol = Mr::read_symbol(parser);
    } catch (const Invalid_argument_exception&) {
        return "refused";
    }
    // Casting a null pointer gives null, so a missing symbol and one that is not a Symbol_2D both
    // end as "nothing".
    const auto drawable = std::dynamic_pointer_cast<Mr::Symbol_2D>(symbol);
    if (!drawable)
        return "nothing";
    const auto bitmap = drawable->draw_swatch(513, 16, 16, Mr::Color(), 96);
    for (int y = 0; y < 16; ++y) {
        for (int x = 0; x < 16; ++x) {
            // One nonzero pixel is enough, however faint its alpha.
            if (bitmap->pixel(x, y) != 0)
                return "drawn";
        }
    }
    return "nothing";
}

TEST(Bad_symbol_json_test, damaged_and_hostile_documents)
{
    Vexa_runtimecore::Cim_rasterizer::initialize_cim_rasterizer();
    struct Case
    {
        std::string text;
        const char* expected;
    };
    // 'A' is a valid base64 digit, so these 50 MiB decode to about 37.5 MiB of zero bytes, which
    // are no picture.
    const std::string big_data(50 * 1024 * 1024, 'A');
    // The same bad picture data has two outcomes: a marker (vexaPMS) is read and draws nothing,
    // while a fill (vexaPFS) is refused.
    const Case cases[] = {
        { R"({"type":"vexaSMS","size":10,"color":[1,2,)", "refused" },
        { R"({"type":"vexaSFS","outline":{"type":"vexaSLS")", "refused" },
        { R"({"type":"vexaSLS","width":)", "refused" },
        { R"({"type":"vexaSMS")", "refused" },
        { R"({"type":"vexaPMS","imageData":")" + big_data + R"(","width":10,"height":10})", "nothing" },
        { R"({"type":"vexaPFS","imageData":")" + big_data + R"("})", "refused" },
        { R"({"type":"vexaPMS","imageData":"iVBORw0KGgo%%%$$$ junk ***"})", "nothing" },
        { R"({"type":"vexaPMS","imageData":")" + huge_png_header() + R"(","width":8,"height":8})", "nothing" },
        { R"({"type":"vexaPFS","imageData":")" + huge_png_header() + R"("})", "refused" },
        { R"({"type":"vexaSMS","size":1e300})", "drawn" },
        { R"({"type":"vexaSMS","size":NaN,"color":[0,0,0,255]})", "drawn" },
        { R"({"type":"vexaSMS","size":-8})", "nothing" },
        { R"({"type":"vexaSLS","width":-3})", "nothing" },
        { R"({"type":"vexaPMS","width":1e300,"height":1e300})", "nothing" },
        { R"({"type":"vexaSMS","size":"big"})", "refused" },
    };
    // Markers with undecodable pictures report to stderr, so the output is captured here and
    // dropped after the loop.
    testing::internal::CaptureStderr();
    for (const Case& c : cases)
        EXPECT_EQ(outcome(c.text), c.expected) << c.text.substr(0, 80);
    testing::internal::GetCapturedStderr();

    // 100000 unclosed objects, about 2.8 million characters. A reader that recursed without a
    // limit could exhaust the stack, which no catch block can turn into "refused".
    std::string deep;
    for (int i = 0; i < 100000; ++i)
        deep += R"({"type":"vexaSFS","outline":)";
    EXPECT_EQ(outcome(deep), "refused");
}

// A marker whose size asks for a bitmap past the kit's limits draws nothing
// instead of allocating it.
TEST(Bad_symbol_json_test, huge_picture_markers_stay_within_the_pixel_cap)
{
    Vexa_runtimecore::Cim_rasterizer::initialize_cim_rasterizer();
    Mr::Picture_marker_symbol marker;
    auto picture = HAL::Image_ARGB_32::create(4, 4);
    picture->bitmap()->erase(0xff00ff00);
    marker.set_image(HAL::Image_ARGB_32::create(picture->bitmap()), false);
    // At 96 dpi, 1e7 points are about 1.3e7 pixels a side, or some 1.8e14 pixels.
    marker.set_width(1e7f);
    marker.set_height(1e7f);
    const auto bitmap = marker.draw_swatch(513, 16, 16, Mr::Color(), 96);
    // The swatch keeps the size asked for, whatever size the marker has.
    EXPECT_EQ(bitmap->width(), 16);
}


} // namespace bad_symbol_json_test
