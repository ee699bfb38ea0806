/*
 * Checks how a locator configuration file is loaded, by building its bytes, loading them and
 * comparing what the loaded object gives back. Bytes come either from the fixture's writer, which
 * also produces single sections for wrapping in a header and directory, or by hand where the exact
 * layout matters. Both paths end in load_configuration, which saves them as a file and reads it
 * back. The tests for malformed files expect Unsupported_file_format_exception and nothing else,
 * so another kind of failure counts as an error.
 */
#include "configuration_fixture.h"

#include "geocoding/common/Geocode_exceptions.h"
#include "geocoding/common/Variant.h"

#include <gtest/gtest.h>

namespace Vexa_runtimecore::Geocoding::Testing {
namespace Orbique_configuration_test {

using namespace Configuration_description;
using Writer = Locator_configuration_writer;

// Gives the bare section body without header or directory, so that with_section can wrap it under
// id 1.
std::vector<std::uint8_t> property_section(const Properties& properties)
{
    Configuration_bytes out;
    Writer::put_properties(out, properties);
    return out.data();
}

std::vector<std::uint8_t> input_field_section(const std::vector<Input_field>& fields)
{
    Configuration description;
    description.input_fields = fields;
    // The description sets input fields alone, so the file has a single directory entry and the
    // section starts at byte 19: 4 bytes of magic, 4 of version, 2 of entry count, then 1 of
    // section id and 8 of offset. A second section in the description would move the start and
    // break the slice below.
    const auto file = Writer::write(description);
    return std::vector<std::uint8_t>(file.begin() + 19, file.end());
}

TEST(Orbique_configuration, a_header_alone_gives_only_the_built_in_symbols)
{
    // Magic "OLBS", version 1, no directory entries: written by hand so the
    // writer cannot share a mistake with the loader.
    const std::vector<std::uint8_t> header = { 'O', 'L', 'B', 'S', 1, 0, 0, 0, 0, 0 };
    const auto configuration = load_configuration(header);
    EXPECT_TRUE(configuration->symbols().empty());
    EXPECT_TRUE(configuration->input_fields().empty());
    EXPECT_TRUE(configuration->character_tables().empty());
    EXPECT_TRUE(configuration->synonym_dictionaries().empty());
    EXPECT_FALSE(configuration->has_single_line_field());
    EXPECT_EQ(configuration->multi_field_root(), nullptr);
    EXPECT_EQ(configuration->single_line_root(), nullptr);
    EXPECT_EQ(configuration->text_symbol().name, "$TEXT");
    EXPECT_EQ(configuration->terminator_symbol().name, "TERMINATOR");
    EXPECT_EQ(configuration->terminator_symbol().literal_text, std::u16string(1, u'\xFFFF'));
    // Even without a grammar the text symbol has an alternative of two elements, one with a null
    // symbol and then the terminator. Code that walks these elements therefore has to expect a
    // null symbol.
    const auto& root = *configuration->text_symbol().alternatives.at(0);
    ASSERT_EQ(root.elements.size(), 2u);
    EXPECT_EQ(root.elements[0].symbol, nullptr);
    EXPECT_EQ(root.elements[1].symbol, &configuration->terminator_symbol());
    for (const auto& element : root.elements) {
        EXPECT_EQ(element.left_mode, 2);
        EXPECT_EQ(element.right_mode, 3);
    }
}

TEST(Orbique_configuration, refuses_another_magic_or_version_before_any_section)
{
    // Version 2 with a section that would itself be malformed: the version
    // decides first, and so does the magic.
    const std::vector<std::uint8_t> bad_grammar = { 9, 0, 0, 0 };
    EXPECT_THROW(load_configuration(Writer::assemble({ { 5, bad_grammar } }, 2)), Unsupported_file_format_exception);
    // A file without sections loads when its header is right, as the test above shows, so the
    // changed first byte is the only reason for the refusal.
    auto wrong_magic = Writer::assemble({});
    wrong_magic[0] = 'X';
    EXPECT_THROW(load_configuration(wrong_magic), Unsupported_file_format_exception);
}

TEST(Orbique_configuration, the_later_of_two_directory_entries_wins)
{
    const auto first = input_field_section({ { 1, "First", "", 0, false, {} } });
    const auto second = input_field_section({ { 1, "Second", "", 0, false, {} } });
    // Both entries carry id 2. The count of 1 below shows that the second section replaces the
    // first and is not appended to it.
    const auto configuration = load_configuration(Writer::assemble({ { 2, first }, { 2, second } }));
    ASSERT_EQ(configuration->input_fields().size(), 1u);
    EXPECT_EQ(configuration->input_fields()[0].name, "Second");
}

TEST(Orbique_configuration, properties_are_texts_for_one_value_and_lists_otherwise)
{
    const auto configuration = load_configuration(with_section(1,
        property_section({ { "One", { "caf\xC3\xA9" } }, { "None", {} }, { "Two", { "a", "b\xC3\xA9" } },
            { "Twice", { "first" } }, { "Twice", { "second" } }, { "Broken", { "x\xFFy" } } })));
    auto& properties = *configuration->properties();
    // One Variant serves all the lookups, so each get_property has to replace both the kind and
    // the content left by the one before.
    Variant value;
    ASSERT_TRUE(properties.get_property("One", value));
    EXPECT_EQ(value.kind(), Variant_kind::String);
    EXPECT_EQ(value.to_wstring(), u"caf\u00E9");
    // A property stored with no values is still found. It reads as an array of zero items, which
    // differs from a name that is absent.
    ASSERT_TRUE(properties.get_property("None", value));
    EXPECT_EQ(value.kind(), Variant_kind::Array);
    EXPECT_EQ(value.get_item_count(), 0u);
    ASSERT_TRUE(properties.get_property("Two", value));
    ASSERT_EQ(value.get_item_count(), 2u);
    EXPECT_EQ(value.get_item(1).to_wstring(), u"b\u00E9");
    // Two entries of the same name do not merge into a list: the later one wins and its single
    // value stays a text.
    ASSERT_TRUE(properties.get_property("Twice", value));
    EXPECT_EQ(value.to_wstring(), u"second");
    ASSERT_TRUE(properties.get_property("Broken", value));
    EXPECT_EQ(value.to_wstring(), u"xy"); // the malformed byte is dropped
}

TEST(Orbique_configuration, an_override_beats_the_stored_property)
{
    Property_set_impl overrides;
    overrides.set_property("MinimumMatchScore", Variant(std::u16string(u"70")));
    overrides.set_property("Extra", Variant(std::u16string(u"x")));
    const auto configuration = load_configuration(
        with_section(1, property_section({ { "MinimumMatchScore", { "85" } }, { "Kept", { "y" } } })), &overrides);
    Variant value;
    // The file says 85 and the override 70, so 70 must come back. The two sets are joined by name:
    // "Extra" exists only in the overrides and "Kept" only in the file, and both are found.
    ASSERT_TRUE(configuration->properties()->get_property("MinimumMatchScore", value));
    EXPECT_EQ(value.to_wstring(), u"70");
    EXPECT_TRUE(configuration->properties()->get_property("Extra", value));
    EXPECT_TRUE(configuration->properties()->get_property("Kept", value));
}

TEST(Orbique_configuration, input_fields_keep_file_order_and_the_last_single_line_entry)
{
    Configuration description;
    description.input_fields = std::vector<Input_field> { { 0, "Line1", "First line", 0, false, {} },
        { 1, "Street", "Street label", 0, true, { "Addr", "Address1" } }, { 0, "Line2", "Second line", 0, true, {} },
        { 5, "City", "", 0, false, {} } };
    const auto configuration = load_configuration(description);
    // Four fields go in and two come out here. Entries of type 0 are taken as the single-line
    // field instead, where "Line2" replaces "Line1", while "Street" (1) and "City" (5) stay in the
    // list in their file order.
    ASSERT_EQ(configuration->input_fields().size(), 2u);
    const auto& street = configuration->input_fields()[0];
    EXPECT_EQ(street.name, "Street");
    EXPECT_EQ(street.label, "Street label");
    EXPECT_TRUE(street.required);
    EXPECT_TRUE(street.active);
    EXPECT_EQ(street.type, 1);
    EXPECT_EQ(street.alternative_names, (std::vector<std::string> { "Addr", "Address1" }));
    EXPECT_EQ(configuration->input_fields()[1].name, "City");
    ASSERT_TRUE(configuration->has_single_line_field());
    EXPECT_EQ(configuration->single_line_field().name, "Line2");
    EXPECT_TRUE(configuration->single_line_field().required);
}

TEST(Orbique_configuration, character_tables_read_every_list_and_rule_kind)
{
    Character_table table;
    table.name = "default";
    table.list_a = { { u"-'", 0.5, 2.0, true } };
    // Characters beyond ASCII in groups and rules come back whole.
    table.list_c = { { u"abä", 0.25, 1.0, false }, { u"c", 1.0, 0.0, false } };
    table.allowances = { { { 0, 1, 65535 }, 0.75 } };
    // One rule of each kind, with different lengths and flags, so that a value read from the wrong
    // rule or position shows up in the checks below.
    table.rules = { { u"PH", u"F", 0.5, 0.25, true, 2 }, { u"C", u"KЛ", 1.0, 1.5, false, 1 } };
    Configuration description;
    // The second table has nothing but a name. It follows the rules of the first, so reading those
    // a byte short or long would garble "scoring".
    description.character_tables
        = std::vector<Character_table> { table, Character_table { "scoring", {}, {}, {}, {}, {} } };
    const auto configuration = load_configuration(description);
    ASSERT_EQ(configuration->character_tables().size(), 2u);
    const Character_table& read = *configuration->character_tables()[0];
    EXPECT_EQ(read.name, "default");
    ASSERT_EQ(read.list_a.size(), 1u);
    EXPECT_EQ(read.list_a[0].characters, u"-'");
    EXPECT_DOUBLE_EQ(read.list_a[0].threshold, 0.5);
    EXPECT_DOUBLE_EQ(read.list_a[0].weight, 2.0);
    EXPECT_TRUE(read.list_a[0].exact);
    EXPECT_TRUE(read.list_b.empty());
    ASSERT_EQ(read.list_c.size(), 2u);
    EXPECT_EQ(read.list_c[0].characters, u"abä");
    EXPECT_FALSE(read.list_c[1].exact);
    ASSERT_EQ(read.allowances.size(), 1u);
    EXPECT_EQ(read.allowances[0].errors, (std::vector<std::uint32_t> { 0, 1, 65535 }));
    EXPECT_DOUBLE_EQ(read.allowances[0].threshold, 0.75);
    ASSERT_EQ(read.rules.size(), 2u);
    EXPECT_EQ(read.rules[0].kind, 2); // stored code 1
    EXPECT_EQ(read.rules[1].kind, 1); // stored code 0
    EXPECT_TRUE(read.rules[0].bidirectional);
    // Rule numbers are stored as 32-bit floats, and 1.5 survives that exactly. A value such as 0.1
    // would come back slightly changed and fail this comparison, so keep to sums of powers of two
    // here.
    EXPECT_DOUBLE_EQ(read.rules[1].weight, 1.5);
    EXPECT_EQ(read.rules[1].to, u"KЛ");
    EXPECT_EQ(configuration->character_tables()[1]->name, "scoring");
}

TEST(Orbique_configuration, a_rule_kind_code_other_than_1_is_kind_1)
{
    // One table "t" with empty lists and one rule of kind code 7, by hand.
    Configuration_bytes out;
    // The table count comes first, then the name, then five 16-bit counts: four empty lists and
    // one rule, whose fields follow on the next line. A text is written with its length in front.
    out.u16(1).text("t").u16(0).u16(0).u16(0).u16(0).u16(1);
    out.text("A").text("B").u8(7).f32(1.0f).f32(1.0f).u8(1).u8(0);
    const auto configuration = load_configuration(with_section(7, out.data()));
    EXPECT_EQ(configuration->character_tables()[0]->rules[0].kind, 1);
}

// Every cut of a whole configuration is a short read somewhere: none may load.
TEST(Orbique_configuration, every_truncation_of_a_file_is_refused)
{
    Configuration description;
    description.properties = Properties { { "A", { "1" } }, { "B", { "x", "y" } } };
    description.input_fields = std::vector<Input_field> { { 1, "Street", "Street", 0, true, { "Addr" } } };
    Character_table table;
    table.name = "default";
    table.list_a = { { u"-", 1.0, 0.0, true } };
    table.rules = { { u"PH", u"F", 1.0, 1.0, false, 1 } };
    description.character_tables = std::vector<Character_table> { table };
    const auto bytes = Writer::write(description);
    // The uncut file has to load first; otherwise the refusals in the loop could come from a bad
    // description and not from the cut.
    EXPECT_NO_THROW(load_configuration(bytes));
    // Starts with an empty file and ends one byte short of the whole. The last cut is refused only
    // if the final byte belongs to data the loader reads, so the writer must not pad the end.
    for (std::size_t size = 0; size < bytes.size(); ++size) {
        const std::vector<std::uint8_t> cut(bytes.begin(), bytes.begin() + static_cast<std::ptrdiff_t>(size));
        EXPECT_THROW(load_configuration(cut), Unsupported_file_format_exception) << size << " bytes";
    }
}

TEST(Orbique_configuration, section_offsets_past_the_file_or_32_bits_are_refused)
{
    // The file built below is exactly 19 bytes long, header and one directory entry, so offset 19
    // is the first one past its last byte. The last two values need more than 32 bits.
    for (const std::uint64_t offset : { std::uint64_t { 19 }, std::uint64_t { 1000 }, (std::uint64_t { 1 } << 32) + 19,
             std::uint64_t { 0xFFFFFFFFFFFFFFFF } }) {
        Configuration_bytes out;
        // Written in little-endian order, 0x53424C4F gives the bytes 4F 4C 42 53, which are
        // "OLBS". Then come version 1, one entry, section id 2 and the offset under test.
        out.u32(0x53424C4F).u32(1).u16(1).u8(2).u64(offset);
        EXPECT_THROW(load_configuration(out.data()), Unsupported_file_format_exception) << offset;
    }
}

TEST(Orbique_configuration, a_count_larger_than_the_bytes_left_is_refused_before_it_sizes_anything)
{
    // 65535 input fields announced, none present.
    Configuration_bytes out;
    // The count is the whole section, and 65535 is the largest a 16-bit count can hold.
    out.u16(65535);
    EXPECT_THROW(load_configuration(with_section(2, out.data())), Unsupported_file_format_exception);
}

} // namespace Orbique_configuration_test
} // namespace Vexa_runtimecore::Geocoding::Testing
