/*
 * Turns network definitions into XML text and back and checks both the fields read and the text
 * written. Input comes from two places: the city definition built in memory, which goes through
 * document_of and then read_document, and fixture files, which go through read_fixture. Written
 * text is not parsed by the checks but searched for exact pieces, so a change in tag spelling, tag
 * order or escaping shows up here even if reading still works. The tests share no state and can
 * run in any order, since each one builds or reads its own definition. The last test stands apart
 * and covers the unit factors and the shortening of qualified names.
 */
#include "definition_test_files.h"
#include "network_analyst/Sample_network_definition.h"

#include "geodatabase/definitions/Xml_item_reader.h"
#include "geodatabase/errors/Geodatabase_exception.h"
#include "network_analyst/network/network_enumerations.h"

#include <gtest/gtest.h>

namespace Definition_model_test {

using namespace Vexa_runtimecore::Geodatabase;
using network_samples::document_of;
using network_samples::read_document;

// Takes the fixture's name without its extension. Exceptions from parsing pass through to the
// caller, which names_the_failing_assignment_step depends on.
Transportation_network_definition read_fixture(const std::string& name)
{
    return read_document(read_definition_file(name + ".xml"));
}

// Plain substring search, case-sensitive. A bare tag name given as the part matches opening and
// closing tags alike, which makes the negative checks strict.
bool contains(const std::string& text, const std::string& part)
{
    return text.find(part) != std::string::npos;
}

// The round trip compares text with text: the definition is written, read and written again, and
// both writings must be equal. That alone would miss a value lost in the first writing, because
// the second would lack it too, so the fields are also checked one by one against the city's
// values.
TEST(Definition_model, reads_back_what_it_wrote)
{
    const Transportation_network_definition city = network_samples::city_definition();
    for (const bool namespaces : { true, false }) {
        const std::string written = document_of(city, namespaces);
        const Transportation_network_definition read = read_document(written);
        EXPECT_EQ(document_of(read, namespaces), written);
        EXPECT_EQ(read.name(), "City_ND");
        EXPECT_EQ(read.dsid(), 12);
        EXPECT_EQ(read.spatial_reference_id, 4326);
        ASSERT_EQ(read.sources.size(), 5u);
        EXPECT_EQ(read.sources[1].name, "Ferries");
        EXPECT_FALSE(read.sources[1].locatable);
        EXPECT_TRUE(read.sources[0].locatable);
        EXPECT_EQ(read.sources[3].element_type, junction_element);
        EXPECT_EQ(read.sources[4].element_type, turn_element);
        ASSERT_EQ(read.attributes.size(), 6u);
        const Evaluated_network_attribute& minutes = read.attributes[0];
        EXPECT_EQ(minutes.units, minutes_units);
        EXPECT_EQ(minutes.data_type, double_data);
        EXPECT_TRUE(minutes.use_by_default);
        ASSERT_EQ(minutes.parameters.size(), 2u);
        EXPECT_EQ(minutes.parameters[0].name, "Factor & \"speed\"");
        EXPECT_EQ(minutes.parameters[0].value.type, Attribute_value::real);
        EXPECT_EQ(minutes.parameters[0].value.value.as_double, 1.25);
        EXPECT_EQ(minutes.parameters[1].value.type, Attribute_value::single);
        // Compared as a float: 0.1 has no exact binary form, so the written text must carry enough
        // digits to read back as the same float. The 1.25 above is exact in binary and does not
        // test this.
        EXPECT_EQ(minutes.parameters[1].value.value.as_float, 0.1f);
        EXPECT_EQ(read.attributes[2].parameters[0].value.value.as_int, -1);
        EXPECT_EQ(read.attributes[2].parameters[0].usage_type, restriction_parameter);
        ASSERT_EQ(read.assignments.size(), 5u);
        EXPECT_TRUE(read.assignments[0].source_name.empty());
        EXPECT_EQ(read.assignments[0].element_type, edge_element);
        EXPECT_EQ(read.assignments[2].edge_direction, against_digitized);
        EXPECT_EQ(read.assignments[3].element_type, junction_element);
        ASSERT_EQ(read.assignments[1].evaluator_data.size(), 2u);
        EXPECT_EQ(read.assignments[1].evaluator_data[1].key, "ExpressionType");
        EXPECT_EQ(read.assignments[1].evaluator_data[1].type, "int");
        // Evaluator data keeps its value as text next to the name of its type, so an int of 1 is
        // the string "1" here.
        EXPECT_EQ(read.assignments[1].evaluator_data[1].value, "1");
        // Minutes after midnight: 450 is 7 * 60 + 30, or 07:30.
        EXPECT_EQ(read.traffic_data.first_time_slice_start, 450);
        EXPECT_EQ(read.traffic_data.time_slice_duration, 15);
        EXPECT_EQ(read.time_zone_attribute_name, "TimeZoneID");
        EXPECT_EQ(read.time_zone_table_name, "TimeZones");
        // Lookups by name need the whole name in the same case: "oneway" does not find "Oneway",
        // nor does "Turn" find "Turns". A name not found gives -1, which must not be used as an
        // index.
        EXPECT_EQ(read.attribute_index("Oneway"), 2);
        EXPECT_EQ(read.attribute_index("oneway"), -1);
        EXPECT_EQ(read.source_index("Turns"), 4);
        EXPECT_EQ(read.source_index("Turn"), -1);
    }
}

// Ids run on across the source kinds instead of restarting in each: the junction source gets 3,
// the system junction source 4 and the turn source 5.
TEST(Definition_model, writes_sources_by_kind_with_running_ids)
{
    const std::string text = document_of(network_samples::city_definition(), false);
    // The system junction source is the one named after the network.
    const std::size_t system = text.find("<SystemJunctionSource xsi:type=\"typens:SystemJunctionSource\"><ID>4</ID>");
    // Has to stop the test on failure, because the next search starts at this position.
    ASSERT_NE(system, std::string::npos);
    // The first search runs from the start of the text, the second from the system source. Equal
    // positions mean that the junctions' name appears first as the name of that very element and
    // not under an earlier source.
    EXPECT_EQ(text.find("<Name>City_ND_Junctions</Name>"), text.find("<Name>", system));
    EXPECT_TRUE(contains(text, "<JunctionFeatureSource xsi:type=\"typens:JunctionFeatureSource\"><ID>3</ID>"));
    EXPECT_TRUE(contains(text, "<TurnFeatureSource xsi:type=\"typens:TurnFeatureSource\"><ID>5</ID>"));
    // A default assignment never writes a direction.
    EXPECT_TRUE(contains(text,
        "vexaNETEdge</NetworkElementType><NetworkEvaluatorCLSID>{8D4CEE49-BFA8-4CB5-A9E3-"
        "A7DE2B9F8C44}</NetworkEvaluatorCLSID><NetworkEdgeDirection>vexaNEDNone"));
}

TEST(Definition_model, reads_the_telling_fixtures)
{
    EXPECT_EQ(read_fixture("reads_typens_root").name(), "City_ND");
    const Transportation_network_definition quoted = read_fixture("reads_quoted_name");
    EXPECT_EQ(quoted.name(), "My.Network");
    // Written back quoted, so that it reads back whole.
    EXPECT_TRUE(contains(document_of(quoted, false), "<Name>&quot;My.Network&quot;</Name>"));
    EXPECT_EQ(read_fixture("reads_default_value_kept").attributes[0].parameters[0].value.value.as_double, 2.5);

    // Names the reader does not know must not make it throw. Each enumeration has its own
    // fallback, so the expected values differ from field to field.
    const Transportation_network_definition unknown = read_fixture("reads_unknown_enumeration_names");
    EXPECT_EQ(unknown.attributes[0].data_type, boolean_data);
    EXPECT_EQ(unknown.attributes[0].usage_type, cost_usage);
    EXPECT_EQ(unknown.attributes[0].units, unknown_units);
    EXPECT_EQ(unknown.attributes[0].parameters[0].usage_type, general_parameter);
    EXPECT_EQ(unknown.sources[0].element_type, junction_element);
    EXPECT_EQ(unknown.directions.default_output_length_units, 0);

    // Checks one field inside the traffic data and one outside it: a traffic block that ends early
    // must not cost the reader its place in the document.
    const Transportation_network_definition short_traffic = read_fixture("reads_traffic_ending_after_profile_ids");
    EXPECT_EQ(short_traffic.traffic_data.last_time_slice_field_name, "SpeedFactor_2345");
    EXPECT_EQ(short_traffic.time_zone_attribute_name, "TimeZoneID");

    // The hierarchy attribute is known from the usage types.
    EXPECT_TRUE(contains(document_of(read_fixture("reads_hierarchy_name_ignored"), false),
        "<HierarchyAttributeName>Hierarchy</HierarchyAttributeName>"));

    const Transportation_network_definition empty = read_fixture("reads_empty_source_lists");
    EXPECT_TRUE(empty.sources.empty());
    EXPECT_TRUE(empty.directions.source_directions.empty());
    EXPECT_EQ(empty.name(), "Empty_ND");
    EXPECT_EQ(empty.spatial_reference_id, 102100);
    EXPECT_TRUE(empty.traffic_data.profiles_table_name.empty());
    // With no duration read the value is -1, not 0.
    EXPECT_EQ(empty.traffic_data.time_slice_duration, -1);
}

TEST(Definition_model, reads_directions)
{
    const Transportation_network_definition city = read_fixture("reads_city");
    const Network_directions& directions = city.directions;
    EXPECT_EQ(directions.default_output_length_units, miles_units);
    EXPECT_EQ(directions.signpost_streets_table_name, "Signposts_Streets");
    ASSERT_EQ(directions.attribute_mappings.size(), 2u);
    EXPECT_EQ(directions.attribute_mappings[0].attribute_name, "Hierarchy");
    // A mapping without an attribute name still takes its place in the list, so the count above
    // stays 2.
    EXPECT_TRUE(directions.attribute_mappings[1].attribute_name.empty());
    // One record per source read, in source order.
    ASSERT_EQ(directions.source_directions.size(), city.sources.size());
    for (std::size_t i = 0; i < city.sources.size(); ++i)
        EXPECT_EQ(directions.source_directions[i].source_name, city.sources[i].name);
    const Source_directions& streets = directions.source_directions[0];
    EXPECT_EQ(streets.admin_area_field_name, "Country");
    ASSERT_EQ(streets.street_name_fields.size(), 1u);
    EXPECT_EQ(streets.street_name_fields[0].priority, 1);
    EXPECT_EQ(streets.street_name_fields[0].full_name_field_name, "Full_Name");
    ASSERT_EQ(streets.landmark_event_sources.size(), 1u);
    EXPECT_EQ(streets.landmark_event_sources[0].search_tolerance, -1.0);
    ASSERT_EQ(streets.landmark_maneuver_sources.size(), 1u);
    EXPECT_TRUE(streets.landmark_maneuver_sources[0].use_spatial_search);
    // Field mappings without street name fields are not written.
    EXPECT_TRUE(directions.source_directions[1].field_mappings.empty());

    // Copied, not bound by reference: the definition returned by read_fixture is a temporary that
    // dies at the end of this statement, and its mappings die with it.
    const Directions_field_mapping exit
        = read_fixture("reads_field_mapping_with_unknown_siblings").directions.source_directions[0].field_mappings[0];
    EXPECT_EQ(exit.key_name, "ExitName");
    EXPECT_TRUE(exit.undirected_field_name.empty());
    EXPECT_TRUE(exit.along_field_name.empty());
    EXPECT_EQ(exit.against_field_name, "Exit_Against");

    EXPECT_TRUE(read_fixture("reads_directions_ending_at_signposts").directions.attribute_mappings.empty());

    // Without a length attribute nothing of the directions is written, though
    // the source records still hold street name fields.
    const Transportation_network_definition bare = read_fixture("reads_without_directions_and_time_zones");
    EXPECT_TRUE(bare.directions.length_attribute_name.empty());
    EXPECT_FALSE(bare.directions.source_directions[0].street_name_fields.empty());
    EXPECT_TRUE(bare.time_zone_attribute_name.empty());
    const std::string written = document_of(bare, false);
    // Two checks are needed, since "NetworkSourceDirections" does not contain "NetworkDirections".
    EXPECT_FALSE(contains(written, "NetworkDirections"));
    EXPECT_FALSE(contains(written, "NetworkSourceDirections"));
    EXPECT_FALSE(contains(written, "TimeZoneAttributeName"));
    EXPECT_FALSE(contains(written, "TimeZoneTableName"));
}

// The exception's message is the name of the method that gave up, so the two fixtures tell a
// failure inside a single assignment from one in the loop over the assignments.
TEST(Definition_model, names_the_failing_assignment_step)
{
    const std::pair<const char*, const char*> cases[] = {
        { "corrupt_assignment_attribute", "Transportation_network_definition::read_assignment" },
        { "corrupt_assignment_source", "Transportation_network_definition::read_network_assignments_" },
    };
    for (const auto& [fixture, message] : cases) {
        try {
            read_fixture(fixture);
            // Reached only when the read did not throw. The failure is not fatal, so the remaining
            // fixture is still tried.
            ADD_FAILURE() << fixture;
        } catch (const Transportation_network_corrupt_exception& e) {
            EXPECT_EQ(e.message(), message);
        }
    }
}

TEST(Definition_model, keeps_the_first_slice_start_through_the_two_colon_form)
{
    // The cases are the first minute of a day, one in the middle and the last. 450 gives hour 450
    // / 60 = 7 and minute 30; 1439 gives 23 and 59.
    const std::pair<std::int32_t, const char*> cases[]
        = { { 0, "1899-12-30T00::00::00" }, { 450, "1899-12-30T07::30::00" }, { 1439, "1899-12-30T23::59::00" } };
    for (const auto& [minutes, text] : cases) {
        Transportation_network_definition definition = network_samples::city_definition();
        definition.traffic_data.first_time_slice_start = minutes;
        const std::string written = document_of(definition, false);
        // The "<" after the text pins its end, so a fraction or a zone suffix after the seconds
        // would fail.
        EXPECT_TRUE(contains(written, std::string("<FirstTimeSliceStartTime>") + text + "<")) << minutes;
        EXPECT_EQ(read_document(written).traffic_data.first_time_slice_start, minutes);
    }
}

// Reads a second document into a definition that is already filled. Whatever the second one lacks
// must come out empty instead of keeping the first one's value.
TEST(Definition_model, read_starts_from_an_empty_definition)
{
    Transportation_network_definition definition = read_fixture("reads_city");
    // Held in a named string because the reader gets only a pointer and a size; the characters
    // must stay alive until read_xml returns.
    const std::string empty_text = read_definition_file("reads_empty_source_lists.xml");
    Xml_item_reader reader;
    reader.open(empty_text.data(), empty_text.size());
    definition.read_xml(reader);
    EXPECT_TRUE(definition.attributes.empty());
    EXPECT_TRUE(definition.assignments.empty());
    EXPECT_TRUE(definition.directions.length_attribute_name.empty());
    EXPECT_TRUE(definition.time_zone_table_name.empty());
    EXPECT_EQ(definition.dsid(), 3);
}

TEST(Definition_model, unit_helpers)
{
    // One unit with its three expected factors; -1 stands for a unit that does not measure that
    // quantity.
    struct Row
    {
        std::int32_t units;
        double meters;
        double miles;
        double seconds;
    };
    // Compared exactly, so each quotient is spelled out as a division: 0.3048 / 1609.344 could
    // differ from 1.0 / 5280.0 in the last bit. A decimal degree counts as 60 nautical miles, 60 *
    // 1852 = 111120 metres. The last two rows hold values that must give -1 throughout.
    const Row rows[] = {
        { unknown_units, -1, -1, -1 },
        { feet_units, 0.3048, 1.0 / 5280.0, -1 },
        { miles_units, 1609.344, 1, -1 },
        { meters_units, 1, 1 / 1609.344, -1 },
        { kilometers_units, 1000, 1000 / 1609.344, -1 },
        { nautical_miles_units, 1852, 1852 / 1609.344, -1 },
        { decimal_degrees_units, 111120, 111120 / 1609.344, -1 },
        { minutes_units, -1, -1, 60 },
        { hours_units, -1, -1, 3600 },
        { 9, -1, -1, -1 },
        { -1, -1, -1, -1 },
    };
    for (const Row& row : rows) {
        EXPECT_EQ(meters_per_unit(row.units), row.meters) << row.units;
        EXPECT_EQ(miles_per_unit(row.units), row.miles) << row.units;
        EXPECT_EQ(seconds_per_unit(row.units), row.seconds) << row.units;
    }
    // Only the part up to the first dot is dropped, so "a.b.c" keeps "b.c". A name without a dot
    // stays as it is, and a leading dot counts as an empty qualifier.
    EXPECT_EQ(unqualified_name("dbo.Streets"), "Streets");
    EXPECT_EQ(unqualified_name("a.b.c"), "b.c");
    EXPECT_EQ(unqualified_name("Streets"), "Streets");
    EXPECT_EQ(unqualified_name(".x"), "x");
}

} // namespace Definition_model_test
