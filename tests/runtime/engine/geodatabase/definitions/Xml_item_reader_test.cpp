// The item XML reader: walking elements, text and inner markup, and refusing
// malformed documents.

#include "geodatabase/definitions/Xml_item_reader.h"

#include "geodatabase/definitions/Xml_item_writer.h"
#include "geodatabase/definitions/value_element.h"
#include "geodatabase/errors/Geodatabase_exception.h"
#include "geodatabase/values/Row_value.h"

#include <gtest/gtest.h>

namespace Gdb = Vexa_runtimecore::Geodatabase;

namespace {

TEST(Xml_item_reader, walks_children_and_keeps_inner_markup)
{
    Gdb::Xml_item_reader reader("<?xml version=\"1.0\"?><Root a=\"1 &amp; 2\"><A>x &lt; y</A><B><C/></B>"
                                "<!-- note --><D xsi:type=\"t\">&#65;&#x42;</D></Root>");
    EXPECT_EQ(reader.name(), "Root");
    EXPECT_EQ(reader.attribute("a"), "1 & 2");
    ASSERT_TRUE(reader.enter());
    EXPECT_EQ(reader.read_string("A"), "x < y");
    EXPECT_EQ(reader.inner_xml(), "<C/>");
    EXPECT_TRUE(reader.has_content());
    EXPECT_TRUE(reader.next());
    EXPECT_EQ(reader.attribute("xsi:type"), "t");
    EXPECT_EQ(reader.text(), "AB");
    EXPECT_FALSE(reader.next());
    EXPECT_FALSE(reader.on_element());
    EXPECT_THROW(reader.expect("D"), Gdb::Bad_xml_exception);
    reader.leave();
    EXPECT_EQ(reader.name(), "Root");
}

TEST(Xml_item_reader, malformed_documents_are_bad_xml)
{
    for (const char* document :
        { "", "<A>", "<A></B>", "<A b=1></A>", "<A>&bogus;</A>", "<A></A><B></B>", "text", "<A>&#xFFFFFFFF;</A>" })
        EXPECT_THROW(Gdb::Xml_item_reader reader(document), Gdb::Bad_xml_exception) << document;
    std::string deep;
    for (int i = 0; i < 10000; ++i)
        deep += "<A>";
    EXPECT_THROW(Gdb::Xml_item_reader reader(deep), Gdb::Bad_xml_exception);
}

TEST(Xml_item_reader, typed_values_round_trip)
{
    const Gdb::Row_value values[] = { Gdb::Row_value(std::int16_t(-5)), Gdb::Row_value(std::int32_t(7)),
        Gdb::Row_value(std::int64_t(1) << 40), Gdb::Row_value(0.1f), Gdb::Row_value(0.1), Gdb::Row_value("a&b") };
    for (const auto& value : values) {
        Gdb::Xml_item_writer writer;
        Gdb::write_value_element(writer, "DefaultValue", value);
        Gdb::Xml_item_reader reader(writer.str());
        EXPECT_EQ(Gdb::read_value_element(reader), value) << writer.str();
    }
    Gdb::Xml_item_writer writer;
    Gdb::write_value_element(writer, "V", Gdb::Row_value(0.1));
    EXPECT_EQ(writer.str(), "<V xsi:type=\"xs:double\">0.10000000000000001</V>");
}

} // namespace
