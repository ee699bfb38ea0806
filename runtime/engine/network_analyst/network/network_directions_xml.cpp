/*
 * Writes the directions settings of a network and of its sources as XML elements and reads them
 * back into the same records. The readers take the elements in the order in which the writers put
 * them, so a change to one side needs the same change on the other. Optional parts are left out
 * when empty, and the readers take a missing part as empty. Reading works on a shared cursor: each
 * function expects to stand on a certain element and leaves the reader at a defined place for its
 * caller.
 */
#include "network_analyst/network/network_directions_xml.h"

#include "geodatabase/definitions/Xml_item_reader.h"
#include "geodatabase/definitions/Xml_item_writer.h"
#include "geodatabase/definitions/item_xml_tags.h"
#include "network_analyst/network/network_enumerations.h"
#include "network_analyst/network/network_xml.h"

#include <algorithm>

namespace Vexa_runtimecore::Geodatabase {

namespace {

// For elements the readers treat as optional: an absent one leaves the field empty, so leaving out
// an empty text loses nothing.
void write_text_if_set(Xml_item_writer& writer, std::string_view name, const std::string& text)
{
    if (!text.empty())
        write_text_element(writer, name, text);
}

// The caller names the list element because event and maneuver landmarks share one item layout. An
// empty list writes no element at all, which the reader accepts.
void write_landmark_sources(
    Xml_item_writer& writer, std::string_view list, const std::vector<Directions_landmark_source>& landmarks)
{
    if (landmarks.empty())
        return;
    start_list(writer, list, "DirectionsLandmarkSource");
    for (const Directions_landmark_source& landmark : landmarks) {
        start_structure(writer, "DirectionsLandmarkSource");
        write_text_element(writer, "FeatureClassName", landmark.feature_class_name);
        write_text_element(writer, "LabelFieldName", landmark.label_field_name);
        write_text_element(writer, "LevelFieldName", landmark.level_field_name);
        write_double_element(writer, "SearchTolerance", landmark.search_tolerance);
        // The record has no field for the units, so the text is fixed, and the reader passes over
        // this element.
        write_text_element(writer, "SearchToleranceUnits", "vexaMeters");
        write_bool_element(writer, "UseSpatialSearch", landmark.use_spatial_search);
        writer.write_end_element("DirectionsLandmarkSource");
    }
    writer.write_end_element(list);
}

// Unlike the landmark lists this one is written even when empty; write_source_directions returns
// before the call in that case. The list and its items bear the same element name, so the end tags
// close first each item and then the list.
void write_street_name_fields(Xml_item_writer& writer, const std::vector<Street_name_fields>& entries)
{
    start_list(writer, "StreetNameFields", "StreetNameFields");
    for (const Street_name_fields& fields : entries) {
        start_structure(writer, "StreetNameFields");
        write_text_element(writer, "PrefixDirectionFieldName", fields.prefix_direction_field_name);
        write_text_element(writer, "PrefixTypeFieldName", fields.prefix_type_field_name);
        write_text_element(writer, "StreetNameFieldName", fields.street_name_field_name);
        // spelled as published; do not correct
        write_text_element(writer, "SuffixDirectionsFieldName", fields.suffix_direction_field_name);
        write_text_element(writer, "SuffixTypeFieldName", fields.suffix_type_field_name);
        write_int_element(writer, "Priority", fields.priority);
        write_text_element(writer, "HighwayDirectionFieldName", fields.highway_direction_field_name);
        write_text_element(writer, "LanguageFieldName", fields.language_field_name);
        write_text_element(writer, "FullNameFieldName", fields.full_name_field_name);
        writer.write_end_element("StreetNameFields");
    }
    writer.write_end_element("StreetNameFields");
}

} // namespace

void write_network_directions(Xml_item_writer& writer, const Network_directions& directions)
{
    start_structure(writer, "NetworkDirections");
    // The name comes from the length units table, which has no time units: a value of
    // minutes_units is written as vexaNAUUnknown.
    write_text_element(writer, "DefaultOutputLengthUnits", length_units_name(directions.default_output_length_units));
    write_text_element(writer, "LengthAttributeName", directions.length_attribute_name);
    write_text_element(writer, "TimeAttributeName", directions.time_attribute_name);
    write_text_element(writer, "RoadClassAttributeName", directions.road_class_attribute_name);
    write_text_element(writer, "SignpostFeatureClassName", directions.signpost_feature_class_name);
    write_text_element(writer, "SignpostStreetsTableName", directions.signpost_streets_table_name);
    // The reader looks for this list only after the required elements, so it has to stay last.
    if (!directions.attribute_mappings.empty()) {
        start_list(writer, "AttributeMappings", "DirectionsAttributeMapping");
        for (const Directions_attribute_mapping& mapping : directions.attribute_mappings) {
            start_structure(writer, "DirectionsAttributeMapping");
            write_text_element(writer, "KeyName", mapping.key_name);
            write_text_if_set(writer, "AttributeName", mapping.attribute_name);
            writer.write_end_element("DirectionsAttributeMapping");
        }
        writer.write_end_element("AttributeMappings");
    }
    writer.write_end_element("NetworkDirections");
}

// The source name must match exactly, including case. Nothing is written for a source without a
// record, so the caller cannot count on an element having been added.
void write_source_directions(Xml_item_writer& writer, const Network_directions& directions, const std::string& source)
{
    if (directions.length_attribute_name.empty())
        return;
    const auto found = std::find_if(directions.source_directions.begin(), directions.source_directions.end(),
        [&](const Source_directions& record) { return record.source_name == source; });
    if (found == directions.source_directions.end() || found->street_name_fields.empty())
        return;
    const Source_directions& record = *found;
    start_structure(writer, "NetworkSourceDirections");
    write_text_element(writer, "AdminAreaFieldName", record.admin_area_field_name);
    // The element is written as nil rather than left out because the reader expects it at this
    // place, though it keeps nothing of it.
    write_nil(writer, "Shields");
    write_street_name_fields(writer, record.street_name_fields);
    // This list and the two landmark lists are optional, but their order is fixed: the reader
    // tests for each of them once, in this sequence.
    if (!record.field_mappings.empty()) {
        start_list(writer, "FieldMappings", "DirectionsFieldMapping");
        for (const Directions_field_mapping& mapping : record.field_mappings) {
            start_structure(writer, "DirectionsFieldMapping");
            write_text_element(writer, "KeyName", mapping.key_name);
            write_text_if_set(writer, "UndirectedFieldName", mapping.undirected_field_name);
            write_text_if_set(writer, "AlongFieldName", mapping.along_field_name);
            write_text_if_set(writer, "AgainstFieldName", mapping.against_field_name);
            writer.write_end_element("DirectionsFieldMapping");
        }
        writer.write_end_element("FieldMappings");
    }
    write_landmark_sources(writer, "LandmarkEventSources", record.landmark_event_sources);
    write_landmark_sources(writer, "LandmarkManeuverSources", record.landmark_maneuver_sources);
    writer.write_end_element("NetworkSourceDirections");
}

// Mappings are appended to those already in the directions, so a caller that wants only the
// document's content passes an empty record.
void read_network_directions(Xml_item_reader& reader, Network_directions& directions)
{
    enter_required(reader, "NetworkDirections");
    directions.default_output_length_units
        = length_units_from_name(reader.read_string_element("DefaultOutputLengthUnits", true));
    directions.length_attribute_name = reader.read_string_element("LengthAttributeName", true);
    directions.time_attribute_name = reader.read_string_element("TimeAttributeName", true);
    directions.road_class_attribute_name = reader.read_string_element("RoadClassAttributeName", true);
    // Table names lose their qualifier on reading: dbo.Signposts is kept as Signposts, and writing
    // the record again gives the short name.
    directions.signpost_feature_class_name
        = unqualified_name(reader.read_string_element("SignpostFeatureClassName", true));
    directions.signpost_streets_table_name
        = unqualified_name(reader.read_string_element("SignpostStreetsTableName", false));
    // The mappings are optional. When no element follows, the name test is not reached and the
    // list stays as it was.
    if (reader.next_element() && reader.is_element("AttributeMappings")) {
        read_list_items(reader, "DirectionsAttributeMapping", [&] {
            Directions_attribute_mapping mapping;
            mapping.key_name = reader.read_string_element("KeyName", false);
            // A mapping may have a key alone; its attribute name then stays empty, matching what
            // the writer leaves out.
            if (reader.next_element() && reader.is_element("AttributeName"))
                mapping.attribute_name = reader.text();
            directions.attribute_mappings.push_back(std::move(mapping));
        });
    }
    // Back out of the children first, so that the next step moves to the sibling of
    // NetworkDirections and not to another child. Without a sibling it raises Bad_xml_exception.
    reader.leave_element();
    next_required(reader);
}

namespace {

// Standing on a landmark list: appends its items.
void read_landmark_sources(Xml_item_reader& reader, std::vector<Directions_landmark_source>& landmarks)
{
    read_list_items(reader, "DirectionsLandmarkSource", [&] {
        Directions_landmark_source landmark;
        landmark.feature_class_name = unqualified_name(reader.read_string_element("FeatureClassName", true));
        landmark.label_field_name = reader.read_string_element("LabelFieldName", true);
        landmark.level_field_name = reader.read_string_element("LevelFieldName", true);
        landmark.search_tolerance = reader.read_double_element("SearchTolerance", true);
        // The tolerance is stored as the number stands, without conversion.
        reader.skip_element("SearchToleranceUnits", true);
        landmark.use_spatial_search = reader.read_bool_element("UseSpatialSearch", false);
        landmarks.push_back(std::move(landmark));
    });
}

} // namespace

// Fills everything but the record's source_name, which the caller has to set, since
// write_source_directions finds records by it. The lists are appended to, so the record should
// come in empty.
bool read_source_directions(Xml_item_reader& reader, Source_directions& record)
{
    enter_required(reader, "NetworkSourceDirections");
    record.admin_area_field_name = reader.read_string_element("AdminAreaFieldName", true);
    reader.skip_element("Shields", true);
    reader.expect_element("StreetNameFields");
    // The items are named like the list that holds them. Each one must have its elements in
    // exactly this order.
    read_list_items(reader, "StreetNameFields", [&] {
        Street_name_fields fields;
        fields.prefix_direction_field_name = reader.read_string_element("PrefixDirectionFieldName", true);
        fields.prefix_type_field_name = reader.read_string_element("PrefixTypeFieldName", true);
        fields.street_name_field_name = reader.read_string_element("StreetNameFieldName", true);
        // spelled as published; do not correct
        fields.suffix_direction_field_name = reader.read_string_element("SuffixDirectionsFieldName", true);
        fields.suffix_type_field_name = reader.read_string_element("SuffixTypeFieldName", true);
        fields.priority = reader.read_int_element("Priority", true);
        fields.highway_direction_field_name = reader.read_string_element("HighwayDirectionFieldName", true);
        fields.language_field_name = reader.read_string_element("LanguageFieldName", true);
        fields.full_name_field_name = reader.read_string_element("FullNameFieldName", false);
        record.street_name_fields.push_back(std::move(fields));
    });
    // From here on, more tells whether the reader stands on a child not yet used. It is moved on
    // only after a list was consumed: without FieldMappings the reader stays on, say,
    // LandmarkEventSources, and the next test still sees it.
    bool more = reader.next_element();
    if (more && reader.is_element("FieldMappings")) {
        read_list_items(reader, "DirectionsFieldMapping", [&] {
            Directions_field_mapping mapping;
            mapping.key_name = reader.read_string_element("KeyName", false);
            // The three field names may come in any order and any of them may be missing. Elements
            // with other names are passed over, and of a repeated one the last text stays.
            while (reader.next_element()) {
                if (reader.is_element("UndirectedFieldName"))
                    mapping.undirected_field_name = reader.text();
                else if (reader.is_element("AlongFieldName"))
                    mapping.along_field_name = reader.text();
                else if (reader.is_element("AgainstFieldName"))
                    mapping.against_field_name = reader.text();
            }
            record.field_mappings.push_back(std::move(mapping));
        });
        more = reader.next_element();
    }
    if (more && reader.is_element("LandmarkEventSources")) {
        read_landmark_sources(reader, record.landmark_event_sources);
        more = reader.next_element();
    }
    // No step to the next element is needed after this last list, because the reader leaves the
    // parent anyway.
    if (more && reader.is_element("LandmarkManeuverSources"))
        read_landmark_sources(reader, record.landmark_maneuver_sources);
    reader.leave_element();
    return reader.next_element();
}

} // namespace Vexa_runtimecore::Geodatabase
