// The writers' size protocol, options and pretty-printing.

#include "projection/core/pe_errors.h"
#include "projection/objects/pe_metadata.h"
#include "projection/objects/pe_object_ops.h"
#include "projection/objects/pe_object_reader.h"
#include "projection/objects/pe_text_writer.h"
#include "projection/objects/pe_unit.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

namespace pe_text_writer_test {

TEST(Pe_text_writer, size_protocol)
{
    pe_unit* unit = pe_linunit_new_errext("Meter", nullptr, nullptr, nullptr, 1.0, nullptr);
    const std::string text = "UNIT[\"Meter\",1.0]";
    // The text is 17 characters long, so 18 is the smallest size that works: the size counts the
    // terminator, the returned length doesn't.
    const int length = static_cast<int>(text.size());
    std::vector<char> buffer(PE_BUFFER_MAX, 'z');
    EXPECT_EQ(pe_linunit_to_string(unit, nullptr, 0, length + 1, buffer.data()), 0);
    EXPECT_EQ(buffer.data(), text);
    // One byte too few writes no partial text. The buffer becomes an empty string and the result
    // is the length needed, 17, to which a caller adds one before trying again.
    EXPECT_EQ(pe_linunit_to_string(unit, nullptr, 0, length, buffer.data()), length);
    EXPECT_STREQ(buffer.data(), "");
    // A size of -1 sets no limit that the caller has to work out, but the buffer must really have
    // the room, here PE_BUFFER_MAX. The result -1 means something else: a null buffer or a null
    // object.
    EXPECT_EQ(pe_linunit_to_string(unit, nullptr, 0, -1, buffer.data()), 0);
    EXPECT_EQ(buffer.data(), text);
    EXPECT_EQ(pe_linunit_to_string(unit, nullptr, 0, -1, nullptr), -1);
    EXPECT_EQ(pe_linunit_to_string(nullptr, nullptr, 0, -1, buffer.data()), -1);
    pe_linunit_free(unit);
}

TEST(Pe_text_writer, authority_and_display_name_options)
{
    pe_unit* unit = pe_linunit_new_errext("Meter", nullptr, nullptr, nullptr, 1.0, nullptr);
    // Parts are attached by plain assignment and then belong to the unit, so the test frees only
    // the unit.
    unit->authority = pe_authority_new_errext("EPSG", 9001, nullptr, nullptr);
    unit->dispname = pe_dispname_new_errext(u"M\u00e8tre", nullptr);
    // Flags 0x1 and 0x2 each write the authority of the outermost object, but both together switch
    // it off, and 0x20 does the same to 0x10. Text shows the version only with 0x4, while the
    // 0x2000 form carries authver without it. A display name goes before the authority, and 0x40
    // writes the three unit texts even when they are empty.
    const struct
    {
        int flags;
        const char* text;
    } cases[] = {
        { 0x1, "UNIT[\"Meter\",1.0,AUTHORITY[\"EPSG\",9001]]" },
        { 0x2, "UNIT[\"Meter\",1.0,AUTHORITY[\"EPSG\",9001]]" },
        { 0x3, "UNIT[\"Meter\",1.0]" },
        { 0x2 | 0x4, "UNIT[\"Meter\",1.0,AUTHORITY[\"EPSG:8.2.6\",9001]]" },
        { 0x10, "UNIT[\"Meter\",1.0,DISPNAME[\"M\xC3\xA8tre\"]]" },
        { 0x30, "UNIT[\"Meter\",1.0]" },
        { 0x12, "UNIT[\"Meter\",1.0,DISPNAME[\"M\xC3\xA8tre\"],AUTHORITY[\"EPSG\",9001]]" },
        { 0x40, "UNIT[\"Meter\",1.0,\"\",\"\",\"\"]" },
        { 0x2000, "<LINUNIT name=\"Meter\" factor=\"1.0\"/>" },
        { 0x2012,
            "<LINUNIT name=\"Meter\" factor=\"1.0\"><DISPNAME uname=\"M\xC3\xA8tre\"/>"
            "<AUTHORITY authname=\"EPSG\" authcode=\"9001\" authver=\"8.2.6\"/></LINUNIT>" },
    };
    char buffer[PE_BUFFER_MAX];
    for (const auto& c : cases) {
        pe_linunit_to_string(unit, nullptr, c.flags, -1, buffer);
        EXPECT_STREQ(buffer, c.text) << c.flags;
    }
    pe_linunit_free(unit);
}

TEST(Pe_text_writer, the_five_line_tab_example_and_the_nested_mark)
{
    const char* text = "GEOGCS[\"GCS_WGS_1984\",DATUM[\"D_WGS_1984\",SPHEROID[\"WGS_1984\",6378137.0,298.257223563]],"
                       "PRIMEM[\"Greenwich\",0.0],UNIT[\"Degree\",0.0174532925199433]]";
    char buffer[PE_BUFFER_MAX];
    // Each nested part starts a new line with one tab per level, and a plain value after a comma
    // gets a blank instead. The spheroid, two levels down, has two tabs.
    pe_text_pretty(text, 0x200, sizeof buffer, buffer);
    EXPECT_STREQ(buffer,
        "GEOGCS[\"GCS_WGS_1984\",\n"
        "\tDATUM[\"D_WGS_1984\",\n"
        "\t\tSPHEROID[\"WGS_1984\", 6378137.0, 298.257223563]],\n"
        "\tPRIMEM[\"Greenwich\", 0.0],\n"
        "\tUNIT[\"Degree\", 0.0174532925199433]]");
    // In place, and cut to the room given.
    std::strcpy(buffer, text);
    // Source and target are one buffer, so the output must not overwrite input that is still to be
    // read. Of the room of 10 one byte is the terminator, which leaves the nine characters up to
    // the G.
    pe_text_pretty(buffer, 0x100, 10, buffer);
    EXPECT_STREQ(buffer, "GEOGCS[\"G");

    pe_unit* unit = pe_angunit_new_errext("Degree", nullptr, nullptr, nullptr, 0.017453292519943295, nullptr);
    unit->authority = pe_authority_new_errext("EPSG", 9102, nullptr, nullptr);
    // Flag 0x8000 holds back the layout that 0x100 asks for, so the unit comes out on one line.
    pe_angunit_to_string(unit, nullptr, 0x100 | 0x8000 | 0x1, -1, buffer);
    EXPECT_STREQ(buffer, "UNIT[\"Degree\",0.0174532925199433,AUTHORITY[\"EPSG\",9102]]");
    // The size asked for is that of the indented text.
    const int needed = pe_angunit_to_string(unit, nullptr, 0x100 | 0x1, 10, buffer);
    // Indenting adds four characters here: a blank before the factor, a line break and a blank
    // before AUTHORITY, and a blank before 9102. A length measured on the flat text would
    // therefore be too short, and the buffer would end up empty.
    pe_angunit_to_string(unit, nullptr, 0x100 | 0x1, needed + 1, buffer);
    EXPECT_STREQ(buffer, "UNIT[\"Degree\", 0.0174532925199433,\n AUTHORITY[\"EPSG\", 9102]]");
    pe_angunit_free(unit);
}

TEST(Pe_text_writer, nested_parts_are_never_dropped_for_room)
{
    // A display name near the longest it can be, nested in a unit with its
    // three texts: every part comes back, whatever its length.
    const std::u16string long_text(79, u'\u4e2d');
    // U+4E2D takes three bytes in UTF-8, so the display name alone is 79 times 3, or 237 bytes.
    // Together with the two long unit texts the result passes 512 bytes.
    pe_unit* unit = pe_linunit_new_wide_errext("Chain", long_text.c_str(), long_text.c_str(), u"ch", 20.1168, nullptr);
    unit->dispname = pe_dispname_new_errext(long_text.c_str(), nullptr);
    std::vector<char> buffer(PE_BUFFER_MAX);
    ASSERT_EQ(pe_linunit_to_string(unit, nullptr, 0x40 | 0x10, -1, buffer.data()), 0);
    const std::string text(buffer.data());
    EXPECT_NE(text.find("DISPNAME["), std::string::npos);
    EXPECT_GT(text.size(), 512u);
    pe_linunit_free(unit);
}

// A name holding quotes (a bare name read as it stands, or doubled quotes
// inside a quoted one), commas or brackets is written with each quote
// doubled and reads back the same, pretty-printed too.
TEST(Pe_text_writer, quotes_in_names_are_doubled_and_read_back)
{
    const std::string rest = ",DATUM[\"D_WGS_1984\",SPHEROID[\"WGS_1984\",6378137.0,298.257223563]],"
                             "PRIMEM[\"Greenwich\",0.0],UNIT[\"Degree\",0.0174532925199433]]";
    // In the first row the name doesn't begin with a quote but with the byte FF, so the reader
    // takes it as a bare name and the quotes belong to it. When written it ends in three quotes, a
    // doubled one and the closing one.
    const struct
    {
        std::string text;
        const char* name;
        const char* written;
    } cases[] = {
        { "GEOGCS[\xff\"GCS_WGS_1984\"" + rest, "\xff\"GCS_WGS_1984\"", "GEOGCS[\"\xff\"\"GCS_WGS_1984\"\"\"," },
        { "GEOGCS[\"a \"\"b\"\", [c]\"" + rest, "a \"b\", [c]", "GEOGCS[\"a \"\"b\"\", [c]\"," },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        pe_err err;
        pe_object* read = pe_object_from_string_errext(c.text.c_str(), &err);
        ASSERT_NE(read, nullptr) << err.message;
        EXPECT_STREQ(read->name, c.name);
        // The two indented layouts must not break or add blanks at the comma and bracket inside a
        // quoted name, or the name read back would differ.
        for (const int flags : { 0, 0x100, 0x200 }) {
            SCOPED_TRACE(flags);
            char buffer[PE_BUFFER_MAX];
            ASSERT_EQ(pe_coordsys_to_string_ext(read, nullptr, flags, buffer), 0);
            if (flags == 0) {
                // Searching backwards from position 0 can only match at the start, so this checks
                // the beginning of the text.
                EXPECT_EQ(std::string(buffer).rfind(c.written, 0), 0u) << buffer;
            }
            pe_object* again = pe_object_from_string_errext(buffer, &err);
            ASSERT_NE(again, nullptr) << buffer << ": " << err.message;
            EXPECT_STREQ(again->name, c.name);
            EXPECT_TRUE(pe_object_equal(read, again));
            pe_object_free(again);
        }
        pe_object_free(read);
    }
}

} // namespace pe_text_writer_test
