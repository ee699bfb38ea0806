/*
 * Builds network definitions in memory and passes them through the XML writer and reader. One
 * builder gives a small definition with many differing parts, the other a uniform one whose size
 * the caller picks, and both take their evaluator assignments from the same helper. The last two
 * functions are opposite directions of one trip, definition to text and text to definition.
 * Sources, attributes and assignments refer to each other by name only, so a renamed string has to
 * change wherever it is repeated.
 */
#include "network_analyst/Sample_network_definition.h"

#include "geodatabase/definitions/Xml_item_reader.h"
#include "geodatabase/definitions/Xml_item_writer.h"
#include "network_analyst/network/network_enumerations.h"

namespace network_samples {

using namespace Vexa_runtimecore::Geodatabase;

namespace {

// Every assignment carries the same evaluator class and expression data; callers vary only what it
// is attached to. An empty source makes it the default for the element type.
Network_assignment assignment(
    const std::string& attribute, const std::string& source, std::int32_t element_type, std::int32_t direction)
{
    Network_assignment a;
    a.attribute_name = attribute;
    a.source_name = source;
    a.element_type = element_type;
    a.edge_direction = direction;
    a.evaluator_clsid = "{8D4CEE49-BFA8-4CB5-A9E3-A7DE2B9F8C44}";
    a.evaluator_data = { { "Shape_Length", "string", "Expression" }, { "1", "int", "ExpressionType" } };
    return a;
}

} // namespace

Transportation_network_definition city_definition()
{
    Transportation_network_definition d;
    d.set_name("City_ND");
    d.set_dsid(12);
    d.spatial_reference_id = 4326;
    d.sources = {
        { "Streets", edge_element, true },
        { "Ferries", edge_element, false },
        { "Stops", junction_element, true },
        { "City_ND_Junctions", junction_element, true },
        { "Turns", turn_element, true },
    };
    // The first parameter's name holds an ampersand and quotes, which XML has to escape. Of the
    // values, 1.25 is exact in binary while 0.1f is not, so the float depends on how many digits
    // are written.
    Evaluated_network_attribute minutes { "Minutes", cost_usage, double_data, minutes_units, true, {} };
    minutes.parameters = {
        { "Factor & \"speed\"", general_parameter, Attribute_value::of_double(1.25) },
        { "Scale", general_parameter, Attribute_value::of_float(0.1f) },
    };
    Evaluated_network_attribute oneway { "Oneway", restriction_usage, boolean_data, unknown_units, true, {} };
    oneway.parameters = { { "Restriction Usage", restriction_parameter, Attribute_value::of_int(-1) },
        { "Strict", restriction_parameter, Attribute_value::of_bool(true) } };
    // The list copies minutes and oneway, so their parameters have to be set before this point.
    d.attributes = {
        minutes,
        { "Meters", cost_usage, double_data, meters_units, false, {} },
        oneway,
        { "RoadClass", descriptor_usage, integer_data, unknown_units, false, {} },
        { "Hierarchy", hierarchy_usage, integer_data, unknown_units, false, {} },
        { "TimeZoneID", descriptor_usage, integer_data, unknown_units, false, {} },
    };
    // The first two entries differ only in their source: the default for edges, then the one for
    // Streets.
    d.assignments = {
        assignment("Minutes", "", edge_element, along_digitized),
        assignment("Minutes", "Streets", edge_element, along_digitized),
        assignment("Oneway", "Streets", edge_element, against_digitized),
        assignment("Meters", "Stops", junction_element, along_digitized),
        assignment("RoadClass", "Turns", turn_element, along_digitized),
    };
    // 450 minutes is 7 * 60 + 30, which agrees with the 0730 in the first field name; change them
    // together.
    d.traffic_data = { "DailyProfiles", 15, 450, "SpeedFactor_0730", "SpeedFactor_2345", "" };
    d.time_zone_attribute_name = "TimeZoneID";
    d.time_zone_table_name = "TimeZones";

    // A reference, so that the settings below land in d itself.
    Network_directions& directions = d.directions;
    directions.default_output_length_units = miles_units;
    directions.length_attribute_name = "Meters";
    directions.time_attribute_name = "Minutes";
    directions.road_class_attribute_name = "RoadClass";
    directions.signpost_feature_class_name = "Signposts";
    directions.signpost_streets_table_name = "Signposts_Streets";
    // The second pair has an empty right side, so a mapping without a counterpart is present too.
    directions.attribute_mappings = { { "Level", "Hierarchy" }, { "Toll", "" } };
    Source_directions streets;
    streets.source_name = "Streets";
    streets.admin_area_field_name = "Country";
    Street_name_fields names;
    names.prefix_direction_field_name = "PreDir";
    names.street_name_field_name = "Name";
    names.suffix_type_field_name = "SufType";
    names.priority = 1;
    names.full_name_field_name = "Full_Name";
    streets.street_name_fields = { names };
    streets.field_mappings = { { "ExitName", "", "", "Exit_Against" }, { "Speed", "Speed", "FT_Speed", "TF_Speed" } };
    // Unset tolerance: written as -1.
    streets.landmark_event_sources = { { "Landmarks", "Label", "Level", -1.0, false } };
    streets.landmark_maneuver_sources = { { "Bridges", "Label", "", 25.5, true } };
    Source_directions ferries;
    ferries.source_name = "Ferries";
    // Field mappings without street name fields: written nowhere.
    ferries.field_mappings = { { "Dock", "Dock", "", "" } };
    // Copies again: both records must be complete here.
    directions.source_directions = { streets, ferries };
    // The remaining sources get records holding only a name, which leaves one record per source,
    // in the order of d.sources.
    for (const char* name : { "Stops", "City_ND_Junctions", "Turns" }) {
        Source_directions record;
        record.source_name = name;
        directions.source_directions.push_back(record);
    }
    return d;
}

// With 3 the result has Cost_0 to Cost_2 with factors 1, 2 and 3; zero or a negative count leaves
// just the two sources.
Transportation_network_definition wide_definition(std::int32_t attributes)
{
    Transportation_network_definition d;
    d.set_name("Wide_ND");
    d.sources = { { "Streets", edge_element, true }, { "Wide_ND_Junctions", junction_element, true } };
    for (std::int32_t i = 0; i < attributes; ++i) {
        const std::string name = "Cost_" + std::to_string(i);
        Evaluated_network_attribute attribute { name, cost_usage, double_data, meters_units, i == 0, {} };
        attribute.parameters = { { "Factor", general_parameter, Attribute_value::of_double(1.0 + i) } };
        d.attributes.push_back(attribute);
        d.assignments.push_back(assignment(name, "Streets", edge_element, along_digitized));
    }
    return d;
}

std::string document_of(const Transportation_network_definition& definition, bool namespaces)
{
    Xml_item_writer writer;
    definition.write_xml(writer, namespaces);
    // The string is built while the writer still exists, so the result does not depend on it.
    return std::string(writer.text());
}

Transportation_network_definition read_document(const std::string& text)
{
    Xml_item_reader reader;
    // The reader gets a pointer and length into the caller's text, which outlives it.
    reader.open(text.data(), text.size());
    Transportation_network_definition definition;
    definition.read_xml(reader);
    return definition;
}

} // namespace network_samples
