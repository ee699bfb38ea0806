// Variants read as the numbers settings take: numeric kinds by value, text
// and dates from their text, the valueless kinds as 0, unreadable text NaN.

#include "labeling/values/any_to_double.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <limits>
#include <string>

namespace any_to_double_test {

using Vexa_runtimecore::Map_renderer::any_to_double;
using Vexa_runtimecore::Map_renderer::Variant;

TEST(any_to_double, reads_every_kind)
{
    const struct
    {
        Variant value;
        double number;
    } cases[] = {
        { Variant(std::int16_t { -3 }), -3 },
        { Variant(std::uint16_t { 65535 }), 65535 },
        { Variant(std::int32_t { 7 }), 7 },
        { Variant(std::uint32_t { 4000000000u }), 4e9 },
        { Variant(std::int64_t { -5000000000 }), -5e9 },
        { Variant(std::uint64_t { 1ull << 63 }), 9223372036854775808.0 },
        { Variant(1.5), 1.5 },
        { Variant(0.25f), 0.25 },
        { Variant(true), 1 },
        { Variant(false), 0 },
        { Variant(Variant::Date_wrapper { 86400000 }), 86400000 },
        { Variant("1.0"), 1 },
        { Variant("  -2.5e3 px"), -2500 },
        { Variant(Variant::Uuid {}), 0 },
        { Variant(Variant::Unknown {}), 0 },
        { Variant(), 0 },
        { Variant(Variant::Null {}), 0 },
    };
    for (const auto& c : cases)
        EXPECT_EQ(any_to_double(c.value), c.number) << "type " << c.value.type() << " " << c.value.to_string();
}

// Where the variant's own conversion throws, a setting gets NaN, which its
// setter refuses.
TEST(any_to_double, unreadable_text_is_nan)
{
    for (const char* text : { "", "seven", "-", "1e999" })
        EXPECT_TRUE(std::isnan(any_to_double(Variant(text)))) << '"' << text << '"';
    EXPECT_TRUE(std::isnan(any_to_double(Variant(std::numeric_limits<double>::quiet_NaN()))));
}

} // namespace any_to_double_test
