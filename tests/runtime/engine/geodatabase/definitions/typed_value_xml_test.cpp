// Field type names and typed values in item XML, both ways, and the
// TimeStamp element.

#include "geodatabase/definitions/typed_value_xml.h"

#include "common/errors/Common_exceptions.h"
#include "geodatabase/definitions/Xml_item_reader.h"
#include "geodatabase/definitions/Xml_item_writer.h"
#include "geodatabase/definitions/field_type_xml.h"
#include "geodatabase/errors/Geodatabase_exception.h"
#include "geodatabase/values/Row_value.h"

#include <gtest/gtest.h>

namespace typed_value_xml_test {

namespace Common = Vexa_runtimecore::Common;
namespace Gdb = Vexa_runtimecore::Geodatabase;
using Gdb::Value_type;

// Writes single values as XML elements and reads them back, comparing the exact text as well as
// the value, because the text is the stored form. The two helpers are the two directions: one
// returns the element written for a value, the other the value read from a document whose root is
// that element. Field type names are checked the same way, and time stamps in writing alone.
std::string typed(const Gdb::Row_value& value)
{
    Gdb::Xml_item_writer writer;
    Gdb::write_typed_value(writer, "V", value);
    return std::string(writer.text());
}

Gdb::Row_value read(const std::string& document)
{
    // Opening leaves the reader on the root element, so the value is read without entering
    // anything first.
    Gdb::Xml_item_reader reader;
    reader.open(document.data(), document.size());
    return Gdb::read_typed_value(reader);
}

TEST(Field_type_xml, names_every_type_both_ways_and_only_exactly)
{
    // The round trip shows that the 14 names are distinct and understood, but not how they are
    // spelled; the two literal names below pin that for the integers.
    for (int code = 1; code <= 14; ++code) {
        Gdb::Xml_item_writer writer;
        Gdb::write_field_type(writer, static_cast<Value_type>(code));
        EXPECT_EQ(Gdb::field_type_from_xml(writer.text()), static_cast<Value_type>(code)) << writer.text();
    }
    EXPECT_EQ(Gdb::field_type_from_xml("vexaFieldTypeInteger"), Value_type::int32);
    EXPECT_EQ(Gdb::field_type_from_xml("vexaFieldTypeInteger64"), Value_type::int64);
    // Wrong case, a trailing space and an empty name are all refused: nothing is trimmed or
    // folded.
    for (const char* name : { "vexaFieldTypeinteger", "VexaFieldTypeInteger", "vexaFieldTypeInteger ", "" })
        EXPECT_THROW(Gdb::field_type_from_xml(name), Gdb::Bad_xml_exception) << name;
    Gdb::Xml_item_writer writer;
    EXPECT_THROW(Gdb::write_field_type(writer, Value_type::none), Gdb::Bad_xml_exception);
    // 15 is one past the last type that has a name.
    EXPECT_THROW(Gdb::write_field_type(writer, static_cast<Value_type>(15)), Gdb::Bad_xml_exception);
}

TEST(Typed_value_xml, writes_each_type_in_its_form_and_reads_it_back)
{
    struct Case
    {
        Gdb::Row_value value;
        const char* document;
    };
    // Floats are written with 9 significant digits and doubles with 17, enough to restore the same
    // bits, hence 0.100000001 for 0.1f. The smallest int is spelled as a subtraction because
    // 2147483648 does not fit an int.
    const Case cases[] = {
        { Gdb::Row_value(std::int16_t(-5)), "<V xsi:type=\"xs:short\">-5</V>" },
        { Gdb::Row_value(std::int32_t(-2147483647 - 1)), "<V xsi:type=\"xs:int\">-2147483648</V>" },
        { Gdb::Row_value(std::int64_t(1) << 40), "<V xsi:type=\"xs:long\">1099511627776</V>" },
        { Gdb::Row_value(0.1f), "<V xsi:type=\"xs:float\">0.100000001</V>" },
        { Gdb::Row_value(0.1), "<V xsi:type=\"xs:double\">0.10000000000000001</V>" },
        { Gdb::Row_value("a&b"), "<V xsi:type=\"xs:string\">a&amp;b</V>" },
        { Gdb::Row_value(Common::Date_time(1393675200000)),
            "<V xsi:type=\"xs:dateTime\">2014-03-01T12:00:00.000000</V>" },
        { Gdb::Row_value(), "<V xsi:nil=\"true\" />" },
    };
    for (const Case& c : cases) {
        EXPECT_EQ(typed(c.value), c.document);
        const Gdb::Row_value back = read(c.document);
        // The type is compared separately, so a number read back in another width fails whatever
        // value equality accepts.
        EXPECT_EQ(back.type(), c.value.type()) << c.document;
        EXPECT_EQ(back, c.value) << c.document;
    }
}

TEST(Typed_value_xml, reading_truncates_shorts_and_refuses_unknown_forms)
{
    const Gdb::Row_value short_value = read("<V xsi:type=\"xs:short\">70000</V>");
    EXPECT_EQ(short_value.type(), Value_type::int16);
    // The low 16 bits are kept: 70000 - 65536 = 4464.
    EXPECT_EQ(short_value.get_int16(), 4464);
    // Number texts never fail.
    EXPECT_EQ(read("<V xsi:type=\"xs:int\">x</V>").get_int32(), 0);
    // A null may also be written with separate start and end tags.
    EXPECT_TRUE(read("<V xsi:nil=\"true\"></V>").is_null());
    // A value needs a known type or nil spelled exactly "true"; "1" does not count, and type names
    // are case-sensitive.
    for (const char* document :
        { "<V>1</V>", "<V xsi:nil=\"1\"/>", "<V xsi:type=\"xs:guid\">1</V>", "<V xsi:type=\"XS:INT\">1</V>" })
        EXPECT_THROW(read(document), Gdb::Bad_xml_exception) << document;
    // This day lies in the gap left by the change to the Gregorian calendar. The refusal is an
    // argument error, not the XML exception of the cases above.
    EXPECT_THROW(read("<V xsi:type=\"xs:dateTime\">1582-10-10</V>"), Common::Invalid_argument_exception);
}

TEST(Typed_value_xml, values_without_a_form_are_refused_while_writing)
{
    // Both refused values, a GUID and a blob, go to one writer, so its final length of 0 shows
    // that neither left a partly written element behind.
    Gdb::Xml_item_writer writer;
    EXPECT_THROW(
        Gdb::write_typed_value(writer, "V", Gdb::Row_value(Gdb::Guid {})), Gdb::Default_value_not_supported_exception);
    EXPECT_THROW(Gdb::write_typed_value(writer, "V", Gdb::Row_value(std::vector<std::uint8_t> { 1 })),
        Gdb::Default_value_not_supported_exception);
    EXPECT_EQ(writer.length(), 0);
}

TEST(Typed_value_xml, time_stamps_round_up_to_the_next_whole_second)
{
    const auto stamp = [](std::int64_t milliseconds) {
        Gdb::Xml_item_writer writer;
        Gdb::write_time_stamp(writer, Common::Date_time(milliseconds));
        return std::string(writer.text());
    };
    // One millisecond past noon already gives 12:00:01.
    EXPECT_EQ(stamp(1393675200001), "<TimeStamp xsi:type=\"xs:dateTime\">2014-03-01T12:00:01.000000</TimeStamp>");
    // A moment already on a whole second is kept.
    EXPECT_EQ(stamp(1393675200000), "<TimeStamp xsi:type=\"xs:dateTime\">2014-03-01T12:00:00.000000</TimeStamp>");
    // One millisecond before midnight, so rounding up carries into the next day.
    EXPECT_EQ(stamp(86399999), "<TimeStamp xsi:type=\"xs:dateTime\">1970-01-02T00:00:00.000000</TimeStamp>");
}

} // namespace typed_value_xml_test
