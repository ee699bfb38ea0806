// Attribute values: their type codes, the text and integer conversions,
// the boolean and double conversions, and the angle helpers.

#include "labeling/values/Variant.h"
#include "labeling/values/angle_degrees.h"

#include "support/comma_locale.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <limits>
#include <stdexcept>
#include <string>

namespace Variant_test {

using Vexa_runtimecore::Map_renderer::Variant;
namespace Mr = Vexa_runtimecore::Map_renderer;

// The argument's static type picks the held kind, hence the casts: 1.0 gives code 5 and 1.0f gives
// 9. Code 11 has no row, so from Uuid on a row's index is one less than its code.
TEST(Variant, type_codes_follow_the_held_kind)
{
    const struct
    {
        Variant value;
        std::int32_t code;
    } cases[] = {
        { Variant("a"), 0 },
        { Variant(std::int16_t(1)), 1 },
        { Variant(std::uint16_t(1)), 2 },
        { Variant(std::int32_t(1)), 3 },
        { Variant(std::uint32_t(1)), 4 },
        { Variant(1.0), 5 },
        { Variant(std::int64_t(1)), 6 },
        { Variant(std::uint64_t(1)), 7 },
        { Variant(true), 8 },
        { Variant(1.0f), 9 },
        { Variant(Variant::Date_wrapper { 1.0 }), 10 },
        { Variant(Variant::Uuid {}), 12 },
        { Variant(Variant::Unknown {}), 13 },
        { Variant(), 14 },
        { Variant(Variant::Null {}), 15 },
    };
    for (const auto& c : cases)
        EXPECT_EQ(c.value.type(), c.code) << c.code;
}

TEST(Variant, text_and_integer_conversions)
{
    // The bytes print in array order as lower-case hex pairs, with dashes after bytes 4, 6, 8 and
    // 10.
    const Variant::Uuid uuid { 0x01, 0x23, 0x45, 0x67, 0x89, 0xAB, 0xCD, 0xEF, 0xFE, 0xDC, 0xBA, 0x98, 0x76, 0x54, 0x32,
        0x10 };
    // Floating values are cut toward zero, and negatives wrap modulo 2^64 when read unsigned:
    // -2.75 gives -2, then the unsigned maximum minus 1. Text is read up to the first character
    // that cannot belong to the number, so "  -7xyz" gives -7.
    const struct
    {
        Variant value;
        const char* text;
        // An unsigned integer above the signed maximum wraps instead of saturating: 2^64 - 1 reads
        // as -1, while the double 1e20 stops at the maximum.
        std::int64_t signed_value;
        std::uint64_t unsigned_value;
    } cases[] = {
        { Variant(std::int16_t(-5)), "-5", -5, std::numeric_limits<std::uint64_t>::max() - 4 },
        { Variant(std::uint32_t(4000000000u)), "4000000000", 4000000000, 4000000000 },
        { Variant(std::int64_t(-9223372036854775807 - 1)), "-9223372036854775808", -9223372036854775807 - 1,
            9223372036854775808u },
        { Variant(std::uint64_t(18446744073709551615u)), "18446744073709551615", -1, 18446744073709551615u },
        { Variant(0.1f), "0.100000", 0, 0 },
        { Variant(1.5), "1.500000", 1, 1 },
        { Variant(-2.75), "-2.750000", -2, std::numeric_limits<std::uint64_t>::max() - 1 },
        { Variant(1e20), "100000000000000000000.000000", std::numeric_limits<std::int64_t>::max(),
            std::numeric_limits<std::uint64_t>::max() },
        { Variant(Variant::Date_wrapper { 86400000.5 }), "86400000.500000", 86400000, 86400000 },
        { Variant(true), "true", 1, 1 },
        { Variant(false), "false", 0, 0 },
        { Variant("42.9"), "42.9", 42, 42 },
        { Variant("  -7xyz"), "  -7xyz", -7, std::numeric_limits<std::uint64_t>::max() - 6 },
        { Variant(uuid), "01234567-89ab-cdef-fedc-ba9876543210", 0, 0 },
        { Variant(), "", 0, 0 },
        { Variant(Variant::Null {}), "", 0, 0 },
        { Variant(Variant::Unknown {}), "", 0, 0 },
        // Undefined conversions made defined: NaN is 0, the rest saturate.
        { Variant(std::nan("")), "nan", 0, 0 },
        { Variant(""), "", 0, 0 },
    };
    for (const auto& c : cases) {
        EXPECT_EQ(c.value.to_string(), c.text) << c.text;
        EXPECT_EQ(c.value.to_int64(), c.signed_value) << c.text;
        EXPECT_EQ(c.value.to_uint64(), c.unsigned_value) << c.text;
    }
    // The text is a sign, 301 digits and the seven characters of ".000000". The unsigned result
    // equals the saturated signed minimum wrapped, so -2^63 becomes 2^63 and not 0.
    const Variant huge(-1e300);
    EXPECT_EQ(huge.to_string().size(), 1 + 301 + 7);
    EXPECT_EQ(huge.to_int64(), std::numeric_limits<std::int64_t>::min());
    EXPECT_EQ(huge.to_uint64(), 9223372036854775808u);
}

TEST(Variant, texts_that_are_no_number_throw_the_standard_errors)
{
    const Variant text("abc");
    // Caught by hand because the message is checked as well as the type; FAIL() ends the test if
    // nothing is thrown.
    try {
        text.to_double();
        FAIL() << "no exception";
    } catch (const std::invalid_argument& error) {
        EXPECT_STREQ(error.what(), "invalid stod argument");
    }
    EXPECT_THROW(text.to_int64(), std::invalid_argument);
    EXPECT_THROW(text.to_uint64(), std::invalid_argument);
    EXPECT_THROW(text.to_int32(), std::invalid_argument);
    try {
        // Well-formed, but above the largest double of about 1.8e308, so the exception type
        // differs from that for "abc".
        Variant("1e400").to_double();
        FAIL() << "no exception";
    } catch (const std::out_of_range& error) {
        EXPECT_STREQ(error.what(), "stod argument out of range");
    }
    // Empty text does not throw: it is NaN here, and 0 in the integer conversions.
    EXPECT_TRUE(std::isnan(Variant("").to_double()));
}

TEST(Variant, bool_int32_and_double_conversions)
{
    // Text is compared with the word regardless of case and not parsed as a number, so "1" is
    // false.
    EXPECT_TRUE(Variant("TRUE").to_bool());
    EXPECT_TRUE(Variant("True").to_bool());
    EXPECT_FALSE(Variant("1").to_bool());
    EXPECT_FALSE(Variant("yes").to_bool());
    EXPECT_TRUE(Variant(std::int32_t(2)).to_bool());
    EXPECT_FALSE(Variant(Variant::Null {}).to_bool());
    EXPECT_FALSE(Variant().to_bool());
    EXPECT_FALSE(Variant(Variant::Uuid {}).to_bool());
    // NaN is unequal to zero and so counts as true, although it converts to the integer 0.
    EXPECT_TRUE(Variant(std::nan("")).to_bool());

    // Integers keep their low 32 bits, so 0x100000005 gives 5; floating values saturate, so 1e10
    // gives the maximum.
    EXPECT_EQ(Variant(std::uint32_t(4294967295u)).to_int32(), -1);
    EXPECT_EQ(Variant(std::int64_t(0x100000005)).to_int32(), 5);
    EXPECT_EQ(Variant(-3.9).to_int32(), -3);
    EXPECT_EQ(Variant(1e10).to_int32(), std::numeric_limits<std::int32_t>::max());
    EXPECT_EQ(Variant(std::nan("")).to_int32(), 0);
    EXPECT_EQ(Variant("").to_int32(), 0);
    EXPECT_EQ(Variant("12.7").to_int32(), 12);

    // A double holds 53 significant bits, so 2^64 - 1 rounds up to 2^64.
    EXPECT_EQ(Variant(std::uint64_t(18446744073709551615u)).to_double(), 18446744073709551616.0);
    EXPECT_EQ(Variant(Variant::Date_wrapper { -5.5 }).to_double(), -5.5);
    EXPECT_EQ(Variant(true).to_double(), 1.0);
    EXPECT_EQ(Variant(Variant::Null {}).to_double(), 0.0);
}

// With a decimal comma, locale-bound formatting would write "2,500000", and parsing "2.5" would
// stop at the point and give 2.
void comma_locale_checks()
{
    EXPECT_EQ(Variant(2.5).to_string(), "2.500000");
    EXPECT_EQ(Variant("2.5").to_double(), 2.5);
}

TEST(Variant, numbers_ignore_the_process_locale)
{
    run_under_switching_comma_locale(comma_locale_checks);
}

// The range excludes -180 and includes 180, so both map to 180. Whole turns are added or removed:
// 190 - 360 = -170, and -540 + 720 = 180.
TEST(Variant, angles_reduce_into_the_half_open_turn)
{
    const struct
    {
        double angle, expected;
    } cases[] = {
        { 540, 180 },
        { -180, 180 },
        { -190, 170 },
        { 180, 180 },
        { 190, -170 },
        { 0, 0 },
        { -540, 180 },
        { 900, 180 },
        { 720, 0 },
        { -179, -179 },
    };
    for (const auto& c : cases)
        EXPECT_EQ(Mr::normalize_longitude_degrees(c.angle), c.expected) << c.angle;
    // 10 - 350 = -340, and one added turn gives 20, the short way across 0.
    EXPECT_EQ(Mr::angle_difference_degrees(10, 350), 20);
}

} // namespace Variant_test
