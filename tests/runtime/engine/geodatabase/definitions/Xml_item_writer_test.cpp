// The item XML writer: the exact text of its markup and number formats, its
// doubling buffer, escaping both ways, and numbers under a comma locale.

#include "geodatabase/definitions/Xml_item_writer.h"

#include "support/comma_locale.h"

#include <gtest/gtest.h>

#include <cstring>
#include <limits>

namespace Xml_item_writer_test {

namespace Gdb = Vexa_runtimecore::Geodatabase;

TEST(Xml_item_writer, writes_markup_and_numbers_in_the_fixed_formats)
{
    Gdb::Xml_item_writer writer;
    EXPECT_EQ(writer.capacity(), 512u);
    EXPECT_EQ(writer.length(), 0);
    // begin_element leaves the start tag open so that attributes can follow. close_start_tag then
    // opens the element for content, while close_empty_element finishes it, so E gets no
    // write_end_element call.
    writer.begin_element("R");
    writer.write_attribute("xsi:type", "typens:R");
    writer.close_start_tag();
    writer.begin_element("E");
    writer.close_empty_element();
    // Doubles get up to 17 significant digits and floats up to 9, enough to read the same value
    // back; that is why 0.1 shows a trailing 1 in both forms.
    writer.write_double(0.1);
    writer.append_text("|");
    writer.write_float(0.1f);
    writer.append_text("|");
    writer.write_int(std::numeric_limits<std::int32_t>::min());
    writer.append_text("|");
    writer.write_int64(std::numeric_limits<std::int64_t>::max());
    writer.append_text("|");
    writer.write_double(1e300);
    writer.append_text("|");
    writer.write_double(-0.0);
    writer.append_text("|");
    writer.write_escaped_text("a<b & \"c\"");
    const char* start = writer.write_end_element("R");
    EXPECT_EQ(std::string(writer.text()),
        "<R xsi:type=\"typens:R\"><E />0.10000000000000001|0.100000001|-2147483648|9223372036854775807|"
        "1.0000000000000001e+300|-0|a&lt;b &amp; &quot;c&quot;</R>");
    // The text is far below 512 bytes, so finish has no need to grow the buffer and its pointer
    // equals the one from write_end_element. length() does not count the terminating zero.
    const char* finished = writer.finish();
    EXPECT_EQ(finished, start);
    EXPECT_EQ(std::strlen(finished), static_cast<std::size_t>(writer.length()));
}

TEST(Xml_item_writer, doubles_its_buffer_and_keeps_the_rest_zero)
{
    Gdb::Xml_item_writer writer;
    // 512 characters fill the first buffer exactly, so no growth is due until the terminator makes
    // it 513.
    writer.append_text(std::string(512, 'x'));
    EXPECT_EQ(writer.capacity(), 512u);
    // finish needs one byte more than the text.
    writer.finish();
    EXPECT_EQ(writer.capacity(), 1024u);

    Gdb::Xml_item_writer grown;
    grown.write_escaped_text(std::string(600, 'y'));
    EXPECT_EQ(grown.capacity(), 1024u);
    const char* buffer = grown.finish();
    for (std::uint32_t i = 600; i < grown.capacity(); ++i)
        ASSERT_EQ(buffer[i], '\0') << i;
    // Writing may go on after finish. Each ampersand becomes five characters, so the length is 600
    // + 1000 * 5 = 5600, and the capacity doubles from 1024 through 2048 and 4096 to 8192.
    grown.write_escaped_text(std::string(1000, '&'));
    EXPECT_EQ(grown.length(), 5600);
    EXPECT_EQ(grown.capacity(), 8192u);
}

TEST(Xml_item_writer, escapes_five_characters_and_unescapes_only_their_entities)
{
    const std::string text = "a<b & \"";
    EXPECT_EQ(Gdb::escape_xml(text), "a&lt;b &amp; &quot;");
    EXPECT_EQ(Gdb::escape_xml("'>"), "&apos;&gt;");
    const std::string escaped = Gdb::escape_xml(text);
    EXPECT_EQ(Gdb::unescape_xml(escaped.data(), escaped.data() + escaped.size()), text);

    struct Case
    {
        const char* text;
        const char* unescaped;
    };
    const Case cases[] = {
        { "&#65;&#x42;&nbsp;", "&#65;&#x42;&nbsp;" }, // other references stay
        { "x&am", "x&am" }, // an entity cut short at the end
        { "&amp;lt;", "&lt;" }, // a decoded character is not examined again
        { "&apos;&quot;&gt;", "'\">" },
        { "&", "&" },
    };
    for (const Case& c : cases) {
        const std::size_t length = std::strlen(c.text);
        EXPECT_EQ(Gdb::unescape_xml(c.text, c.text + length), c.unescaped) << c.text;
    }
    // The end bounds the entity even where the text goes on.
    const char* cut = "&lt;";
    // cut + 3 stops in front of the semicolon, so the entity is incomplete and its three
    // characters come back unchanged.
    EXPECT_EQ(Gdb::unescape_xml(cut, cut + 3), "&lt");
}

// A plain function without arguments, since it is handed over as a callback. Its values are exact
// in binary, which keeps their text short; with a decimal comma the first would read 2,5.
void check_numbers()
{
    Gdb::Xml_item_writer writer;
    writer.write_double(2.5);
    writer.append_text(" ");
    writer.write_float(0.25f);
    writer.append_text(" ");
    writer.write_double(1234567.5);
    EXPECT_EQ(std::string(writer.text()), "2.5 0.25 1234567.5");
}

TEST(Xml_item_writer, numbers_ignore_a_comma_locale)
{
    std::string why_not;
    // Where the locale cannot be made, the test is skipped with the reason instead of failing.
    if (!make_comma_locale(why_not))
        GTEST_SKIP() << why_not;
    run_under_switching_comma_locale(check_numbers);
}

} // namespace Xml_item_writer_test
