/*
 * Writes a network definition as the catalog XML that read_xml takes back. The elements go out in
 * the order in which the reader demands them, so moving, dropping or adding one means changing
 * both sides. Values the definition does not hold are written as fixed placeholders such as -1, an
 * empty text or nil, because the reader still expects the elements. Sources are sorted into four
 * lists by element type and name, while attributes and assignments keep their order.
 */
#include "network_analyst/network/Transportation_network_definition.h"

#include "common/errors/Common_exceptions.h"
#include "geodatabase/definitions/Spatial_ref.h"
#include "geodatabase/definitions/Xml_item_writer.h"
#include "geodatabase/definitions/item_xml_tags.h"
#include "geodatabase/errors/geodatabase_errors.h"
#include "geodatabase/names/identifiers.h"
#include "network_analyst/network/network_directions_xml.h"
#include "network_analyst/network/network_enumerations.h"
#include "network_analyst/network/network_xml.h"

#include <algorithm>

namespace Vexa_runtimecore::Geodatabase {

namespace {

// The variant code of a parameter value's type; floats share the boolean's.
std::int32_t variant_code(const Attribute_value& value)
{
    // The reader drops this number, so the code shared by floats and booleans does not affect what
    // is read back.
    switch (value.type) {
    case Attribute_value::integer:
        return 3;
    case Attribute_value::real:
        return 5;
    case Attribute_value::boolean:
    case Attribute_value::single:
        return 11;
    default:
        return 0;
    }
}

// Two colons between the fields, as the stored documents have it.
std::string first_slice_start_text(std::int32_t minutes)
{
    // Already valid as midnight; only the four digits at positions 11, 12, 15 and 16 are replaced,
    // the same places first_slice_start_minutes reads.
    std::string text = "1899-12-30T00::00::00";
    // The hour has two digits, so values from 0 to 5999 fit; any other leaves midnight in the
    // text. For 450 the hour is 7 and the rest 30, giving "07::30"; 5999 gives "99::59".
    if (minutes >= 0 && minutes < 100 * 60) {
        const std::int32_t hours = minutes / 60;
        const std::int32_t rest = minutes % 60;
        text[11] = static_cast<char>('0' + hours / 10);
        text[12] = static_cast<char>('0' + hours % 10);
        text[15] = static_cast<char>('0' + rest / 10);
        text[16] = static_cast<char>('0' + rest % 10);
    }
    return text;
}

void write_connectivity(Xml_item_writer& writer)
{
    // The network keeps no connectivity, but read_source expects the element for edge and junction
    // sources, so an empty set is written.
    write_property_set(writer, "Connectivity", {});
}

} // namespace

void Transportation_network_definition::write_xml(Xml_item_writer& writer, bool namespaces) const
{
    start_typed_item(writer, "DENetworkDataset", "typens:DENetworkDataset", namespaces);
    // Written without quoting, unlike Name below, because the reader skips this element.
    write_text_element(writer, "CatalogPath", "\\" + name());
    // The reader keeps the last part of a qualified name: a name that holds a
    // dot, a blank or a quote is quoted so that it reads back whole.
    write_text_element(writer, "Name", normalize_identifier(name()));
    write_bool_element(writer, "ChildrenExpanded", false);
    write_text_element(writer, "DatasetType", "vexaDTNetworkDataset");
    write_int64_element(writer, "DSID", dsid());
    write_bool_element(writer, "Versioned", false);
    write_bool_element(writer, "CanVersion", false);
    write_text_element(writer, "ConfigurationKeyword", "");
    // Writes the Extent and SpatialReference that read_spatial_reference_id turns back into the
    // id.
    Spatial_ref::from_wkid(spatial_reference_id)->write_xml(writer);
    write_text_element(writer, "LogicalNetworkName", name());
    write_int_element(writer, "NetworkType", 1);
    write_bool_element(writer, "Buildable", false);
    write_bool_element(writer, "SupportsTurns", true);
    // The reader accepts a document without this element. The directions of the single sources do
    // not depend on this test; write_sources writes them.
    if (!directions.length_attribute_name.empty())
        write_network_directions(writer, directions);
    write_nil(writer, "Properties");
    write_nil(writer, "UserData");
    write_sources(writer);
    write_attributes(writer);
    write_assignments(writer);
    // The first attribute with hierarchy usage gives the name, and without one the text is empty.
    // The reader skips the element and gets the usage from the attribute itself.
    const auto hierarchy = std::find_if(attributes.begin(), attributes.end(),
        [](const Evaluated_network_attribute& attribute) { return attribute.usage_type == hierarchy_usage; });
    write_text_element(writer, "HierarchyAttributeName", hierarchy == attributes.end() ? "" : hierarchy->name);
    write_text_element(writer, "HierarchyMaxValues", "");
    write_int_element(writer, "NetworkElevationModel", -1);
    write_int_element(writer, "LogicalNetworkID", -1);
    write_int_element(writer, "SchemaGeneration", -1);
    // The same test decides in the network's constructor whether profiles are read, so both agree
    // on when traffic exists.
    if (!traffic_data.profiles_table_name.empty())
        write_traffic_data(writer);
    // The two time-zone elements are written independently, but opening a network that names the
    // attribute without the table fails as corrupt.
    if (!time_zone_attribute_name.empty())
        write_text_element(writer, "TimeZoneAttributeName", time_zone_attribute_name);
    if (!time_zone_table_name.empty())
        write_text_element(writer, "TimeZoneTableName", time_zone_table_name);
    // Has to stay the last element of the root, because the reader leaves the root right after it.
    write_int_element(writer, "BuildTime", -1);
    writer.write_end_element("DENetworkDataset");
}

void Transportation_network_definition::write_sources(Xml_item_writer& writer) const
{
    // Only the name tells a system junction source from an ordinary one: for a network called
    // "Roads" it is the junction source named "Roads_Junctions".
    const std::string system_junctions = name() + "_Junctions";
    struct Kind
    {
        const char* list;
        const char* item;
        // A plain function pointer, which only lambdas without captures convert to; that is why
        // the system junction name is passed as an argument.
        bool (*holds)(const Network_source&, const std::string& system_junctions);
    };
    // The order matches the read_sources calls in read_xml. Sources are regrouped by it, so a turn
    // source stored ahead of an edge source reads back behind it, and source indices change
    // accordingly.
    const Kind kinds[] = {
        { "EdgeFeatureSources", "EdgeFeatureSource",
            [](const Network_source& s, const std::string&) { return s.element_type == edge_element; } },
        { "JunctionFeatureSources", "JunctionFeatureSource",
            [](const Network_source& s, const std::string& system) {
                return s.element_type == junction_element && s.name != system;
            } },
        { "SystemJunctionSources", "SystemJunctionSource",
            [](const Network_source& s, const std::string& system) {
                return s.element_type == junction_element && s.name == system;
            } },
        { "TurnFeatureSources", "TurnFeatureSource",
            [](const Network_source& s, const std::string&) { return s.element_type == turn_element; } },
    };
    // Counts on across the four lists: two edge sources and one junction source get 1, 2 and 3.
    std::int32_t id = 0;
    for (std::size_t k = 0; k < std::size(kinds); ++k) {
        const Kind& kind = kinds[k];
        // The list is started even when no source belongs to it, since the reader expects all
        // four.
        start_list(writer, kind.list, kind.item);
        for (const Network_source& source : sources) {
            if (!kind.holds(source, system_junctions))
                continue;
            start_structure(writer, kind.item);
            write_int_element(writer, "ID", ++id);
            write_int_element(writer, "ClassID", -1);
            write_text_element(writer, "Name", source.name);
            write_text_element(writer, "ElementType", element_type_name(source.element_type));
            // Only a source that is not locatable carries the key. Nil leaves the reader with the
            // default of Network_source.
            if (source.locatable)
                write_nil(writer, "Properties");
            else
                write_property_set(writer, "Properties", { { "false", "boolean", "DefaultLocatable" } });
            // The record is found by the source's name, not by position, so the directions need
            // not be in the order of the sources.
            write_source_directions(writer, directions, source.name);
            // The position in kinds selects the closing elements that read_source checks for that
            // kind; turn sources, at position 3, add none.
            if (k == 0) {
                write_text_element(writer, "FromElevationFieldName", "");
                write_text_element(writer, "ToElevationFieldName", "");
                write_connectivity(writer);
            } else if (k == 1) {
                write_text_element(writer, "ElevationFieldName", "");
                write_connectivity(writer);
            } else if (k == 2) {
                write_text_element(writer, "ElevationFieldName", "");
            }
            writer.write_end_element(kind.item);
        }
        writer.write_end_element(kind.list);
    }
}

void Transportation_network_definition::write_attributes(Xml_item_writer& writer) const
{
    start_list(writer, "EvaluatedNetworkAttributes", "EvaluatedNetworkAttribute");
    std::int32_t id = 0;
    // Written in vector order, which the reader keeps, so attribute indices stay the same after a
    // round trip.
    for (const Evaluated_network_attribute& attribute : attributes) {
        start_structure(writer, "EvaluatedNetworkAttribute");
        write_int_element(writer, "ID", ++id);
        write_text_element(writer, "Name", attribute.name);
        write_text_element(writer, "Units", units_name(attribute.units));
        write_text_element(writer, "DataType", data_type_name(attribute.data_type));
        write_text_element(writer, "UsageType", usage_type_name(attribute.usage_type));
        write_nil(writer, "UserData");
        write_bool_element(writer, "UseByDefault", attribute.use_by_default);
        start_list(writer, "AttributeParameters", "NetworkAttributeParameter");
        for (const Network_attribute_parameter& parameter : attribute.parameters) {
            start_structure(writer, "NetworkAttributeParameter");
            write_text_element(writer, "Name", parameter.name);
            write_int_element(writer, "VarType", variant_code(parameter.value));
            // The parameter has a single value, so it fills both elements; the reader keeps the
            // second.
            write_attribute_value(writer, "Value", parameter.value);
            write_attribute_value(writer, "DefaultValue", parameter.value);
            write_text_element(writer, "ParameterUsageType", parameter_usage_type_name(parameter.usage_type));
            writer.write_end_element("NetworkAttributeParameter");
        }
        writer.write_end_element("AttributeParameters");
        write_bool_element(writer, "TimeAware", false);
        writer.write_end_element("EvaluatedNetworkAttribute");
    }
    writer.write_end_element("EvaluatedNetworkAttributes");
}

void Transportation_network_definition::write_assignments(Xml_item_writer& writer) const
{
    // An assignment without evaluator data writes an empty property array,
    // which no reader takes back: the stored network could never open again.
    for (const Network_assignment& assignment : assignments)
        if (assignment.evaluator_data.empty())
            raise<Common::Invalid_argument_exception>("Transportation_network_definition::write_assignments");
    // The check above covers all assignments first, so a refusal never leaves a half-written
    // assignment list behind.
    start_list(writer, "NetworkAssignments", "NetworkAssignment");
    for (const Network_assignment& assignment : assignments) {
        // An empty source name marks a default assignment, the same rule read_network_assignments_
        // goes by.
        const bool is_default = assignment.source_name.empty();
        start_structure(writer, "NetworkAssignment");
        write_bool_element(writer, "IsDefault", is_default);
        write_int_element(writer, "ID", -1);
        write_text_element(writer, "NetworkAttributeName", assignment.attribute_name);
        // Exactly one of the two elements is written, in the place where read_assignment expects
        // it after reading IsDefault.
        if (is_default)
            write_text_element(writer, "NetworkElementType", element_type_name(assignment.element_type));
        else
            write_text_element(writer, "NetworkSourceName", assignment.source_name);
        write_text_element(writer, "NetworkEvaluatorCLSID", assignment.evaluator_clsid);
        // A direction has meaning only for an assignment to an edge source. The type is taken from
        // the assignment itself and not looked up in the sources, so whoever builds one in memory
        // must set it.
        const bool directed = !is_default && assignment.element_type == edge_element;
        write_text_element(writer, "NetworkEdgeDirection",
            directed ? edge_direction_name(assignment.edge_direction) : std::string_view("vexaNEDNone"));
        write_property_set(writer, "NetworkEvaluatorData", assignment.evaluator_data);
        writer.write_end_element("NetworkAssignment");
    }
    writer.write_end_element("NetworkAssignments");
}

void Transportation_network_definition::write_traffic_data(Xml_item_writer& writer) const
{
    const Traffic_data& traffic = traffic_data;
    start_structure(writer, "TrafficData");
    write_text_element(writer, "ProfilesTableName", traffic.profiles_table_name);
    write_int_element(writer, "TimeSliceDurationInMinutes", traffic.time_slice_duration);
    // Turns the minutes back into the text form: 450 becomes "1899-12-30T07::30::00", which the
    // reader takes as 450 again.
    write_text_element(writer, "FirstTimeSliceStartTime", first_slice_start_text(traffic.first_time_slice_start));
    write_text_element(writer, "FirstTimeSliceFieldName", traffic.first_time_slice_field_name);
    write_text_element(writer, "LastTimeSliceFieldName", traffic.last_time_slice_field_name);
    write_text_element(writer, "JoinTableName", "");
    write_text_element(writer, "JoinTableBaseTravelTimeFieldName", traffic.base_travel_time_field_name);
    write_text_element(writer, "JoinTableBaseTravelTimeUnits", "Unknown");
    // Written as an empty array, since the definition keeps no profile field names; the reader
    // only checks that the element is there.
    typed_start(writer, "JoinTableProfileIDFieldNames", "typens:ArrayOfString");
    writer.write_end_element("JoinTableProfileIDFieldNames");
    // Once one element follows the profile field names, the reader demands all six, so they are
    // written even though the definition holds none of their values.
    write_text_element(writer, "TrafficLengthAttributeName", "");
    write_text_element(writer, "JoinTableBaseSpeedFieldName", "");
    write_text_element(writer, "JoinTableBaseSpeedUnits", "Unknown");
    write_text_element(writer, "DynamicTrafficTableName", "");
    write_text_element(writer, "DynamicTrafficTMCFieldName", "");
    write_text_element(writer, "TrafficFeedLocation", "");
    writer.write_end_element("TrafficData");
}

} // namespace Vexa_runtimecore::Geodatabase
