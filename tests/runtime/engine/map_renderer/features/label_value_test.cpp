// A row value as a label expression reads it: dates as the engine's date
// text (the ISO 8601 form its tables store, seconds with six decimals, the
// Julian calendar before the Gregorian reform), null as an empty text.

#include "common/errors/Exception.h"
#include "geodatabase/values/Row_value.h"
#include "map_renderer/features/label_value.h"

#include <gtest/gtest.h>

namespace label_value_test {

namespace Gdb = Vexa_runtimecore::Geodatabase;
using Vexa_runtimecore::Common::Date_time;
using Vexa_runtimecore::Map_renderer::label_value;

TEST(Label_value, dates_read_as_the_stored_date_text)
{
    const struct
    {
        std::int64_t milliseconds;
        const char* text;
    } cases[] = {
        { 0, "1970-01-01T00:00:00.000000" },
        { 1436005230250, "2015-07-04T10:20:30.250000" },
        { -1, "1969-12-31T23:59:59.999000" },
        // The Gregorian calendar's first day, and the Julian day before it.
        { -12219292800000, "1582-10-15T00:00:00.000000" },
        { -12219292800001, "1582-10-04T23:59:59.999000" },
        { 253402300799999, "9999-12-31T23:59:59.999000" },
    };
    for (const auto& c : cases) {
        const auto value = label_value(Gdb::Row_value(Date_time(c.milliseconds)));
        ASSERT_TRUE(value.get_if<std::string>() != nullptr) << c.milliseconds;
        EXPECT_EQ(value.string_value(), c.text) << c.milliseconds;
        // The text reads back to the same date, as the tables read it.
        EXPECT_EQ(Date_time::from_iso_string(value.string_value()).milliseconds(), c.milliseconds);
    }
}

TEST(Label_value, null_reads_as_an_empty_text_and_numbers_keep_their_type)
{
    const auto null = label_value(Gdb::Row_value());
    ASSERT_TRUE(null.get_if<std::string>() != nullptr);
    EXPECT_EQ(null.string_value(), "");
    EXPECT_TRUE(label_value(Gdb::Row_value(std::int16_t(7))).get_if<std::int16_t>() != nullptr);
    EXPECT_TRUE(label_value(Gdb::Row_value(std::int64_t(7))).get_if<std::int64_t>() != nullptr);
    EXPECT_TRUE(label_value(Gdb::Row_value(2.5f)).get_if<float>() != nullptr);
    EXPECT_EQ(label_value(Gdb::Row_value("a b")).string_value(), "a b");
    EXPECT_THROW(label_value(Gdb::Row_value(std::vector<std::uint8_t> { 1, 2 })), Vexa_runtimecore::Common::Exception);
}

} // namespace label_value_test
