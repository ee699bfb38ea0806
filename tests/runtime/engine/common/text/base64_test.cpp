#include "common/text/base64.h"

#include <gtest/gtest.h>

#include <string>

namespace base64_test {

namespace Common = Vexa_runtimecore::Common;

std::string encode(const std::string& bytes)
{
    return Common::base64_encode(
        reinterpret_cast<const unsigned char*>(bytes.data()), static_cast<std::uint32_t>(bytes.size()));
}

TEST(Base64, encodes_groups_with_padding)
{
    struct Case
    {
        std::string bytes;
        const char* text;
    };
    const Case cases[] = {
        { "", "" },
        { "M", "TQ==" },
        { "Ma", "TWE=" },
        { "Man", "TWFu" },
        { "Many", "TWFueQ==" },
        { std::string(1, '\0'), "AA==" },
        { "\xff\xfe\xfd", "//79" },
    };
    for (const Case& c : cases) {
        EXPECT_EQ(encode(c.bytes), c.text);
        EXPECT_EQ(Common::base64_decode(c.text), c.bytes) << c.text;
    }
}

TEST(Base64, round_trips_every_byte_value)
{
    std::string bytes;
    for (int i = 0; i < 256; ++i)
        bytes += static_cast<char>(i);
    for (std::size_t length = 254; length <= 256; ++length) {
        const std::string part = bytes.substr(0, length);
        EXPECT_EQ(Common::base64_decode(encode(part)), part) << length;
    }
}

TEST(Base64, decoding_skips_what_does_not_belong)
{
    struct Case
    {
        const char* text;
        std::string bytes;
    };
    const Case cases[] = {
        { "TW Fu\r\neQ\t==", "Many" }, // blanks and line breaks anywhere
        { "TW\\xFu", "Man" }, // a backslash drops itself and the next character
        { "TQ==TWFu", "M" }, // nothing after the first "="
        { "TWFuT", "Man" }, // a single leftover character gives nothing
        { "TWE", "Ma" }, // padding may be missing
        { "AAA=", std::string(2, '\0') }, // zero bytes come back
        { "*!T#W$F%u", "Man" }, // other characters are ignored
        { "\\", "" },
    };
    for (const Case& c : cases)
        EXPECT_EQ(Common::base64_decode(c.text), c.bytes) << c.text;
}

} // namespace base64_test
