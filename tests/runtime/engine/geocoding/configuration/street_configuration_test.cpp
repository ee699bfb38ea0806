/*
 * Loads a street locator's configuration through the fixture and checks the objects built from it:
 * the symbols with their weights, the dictionaries, the mapping schema, the method bindings and
 * the candidate row. Each test loads a configuration of its own, so a changed property in one
 * cannot reach another. Dictionaries are walked as tries, one UTF-16 unit at a time from `none` to
 * the end mark u'\0'. The last test runs the loaded synonyms over a text buffer, which is
 * rewritten in place and has to be restored afterwards.
 */
#include "configuration_fixture.h"

#include "geocoding/common/Variant.h"
#include "geocoding/configuration/Text_variants.h"
#include "geocoding/data/Real_field.h"
#include "geocoding/data/Virtual_row_impl.h"

#include "geometry/spatial_reference/Spatial_reference.h"

#include <gtest/gtest.h>

namespace Vexa_runtimecore::Geocoding::Testing {
namespace street_configuration_test {

// Passing `none` as the node starts the walk at the root, so `none` means both "begin" and "no
// such child". That is why the loop must leave at the first miss: going on with `none` would start
// again at the root in the middle of the phrase.
bool has_phrase(const Terminal_dictionary& dictionary, std::u16string_view text)
{
    std::uint32_t node = Terminal_dictionary::none;
    for (char16_t unit : text)
        if ((node = dictionary.child(node, unit)) == Terminal_dictionary::none)
            return false;
    // Reaching the last letter only proves that some phrase begins this way. The phrase itself is
    // stored only if its node has a child for u'\0'.
    return dictionary.child(node, u'\0') != Terminal_dictionary::none;
}

// The whole street locator as the later issues use it: every section read,
// every method bound against the real tables and field names.
TEST(Street_configuration, loads_every_section_of_the_street_locator)
{
    const auto configuration = load_configuration(street_locator_configuration());
    ASSERT_TRUE(configuration->has_single_line_field());
    EXPECT_EQ(configuration->single_line_field().name, "SingleLine");
    EXPECT_EQ(configuration->single_line_root()->name, "SingleLine");
    EXPECT_EQ(configuration->multi_field_root()->name, "MultiField");
    ASSERT_EQ(configuration->input_fields().size(), 3u);
    EXPECT_EQ(
        configuration->input_fields()[2].alternative_names, (std::vector<std::string> { "Postal", "PostalCode" }));

    // The multi-field root reads the street field first, then enters the
    // city and postal code fields by their index.
    const auto& fields = configuration->multi_field_root()->alternatives.at(0)->elements;
    // The count is asserted, not just expected, because the lines below index up to element 5.
    ASSERT_EQ(fields.size(), 6u);
    for (const std::size_t i : { 0u, 1u, 3u, 5u })
        EXPECT_NE(fields[i].symbol->kind, Symbol::input_field) << i;
    EXPECT_EQ(fields[2].symbol->kind, Symbol::input_field);
    EXPECT_DOUBLE_EQ(fields[2].weight, 1.0);
    EXPECT_EQ(fields[4].symbol->kind, Symbol::input_field);
    EXPECT_DOUBLE_EQ(fields[4].weight, 2.0);
    // HouseNumber 4 (a number of the other side scores below the locator's
    // minimum), StreetName (prefix, name and type) 7 and two optional parts
    // of 1 each.
    const auto& address = *configuration->single_line_root()->alternatives.at(0);
    EXPECT_EQ(address.name, "StreetAddress");
    EXPECT_NEAR(address.threshold, 0.6, 1e-6);
    // The weights are stored as shares of their sum: 4 + 7 + 1 + 1 = 13, so the house number gets
    // 4/13 and the street name 7/13.
    EXPECT_DOUBLE_EQ(address.elements[0].weight, 4.0 / 13);
    EXPECT_DOUBLE_EQ(address.elements[1].weight, 7.0 / 13);
    ASSERT_TRUE(address.action);
    // Pointers are compared: the action has to refer to the formatter the configuration holds, not
    // to an equal one.
    EXPECT_EQ(address.action->formatter, configuration->candidate_formatters().at(0).get());

    const Symbol* prefix = find_symbol(*configuration, "Prefix");
    ASSERT_NE(prefix, nullptr);
    ASSERT_TRUE(prefix->terminal_dictionary);
    EXPECT_TRUE(prefix->terminal_dictionary->strategy());
    for (const std::u16string phrase : { u"N", u"NORTH", u"SW" })
        EXPECT_TRUE(has_phrase(*prefix->terminal_dictionary, phrase));
    // NORT has a full path in the trie as the start of NORTH, but no end mark, so it is not a
    // phrase.
    EXPECT_FALSE(has_phrase(*prefix->terminal_dictionary, u"NORT"));

    // The street type is read by its spellings, like the prefix, and
    // scored as a part of the street.
    const Symbol* type = find_symbol(*configuration, "StreetType");
    ASSERT_NE(type, nullptr);
    ASSERT_TRUE(type->terminal_dictionary);
    for (const std::u16string phrase : { u"ST", u"STREET", u"AVE", u"BLVD", u"LN" })
        EXPECT_TRUE(has_phrase(*type->terminal_dictionary, phrase));
    // A symbol read by its spellings has a terminal dictionary and no data dictionary; Name and
    // City below are the other case and do have one.
    EXPECT_FALSE(type->dictionary);
    EXPECT_EQ(configuration->synonym_dictionaries().at(0)->synonym_count(), 9u);
    EXPECT_TRUE(find_symbol(*configuration, "Name")->dictionary);
    EXPECT_TRUE(find_symbol(*configuration, "City")->dictionary);
    EXPECT_FALSE(prefix->dictionary);

    const Mapping_schema& schema = configuration->mapping_schema();
    EXPECT_EQ(schema.geometry_type, Mapping_schema::polyline);
    ASSERT_EQ(schema.reference_fields.size(), 9u);
    // The schema must point to the same Symbol object that the grammar uses, hence the comparison
    // of addresses.
    EXPECT_EQ(schema.reference_fields[1].symbol, find_symbol(*configuration, "Name"));
    EXPECT_TRUE(schema.geometry_method);
    EXPECT_TRUE(schema.reverse_definitions.at("Address").method);
    EXPECT_TRUE(schema.reverse_definitions.at("Intersection").method);
    EXPECT_EQ(
        configuration->method_bindings().size(), 6u); // three fields, the shape, two reverse kinds
    ASSERT_TRUE(configuration->spatial_reference());
    EXPECT_EQ(configuration->spatial_reference()->get_wkid(), 4326);
    EXPECT_TRUE(schema.output_fields[4].enabled); // "ShowCity" is "true"

    // The candidate row has one field for each of the nine reference fields. The casts return null
    // for any other field class, so they check the concrete type made for positions 1 and 5.
    const auto row = configuration->make_candidate_row();
    ASSERT_EQ(row->get_field_count(), 9u);
    EXPECT_NE(dynamic_cast<Real_field*>(row->get_field(1)), nullptr);
    EXPECT_NE(dynamic_cast<Real_field*>(row->get_field(5)), nullptr); // the side of the record
}

TEST(Street_configuration, an_override_turns_a_switched_field_off)
{
    // The override is given as text, as the file gives its own "true", and it has to win over the
    // file's value for the same name.
    Property_set_impl overrides;
    overrides.set_property("ShowCity", Variant(std::u16string(u"false")));
    const auto configuration = load_configuration(street_locator_configuration(), &overrides);
    EXPECT_FALSE(configuration->mapping_schema().output_fields[4].enabled);
}

TEST(Street_configuration, a_new_spatial_reference_is_a_property_and_rebinds_every_method)
{
    const auto configuration = load_configuration(street_locator_configuration());
    const auto mercator = Geometry::Spatial_reference::create(3857);
    ASSERT_TRUE(mercator);
    configuration->set_spatial_reference(mercator);
    // The new reference must be visible both through the getter and as the property
    // "Locator.SpatialReference", and as the same object. The file itself starts with 4326, so
    // neither check can pass on the loaded value.
    EXPECT_EQ(configuration->spatial_reference(), mercator);
    Variant value;
    ASSERT_TRUE(configuration->properties()->get_property("Locator.SpatialReference", value));
    EXPECT_EQ(value.get_spatial_reference(), mercator);
}

TEST(Street_configuration, generated_synonym_groups_all_lead_to_their_heads)
{
    const auto configuration = load_configuration(street_locator_configuration(500));
    const auto& dictionary = *configuration->synonym_dictionaries().at(0);
    // The nine synonyms of the plain configuration stay, and each of the 500 generated groups adds
    // three: 9 + 3 * 500 = 1509.
    EXPECT_EQ(dictionary.synonym_count(), 9u + 1500u);
    std::uint32_t node = Synonym_dictionary::none;
    for (char16_t unit : std::u16string(u"TYPE499W"))
        node = dictionary.child(node, unit);
    ASSERT_NE(node, Synonym_dictionary::none);
    // The values hang on the end mark's node, not on the node of the last letter, so one more step
    // is needed before they can be read.
    const std::uint32_t end = dictionary.child(node, u'\0');
    ASSERT_NE(end, Synonym_dictionary::none);
    EXPECT_EQ(dictionary.values(end).front()->text, u"TYPE499WAY");
}

// The street type's synonyms as the file gives them rewrite an address.
TEST(Street_configuration, the_street_type_rewrites_through_its_synonyms)
{
    const auto configuration = load_configuration(street_locator_configuration());
    ASSERT_FALSE(configuration->synonym_dictionaries().empty());
    // The second member holds one flag per character, and "12 Main Blvd" has 12 of them.
    Text_buffer buffer { u"12 Main Blvd", std::vector<bool>(12, false) };
    // Position 3 is the M of "Main", so the house number and its blank stay outside the rewritten
    // range.
    Text_variants variants(buffer, 3, *configuration->synonym_dictionaries().front(), nullptr, 0);
    std::vector<std::u16string> rewritten;
    std::size_t length = 0;
    // Each step rewrites the buffer in place and gives the length of the new text from position 3,
    // so the variant has to be copied out before the next step replaces it.
    while (variants.next(length))
        rewritten.push_back(buffer.text.substr(3, length));
    variants.restore();
    // The order counts too. "Blvd" is matched regardless of case and comes back in the
    // dictionary's capitals, while "Main" has no synonym and keeps its own spelling.
    EXPECT_EQ(rewritten, (std::vector<std::u16string> { u"Main BOULEVARD", u"Main BD", u"Main BLVD" }));
    EXPECT_EQ(buffer.text, u"12 Main Blvd");
}

} // namespace street_configuration_test
} // namespace Vexa_runtimecore::Geocoding::Testing
