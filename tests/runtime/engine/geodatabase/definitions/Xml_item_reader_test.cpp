// The item XML reader: which documents it accepts, how it walks elements in
// place, attributes, numbers and GUIDs, and malformed input of every size.

#include "geodatabase/definitions/Xml_item_reader.h"

#include "geodatabase/errors/Geodatabase_exception.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

namespace Xml_item_reader_test {

namespace Gdb = Vexa_runtimecore::Geodatabase;

// The root's name, or "refused" when opening throws Bad_xml_exception.
std::string root_of(const std::string& document)
{
    Gdb::Xml_item_reader reader;
    try {
        reader.open(document.data(), document.size());
    } catch (const Gdb::Bad_xml_exception&) {
        return "refused";
    }
    return std::string(reader.element_name());
}

TEST(Xml_item_reader, accepts_and_refuses_documents_as_a_table)
{
    struct Case
    {
        std::string document;
        const char* verdict;
    };
    const Case cases[] = {
        { "<A>x</A>", "A" },
        { "\xEF\xBB\xBF<A>x</A>", "A" }, // a UTF-8 byte order mark is skipped
        { std::string("\xFF\xFE<\0A\0/\0>\0", 8), "refused" }, // UTF-16, either order
        { std::string("\xFE\xFF\0<\0A\0/\0>", 8), "refused" },
        { std::string("\0\0\xFE\xFF<A/>", 8), "refused" }, // UTF-32
        { "<A/", "refused" }, // shorter than 4 bytes
        { "<?xml version=\"1.0\"?> <!-- c --> \n<A b='1'/>", "A" },
        { "<!DOCTYPE A><A/>", "refused" },
        { "<![CDATA[x]]><A/>", "refused" },
        { "text<A/>", "refused" },
        { "<A>x</A>trailing text", "A" }, // nothing after the root is read
        { "< A/>", "refused" },
        { "<>x</>", "refused" },
        { "<A>x</ A>", "refused" },
        { "<A>x</>", "refused" },
        { "<A>x</AB>", "A" }, // the end tag is compared over the name's length
        { "<AB>x</A>", "refused" },
        { "<A>x</B>", "refused" },
        { "<A><B></A>", "refused" }, // unbalanced
        { "<A>x<</A>", "refused" },
        { "<A><!-- x -- y --></A>", "refused" }, // a double dash inside a comment
        { "<A><!-- x --></A>", "A" },
        { "<A><?pi x?></A>", "A" },
        { "<A><?pi x</A>", "refused" },
        { "<A><!-- x</A>", "refused" },
        { "<A b=\"1>", "refused" },
        { "<A", "refused" },
        { "</A>", "refused" },
        { "<A>", "refused" },
    };
    for (const Case& c : cases)
        EXPECT_EQ(root_of(c.document), c.verdict) << c.document;
}

TEST(Xml_item_reader, walks_elements_in_place)
{
    const std::string document = "<Root a=\"1 &amp; 2\"><A>x &lt; y</A><B><C/></B><!-- note --><D></D>"
                                 "<E>true</E></Root>";
    Gdb::Xml_item_reader reader;
    reader.open(document.data(), document.size());
    EXPECT_EQ(reader.element_name(), "Root");
    EXPECT_EQ(reader.read_attribute("a"), "1 & 2");
    // Positions point into the caller's text.
    EXPECT_EQ(reader.element_name().data(), document.data() + 1);
    ASSERT_TRUE(reader.enter_element());
    EXPECT_EQ(reader.depth(), 2u);
    EXPECT_EQ(reader.read_string_element("A", true), "x < y");
    EXPECT_EQ(reader.element_text(), "<C/>");
    EXPECT_TRUE(reader.has_content());
    ASSERT_TRUE(reader.enter_element());
    EXPECT_TRUE(reader.is_element("C"));
    EXPECT_FALSE(reader.has_content());
    EXPECT_FALSE(reader.enter_element());
    reader.leave_element();
    EXPECT_TRUE(reader.next_element());
    // A start tag followed by its end tag has no content, as <D/> would.
    EXPECT_TRUE(reader.is_element("D"));
    EXPECT_FALSE(reader.has_content());
    EXPECT_FALSE(reader.enter_element());
    EXPECT_TRUE(reader.next_element());
    EXPECT_FALSE(reader.is_element("e"));
    // The last child: the value is read, the missing sibling throws.
    EXPECT_THROW(reader.read_bool_element("E", true), Gdb::Bad_xml_exception);
    EXPECT_TRUE(reader.element_name().empty());
    EXPECT_FALSE(reader.next_element());
    EXPECT_THROW(reader.expect_element("E"), Gdb::Bad_xml_exception);
    reader.leave_element();
    EXPECT_EQ(reader.element_name(), "Root");
    reader.leave_element();
    EXPECT_THROW(reader.element_name(), Gdb::Bad_xml_exception);
    EXPECT_THROW(reader.next_element(), Gdb::Bad_xml_exception);
    EXPECT_FALSE(reader.is_element("Root"));
}

TEST(Xml_item_reader, finds_the_next_element_from_any_position_as_a_scan_would)
{
    // The root's scan keeps the positions of the markup inside it; a search
    // from inside a comment or an instruction still sees the markup they hold,
    // and one from inside a tag or a text the markup after it.
    const std::string document = "<R><A x='1'/><!-- <B/> --><?pi <Q/>?><C>t</C><D/></R>";
    Gdb::Xml_item_reader reader;
    reader.open(document.data(), document.size());
    ASSERT_TRUE(reader.enter_element());
    const auto next_from = [&](const char* marker) {
        const char* position = document.data() + document.find(marker);
        return reader.parse_tag(position, true) ? std::string(reader.element_name()) : std::string("none");
    };
    EXPECT_EQ(next_from("<B/>"), "B");
    EXPECT_EQ(next_from("<Q/>"), "Q");
    EXPECT_EQ(next_from("x='1'"), "C");
    EXPECT_EQ(next_from("<C>"), "C");
    EXPECT_EQ(reader.element_text(), "t");
    EXPECT_EQ(next_from("<D/>"), "D");
    EXPECT_EQ(next_from("</R>"), "none");
    // The next markup is an end tag: no element starts there.
    EXPECT_THROW(next_from("t</C>"), Gdb::Bad_xml_exception);
    // Stepping on from a found element uses the same positions.
    EXPECT_EQ(next_from("<!--"), "C");
    EXPECT_TRUE(reader.next_element());
    EXPECT_TRUE(reader.is_element("D"));
    EXPECT_FALSE(reader.next_element());
    // Beside the root, a search from its last child's end meets its end tag.
    reader.leave_element();
    EXPECT_THROW(next_from("</R>"), Gdb::Bad_xml_exception);
}

TEST(Xml_item_reader, reads_attributes_in_either_quote)
{
    const auto attribute = [](const std::string& document, const char* name) {
        Gdb::Xml_item_reader reader;
        reader.open(document.data(), document.size());
        return reader.read_attribute(name);
    };
    EXPECT_EQ(attribute("<A x=\"1\" y = '2' z='&lt;'/>", "y"), "2");
    EXPECT_EQ(attribute("<A x=\"1\" y = '2' z='&lt;'/>", "z"), "<");
    EXPECT_EQ(attribute("<A x=\"it's\"></A>", "x"), "it's");
    EXPECT_EQ(attribute("<A x=\"1\"/>", "w"), "");
    EXPECT_EQ(attribute("<A/>", "x"), "");
    EXPECT_EQ(attribute("<A xsi:nil=\"true\" />", "xsi:nil"), "true");
    for (const char* malformed : { "<A x/>", "<A x=1/>", "<A x=\"1/>", "<A x=\"1\" y/>" })
        EXPECT_THROW(attribute(malformed, "y"), Gdb::Bad_xml_exception) << malformed;
}

TEST(Xml_item_reader, converts_text_without_failing)
{
    struct Case
    {
        std::string text;
        std::int32_t int_value;
        std::int64_t int64_value;
        double double_value;
        bool bool_value;
    };
    const Case cases[] = {
        { " 42abc", 42, 42, 42, false },
        { "abc", 0, 0, 0, false },
        { "", 0, 0, 0, false },
        { "-2.5e3", -2, -2, -2500, false },
        { "99999999999", 2147483647, 99999999999, 99999999999.0, false },
        { "true", 0, 0, 0, true },
        { "TRUE", 0, 0, 0, false },
        { " true", 0, 0, 0, false },
        { "1", 1, 1, 1, false },
        // Only the first 99 characters count.
        { std::string(98, '0') + "12", 1, 1, 1, false },
        { std::string(400, '9'), 2147483647, 9223372036854775807, 1e99, false },
    };
    for (const Case& c : cases) {
        const std::string document = "<V>" + c.text + "</V>";
        Gdb::Xml_item_reader reader;
        reader.open(document.data(), document.size());
        EXPECT_EQ(reader.text_as_int(), c.int_value) << c.text;
        EXPECT_EQ(reader.text_as_int64(), c.int64_value) << c.text;
        EXPECT_NEAR(reader.text_as_double(), c.double_value, std::abs(c.double_value) * 1e-15) << c.text;
        EXPECT_EQ(reader.text_as_bool(), c.bool_value) << c.text;
    }
}

TEST(Xml_item_reader, reads_replica_ids_and_seeks_wkids)
{
    const Gdb::Guid expected
        = { 0x0A, 0x1B, 0x2C, 0x3D, 0x4E, 0x5F, 0x60, 0x71, 0x82, 0x93, 0xA4, 0xB5, 0xC6, 0xD7, 0xE8, 0xF9 };
    for (const char* text : { "{0A1B2C3D-4E5F-6071-8293-A4B5C6D7E8F9}", "0a1b2c3d-4e5f-6071-8293-a4b5c6d7e8f9",
             "{0A1B2C3D4E5F60718293A4B5C6D7E8F9}", "0a1b2c3d4e5f60718293a4b5c6d7e8f9" }) {
        const std::string document = std::string("<R><ReplicaID>") + text + "</ReplicaID><N/></R>";
        Gdb::Xml_item_reader reader;
        reader.open(document.data(), document.size());
        reader.enter_element();
        EXPECT_EQ(reader.read_replica_id(), expected) << text;
        EXPECT_TRUE(reader.is_element("N"));
    }
    // A malformed id is a malformed document; a last child lacks its sibling.
    for (const char* document : { "<R><ReplicaID>{0A1B}</ReplicaID><N/></R>", "<R><ReplicaID>{}</ReplicaID><N/></R>",
             "<R><ReplicaID>0A1B2C3D4E5F60718293A4B5C6D7E8F9</ReplicaID></R>" }) {
        const std::string text = document;
        Gdb::Xml_item_reader reader;
        reader.open(text.data(), text.size());
        reader.enter_element();
        EXPECT_THROW(reader.read_replica_id(), Gdb::Bad_xml_exception) << document;
    }

    const std::string document = "<S><WKID>1</WKID><X/><WKID>4326</WKID><Y/></S>";
    Gdb::Xml_item_reader reader;
    reader.open(document.data(), document.size());
    reader.enter_element();
    // The current element is not examined.
    ASSERT_TRUE(reader.seek_wkid());
    EXPECT_EQ(reader.read_int_element("WKID", true), 4326);
    EXPECT_FALSE(reader.seek_wkid());
    EXPECT_FALSE(reader.seek_wkid());
}

TEST(Xml_item_reader, int64_elements_need_a_following_sibling)
{
    const std::string document = "<R><A>7</A><B>8</B></R>";
    Gdb::Xml_item_reader reader;
    reader.open(document.data(), document.size());
    reader.enter_element();
    EXPECT_EQ(reader.read_int64_element("A"), 7);
    EXPECT_THROW(reader.read_int64_element("B"), Gdb::Bad_xml_exception);
}

TEST(Xml_item_reader, malformed_input_of_every_size_is_bad_xml)
{
    // Deep nesting costs stack entries, not recursion.
    std::string deep;
    for (int i = 0; i < 100000; ++i)
        deep += "<A>";
    EXPECT_EQ(root_of(deep), "refused");
    for (int i = 0; i < 100000; ++i)
        deep += "</A>";
    Gdb::Xml_item_reader reader;
    reader.open(deep.data(), deep.size());
    for (int i = 1; i < 100; ++i)
        ASSERT_TRUE(reader.enter_element());
    EXPECT_EQ(reader.depth(), 100u);

    const std::string big = "<A>" + std::string(16 << 20, 'x') + "</A>";
    EXPECT_EQ(root_of(big), "A");
    EXPECT_EQ(root_of(big.substr(0, big.size() - 1)), "refused");

    // A document cut anywhere before its end never reads past the cut.
    const std::string golden = "<?xml version=\"1.0\"?><!-- c --><R a='1'><B x=\"y\">t</B><C/><D></D></R>";
    for (std::size_t cut = 0; cut < golden.size(); ++cut) {
        const std::string truncated = golden.substr(0, cut);
        EXPECT_EQ(root_of(truncated), "refused") << cut;
    }
}

} // namespace Xml_item_reader_test
