#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace Vexa_runtimecore::Geodatabase {

// The settings that route directions read from a network definition.

struct Directions_attribute_mapping
{
    std::string key_name;
    std::string attribute_name;
};

// One way of composing a street name from a source's fields.
struct Street_name_fields
{
    std::string prefix_direction_field_name;
    std::string prefix_type_field_name;
    std::string street_name_field_name;
    std::string suffix_direction_field_name;
    std::string suffix_type_field_name;
    std::int32_t priority = -1;
    std::string highway_direction_field_name;
    std::string language_field_name;
    std::string full_name_field_name;
};

struct Directions_field_mapping
{
    std::string key_name;
    std::string undirected_field_name;
    std::string along_field_name;
    std::string against_field_name;
};

struct Directions_landmark_source
{
    std::string feature_class_name;
    std::string label_field_name;
    std::string level_field_name;
    // Meters.
    double search_tolerance = -1.0;
    bool use_spatial_search = false;
};

// The directions fields of one source; a source without directions has a
// record that carries only its name.
struct Source_directions
{
    std::string source_name;
    std::string admin_area_field_name;
    std::vector<Street_name_fields> street_name_fields;
    std::vector<Directions_field_mapping> field_mappings;
    std::vector<Directions_landmark_source> landmark_event_sources;
    std::vector<Directions_landmark_source> landmark_maneuver_sources;
};

// A definition has directions exactly when the length attribute name is set.
struct Network_directions
{
    // A length unit 0 to 6, numbered like Attribute_units.
    std::int32_t default_output_length_units = 0;
    std::string length_attribute_name;
    std::string time_attribute_name;
    std::string road_class_attribute_name;
    std::string signpost_feature_class_name;
    std::string signpost_streets_table_name;
    std::vector<Directions_attribute_mapping> attribute_mappings;
    // One per source, in the order the sources were read.
    std::vector<Source_directions> source_directions;
};

} // namespace Vexa_runtimecore::Geodatabase
