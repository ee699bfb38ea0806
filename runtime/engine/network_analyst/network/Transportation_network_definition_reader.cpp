/*
 * Rebuilds a network definition from its catalog XML by walking the elements in one fixed order.
 * Most elements are read or skipped by name, so even unused ones must stand where they are
 * expected; only those tested with is_element first may be missing. Sources and attributes are
 * filled before the assignments, which are checked against them. Each list is appended to, so the
 * reset at the start of read_xml is what keeps a second read from mixing with the first.
 */
#include "network_analyst/network/Transportation_network_definition.h"

#include "geodatabase/definitions/Spatial_ref.h"
#include "geodatabase/definitions/Xml_item_reader.h"
#include "geodatabase/definitions/item_xml_tags.h"
#include "geodatabase/errors/Geodatabase_exception.h"
#include "geodatabase/errors/geodatabase_errors.h"
#include "geodatabase/names/identifiers.h"
#include "network_analyst/network/network_directions_xml.h"
#include "network_analyst/network/network_enumerations.h"
#include "network_analyst/network/network_xml.h"

namespace Vexa_runtimecore::Geodatabase {

namespace {

bool is_digit(char c)
{
    return c >= '0' && c <= '9';
}

// The minutes of the start text's hour and minute places, which a stored
// document fills at fixed positions ("1899-12-30T07::30::00"); a text that
// has no digits there is refused rather than read past its end.
std::int32_t first_slice_start_minutes(const std::string& text)
{
    // Index 16 is the highest one read, hence at least 17 characters; the size test stands first
    // so that the digit tests never index past the text.
    if (text.size() < 17 || !is_digit(text[11]) || !is_digit(text[12]) || !is_digit(text[15]) || !is_digit(text[16]))
        raise<Bad_xml_exception>();
    // For "1899-12-30T07::30::00" the digits are 0, 7, 3 and 0, giving 0 + 420 + 30 + 0 = 450
    // minutes.
    return 600 * (text[11] - '0') + 60 * (text[12] - '0') + 10 * (text[15] - '0') + (text[16] - '0');
}

// The id of the Extent and SpatialReference pair the reader stands on. A
// coordinate system text the geometry engine refuses makes the document
// malformed, like any other mismatch of a catalog item from outside.
std::int32_t read_spatial_reference_id(Xml_item_reader& reader)
{
    Spatial_ref reference;
    try {
        // A Geodatabase_exception passes through unchanged, so its handler stands before the
        // general one, which turns other library errors into Bad_xml_exception.
        reference.read_xml(reader);
    } catch (const Geodatabase_exception&) {
        throw;
    } catch (const Common::Exception&) {
        raise<Bad_xml_exception>();
    }
    return reference.effective_wkid();
}

} // namespace

// Leaves the dsid as it is; read_xml overwrites it when it reaches the DSID element.
void Transportation_network_definition::reset()
{
    set_name("");
    spatial_reference_id = 0;
    sources.clear();
    attributes.clear();
    time_zone_attribute_name.clear();
    time_zone_table_name.clear();
    directions = {};
    traffic_data = {};
    assignments.clear();
}

void Transportation_network_definition::read_xml(Xml_item_reader& reader)
{
    reset();
    // The root is entered only when its name matches; a wrong name and a root that cannot be
    // entered are reported alike.
    if (!is_root_element(reader, "DENetworkDataset") || !reader.enter_element())
        raise<Bad_xml_exception>();
    reader.skip_element("CatalogPath", true);
    // Undoes the quoting that write_xml applies to the name, so a name with a dot in it is not cut
    // at the dot.
    set_name(parse_identifier_list(reader.read_string_element("Name", true)));
    reader.skip_element("ChildrenExpanded", true);
    reader.skip_element("DatasetType", true);
    set_dsid(reader.read_int64_element("DSID"));
    reader.skip_element("Versioned", true);
    reader.skip_element("CanVersion", true);
    reader.skip_element("ConfigurationKeyword", true);
    if (reader.is_element("RequiredGeodatabaseClientVersion"))
        reader.skip_element("RequiredGeodatabaseClientVersion", true);
    // The reader is still on the spatial reference afterwards, so an explicit step must lead to
    // LogicalNetworkName.
    spatial_reference_id = read_spatial_reference_id(reader);
    next_required(reader);
    reader.skip_element("LogicalNetworkName", true);
    // Read as a number although the value is dropped: the element still has to be there and in its
    // place.
    reader.read_int_element("NetworkType", true);
    reader.skip_element("Buildable", true);
    reader.skip_element("SupportsTurns", true);
    // Must come before the sources, because read_source appends its records to this same
    // directions object.
    if (reader.is_element("NetworkDirections"))
        read_network_directions(reader, directions);
    reader.skip_element("Properties", true);
    reader.skip_element("UserData", true);
    // All four lists go into the one sources vector, so a source's index follows this order:
    // edges, junctions, system junctions, turns. With two edge sources and one junction source,
    // the junction source has index 2.
    read_sources(reader, "EdgeFeatureSources", "EdgeFeatureSource");
    read_sources(reader, "JunctionFeatureSources", "JunctionFeatureSource");
    read_sources(reader, "SystemJunctionSources", "SystemJunctionSource");
    read_sources(reader, "TurnFeatureSources", "TurnFeatureSource");
    read_attributes(reader);
    // Needs the complete sources and attributes, since each assignment is looked up by name in
    // both.
    read_network_assignments_(reader);
    if (reader.is_element("HierarchyAttributeName"))
        reader.skip_element("HierarchyAttributeName", true);
    reader.skip_element("HierarchyMaxValues", true);
    reader.read_int_element("NetworkElevationModel", true);
    reader.read_int_element("LogicalNetworkID", true);
    reader.read_int_element("SchemaGeneration", true);
    // Without this element the profiles table name stays empty, which the network takes as having
    // no historical traffic.
    if (reader.is_element("TrafficData"))
        read_traffic_data(reader);
    if (reader.is_element("TimeZoneAttributeName"))
        time_zone_attribute_name = reader.read_string_element("TimeZoneAttributeName", true);
    // Kept without its qualifier, as the names of the sources and of the profiles table are.
    if (reader.is_element("TimeZoneTableName"))
        time_zone_table_name = unqualified_name(reader.read_string_element("TimeZoneTableName", true));
    // BuildTime closes the document, so the flag that elsewhere asks for a following element is
    // false here.
    reader.read_int_element("BuildTime", false);
    reader.leave_element();
    reader.next_element();
}

void Transportation_network_definition::read_sources(Xml_item_reader& reader, const char* list, const char* item)
{
    reader.expect_element(list);
    // The item name is passed on because read_source needs it to tell which elements end a source
    // of this kind.
    read_list_items(reader, item, [&] { read_source(reader, item); });
    next_required(reader);
}

void Transportation_network_definition::read_source(Xml_item_reader& reader, const char* item)
{
    Network_source source;
    reader.read_int_element("ID", true);
    reader.read_int_element("ClassID", true);
    // Assignments are matched against this unqualified form, so read_assignment strips its source
    // name in the same way.
    source.name = unqualified_name(reader.read_string_element("Name", true));
    source.element_type = element_type_from_name(reader.read_string_element("ElementType", true));
    reader.expect_element("Properties");
    // Only the exact text "true" makes the source locatable; without the key, the default of
    // Network_source stays.
    for (const Network_property& property : read_property_set(reader, false))
        if (property.key == "DefaultLocatable")
            source.locatable = property.value == "true";
    // Every source gets a directions record carrying its name, even when the document has no
    // NetworkSourceDirections for it.
    Source_directions record;
    record.source_name = source.name;
    // Properties may be the last element of a source, as for a turn source without directions, so
    // finding nothing further is no error here.
    bool more = reader.next_element();
    if (more && reader.is_element("NetworkSourceDirections"))
        more = read_source_directions(reader, record);
    // As a string_view the name is compared by content; comparing the bare pointers with the
    // literals would not do that.
    const std::string_view kind = item;
    // The elements that end a source differ by kind. The last one of each kind is only checked by
    // name and its content is not kept; a turn source has none to check.
    if (kind == "EdgeFeatureSource") {
        reader.skip_element("FromElevationFieldName", true);
        reader.skip_element("ToElevationFieldName", true);
        reader.expect_element("Connectivity");
    } else if (kind == "JunctionFeatureSource") {
        reader.skip_element("ElevationFieldName", true);
        reader.expect_element("Connectivity");
    } else if (kind == "SystemJunctionSource") {
        reader.expect_element("ElevationFieldName");
    }
    // The record took its copy of the name earlier, so moving the source away here does not empty
    // it.
    sources.push_back(std::move(source));
    directions.source_directions.push_back(std::move(record));
}

void Transportation_network_definition::read_attributes(Xml_item_reader& reader)
{
    reader.expect_element("EvaluatedNetworkAttributes");
    read_list_items(reader, "EvaluatedNetworkAttribute", [&] {
        Evaluated_network_attribute attribute;
        // The stored ID is dropped: an attribute is known by its position in the vector, which is
        // the order in the document.
        reader.read_int_element("ID", true);
        attribute.name = reader.read_string_element("Name", true);
        attribute.units = units_from_name(reader.read_string_element("Units", true));
        attribute.data_type = data_type_from_name(reader.read_string_element("DataType", true));
        attribute.usage_type = usage_type_from_name(reader.read_string_element("UsageType", true));
        reader.skip_element("UserData", true);
        attribute.use_by_default = reader.read_bool_element("UseByDefault", true);
        reader.expect_element("AttributeParameters");
        read_list_items(reader, "NetworkAttributeParameter", [&] {
            Network_attribute_parameter parameter;
            parameter.name = reader.read_string_element("Name", true);
            reader.read_int_element("VarType", true);
            reader.expect_element("Value");
            // Value is parsed only to get past it; the parameter keeps what DefaultValue holds.
            // The writer puts the same value in both.
            read_attribute_value(reader);
            next_required(reader);
            reader.expect_element("DefaultValue");
            parameter.value = read_attribute_value(reader);
            next_required(reader);
            parameter.usage_type
                = parameter_usage_type_from_name(reader.read_string_element("ParameterUsageType", false));
            attribute.parameters.push_back(std::move(parameter));
        });
        next_required(reader);
        reader.read_bool_element("TimeAware", false);
        attributes.push_back(std::move(attribute));
    });
    next_required(reader);
}

void Transportation_network_definition::read_network_assignments_(Xml_item_reader& reader)
{
    reader.expect_element("NetworkAssignments");
    read_list_items(reader, "NetworkAssignment", [&] {
        Network_assignment assignment = read_assignment(reader);
        // An assignment to a source carries no element type of its own in the document, so it
        // takes that of the source. A default assignment has an empty source name and has already
        // read its type.
        if (!assignment.source_name.empty()) {
            const std::int32_t source = source_index(assignment.source_name);
            if (source < 0)
                raise<Transportation_network_corrupt_exception>(
                    "Transportation_network_definition::read_network_assignments_");
            assignment.element_type = sources[static_cast<std::size_t>(source)].element_type;
        }
        assignments.push_back(std::move(assignment));
    });
    next_required(reader);
}

Network_assignment Transportation_network_definition::read_assignment(Xml_item_reader& reader) const
{
    Network_assignment assignment;
    const bool is_default = reader.read_bool_element("IsDefault", true);
    reader.read_int_element("ID", true);
    assignment.attribute_name = reader.read_string_element("NetworkAttributeName", true);
    // Checked as soon as the name is known, so no assignment is stored for an attribute that
    // attribute_index cannot find.
    if (attribute_index(assignment.attribute_name) < 0)
        raise<Transportation_network_corrupt_exception>("Transportation_network_definition::read_assignment");
    // The two forms differ in their first element: a default assignment names an element type, the
    // other a source. Only the latter keeps an edge direction; for a default one the element is
    // skipped.
    if (is_default) {
        assignment.element_type = element_type_from_name(reader.read_string_element("NetworkElementType", true));
        assignment.evaluator_clsid = reader.read_string_element("NetworkEvaluatorCLSID", true);
        reader.skip_element("NetworkEdgeDirection", true);
    } else {
        assignment.source_name = unqualified_name(reader.read_string_element("NetworkSourceName", true));
        assignment.evaluator_clsid = reader.read_string_element("NetworkEvaluatorCLSID", true);
        assignment.edge_direction = edge_direction_from_name(reader.read_string_element("NetworkEdgeDirection", true));
    }
    reader.expect_element("NetworkEvaluatorData");
    // Here the property set is required, whereas the Properties of a source may be nil.
    assignment.evaluator_data = read_property_set(reader, true);
    return assignment;
}

void Transportation_network_definition::read_traffic_data(Xml_item_reader& reader)
{
    enter_required(reader, "TrafficData");
    Traffic_data& traffic = traffic_data;
    traffic.profiles_table_name = unqualified_name(reader.read_string_element("ProfilesTableName", true));
    traffic.time_slice_duration = reader.read_int_element("TimeSliceDurationInMinutes", true);
    // Kept as minutes after midnight, so the date part of the text plays no role.
    traffic.first_time_slice_start
        = first_slice_start_minutes(reader.read_string_element("FirstTimeSliceStartTime", true));
    traffic.first_time_slice_field_name = reader.read_string_element("FirstTimeSliceFieldName", true);
    traffic.last_time_slice_field_name = reader.read_string_element("LastTimeSliceFieldName", true);
    reader.skip_element("JoinTableName", true);
    traffic.base_travel_time_field_name = reader.read_string_element("JoinTableBaseTravelTimeFieldName", true);
    reader.skip_element("JoinTableBaseTravelTimeUnits", true);
    reader.expect_element("JoinTableProfileIDFieldNames");
    // The profile field names may end the structure. If anything follows, all five names below and
    // then TrafficFeedLocation must be there in this order; a partial tail is malformed.
    if (reader.next_element()) {
        for (const char* name : { "TrafficLengthAttributeName", "JoinTableBaseSpeedFieldName",
                 "JoinTableBaseSpeedUnits", "DynamicTrafficTableName", "DynamicTrafficTMCFieldName" })
            reader.skip_element(name, true);
        reader.expect_element("TrafficFeedLocation");
    }
    reader.leave_element();
    // Another element must follow TrafficData, since BuildTime at least comes after it.
    next_required(reader);
}

} // namespace Vexa_runtimecore::Geodatabase
