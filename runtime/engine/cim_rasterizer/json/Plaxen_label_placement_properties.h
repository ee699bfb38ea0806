#pragma once

#include "cim_rasterizer/json/Plaxen_external_zone_priorities.h"
#include "cim_rasterizer/json/Plaxen_internal_zone_priorities.h"
#include "cim_rasterizer/json/Plaxen_label_stacking_properties.h"
#include "cim_rasterizer/json/Plaxen_offset_along_line_properties.h"
#include "cim_rasterizer/json/Plaxen_rotation_properties.h"
#include "cim_rasterizer/json/Plaxen_strategy_priorities.h"
#include "cim_rasterizer/json/plaxen_enumerations.h"
#include "cim_rasterizer/json/plaxen_json_reading.h"

#include <cstdint>
#include <string>

namespace Vexa_runtimecore::Terrix_rest::CIM {

// The label placement settings a symbol dictionary keeps beside a symbol, as
// its label placement JSON gives them; fields in the alphabetical order of
// their keys, each at its default until read. Nothing writes them back.
struct Plaxen_label_placement_properties
{
    // The record of the object at the parser (or at its first token); the
    // parser ends on the closing brace. Not an object: 6020; a value of the
    // wrong kind: the parser's 6001.
    static Plaxen_label_placement_properties read_json(Common::JSON_parser& parser);
    // The value at the current token into the field of the key; false for a
    // key this record does not have ("type" it accepts and ignores). A
    // nested object is read through to its closing brace.
    bool read_property(const std::string& key, Common::JSON_parser& parser);

    bool align_label_to_line_direction = false;
    bool allow_asymmetric_overrun = false;
    bool allow_straddle_stacking = false;
    bool avoid_polygon_holes = true;
    bool background_label = false;
    bool boundary_labeling_allow_holes = false;
    bool boundary_labeling_allow_single_sided = false;
    bool boundary_labeling_single_sided_on_line = false;
    bool can_abbreviate_label = false;
    bool can_flip_stacked_street_label = false;
    bool can_key_number_label = false;
    bool can_overrun_feature = true;
    bool can_place_label_on_top_of_feature = false;
    bool can_place_label_outside_polygon = true;
    bool can_reduce_font_size = false;
    bool can_reduce_leading = false;
    bool can_remove_overlapping_label = true;
    bool can_shift_point_label = false;
    bool can_stack_label = true;
    bool can_truncate_label = false;
    Plaxen_connection_type connection_type = Plaxen_connection_type::unambiguous;
    Plaxen_offset_constraint constrain_offset = Plaxen_offset_constraint::no_constraint;
    Plaxen_contour_alignment_type contour_alignment_type = Plaxen_contour_alignment_type::page;
    Plaxen_contour_ladder_type contour_ladder_type = Plaxen_contour_ladder_type::straight;
    std::int32_t contour_maximum_angle = 90;
    std::string dictionary_name;
    bool enable_connection = true;
    bool enable_point_placement_priorities = false;
    bool enable_polygon_fixed_position = false;
    bool enable_secondary_offset = false;
    Plaxen_feature_type feature_type = Plaxen_feature_type::line;
    std::int32_t feature_weight = 100;
    double font_height_reduction_limit = 4.0;
    double font_height_reduction_step = 0.5;
    double font_width_reduction_limit = 90.0;
    double font_width_reduction_step = 5.0;
    bool graticule_alignment = false;
    Plaxen_graticule_alignment_type graticule_alignment_type = Plaxen_graticule_alignment_type::straight;
    bool is_label_buffer_hard_constraint = false;
    bool is_minimum_size_based_on_area = false;
    bool is_offset_from_feature_geometry = false;
    std::string key_number_group_name;
    std::int32_t label_buffer = 15;
    bool label_largest_polygon = true;
    std::int32_t label_priority = -1;
    Plaxen_label_stacking_properties label_stacking_properties;
    Plaxen_line_feature_type line_feature_type = Plaxen_line_feature_type::general;
    Plaxen_line_placement_method line_placement_method = Plaxen_line_placement_method::offset_curved_from_line;
    double maximum_character_spacing = 0.0;
    double maximum_label_overrun = 36.0;
    Plaxen_unit maximum_label_overrun_unit = Plaxen_unit::point;
    double maximum_word_spacing = 0.0;
    double minimum_end_of_street_clearance = 0.0;
    Plaxen_unit minimum_feature_size_unit = Plaxen_unit::map;
    double minimum_repetition_interval = 0.0;
    double minimum_size_for_labeling = 0.0;
    Plaxen_multi_part_option multi_part_option = Plaxen_multi_part_option::one_label_per_part;
    bool never_remove_label = false;
    Plaxen_offset_along_line_properties offset_along_line_properties;
    Plaxen_external_zone_priorities point_external_zone_priorities;
    Plaxen_point_placement_method point_placement_method = Plaxen_point_placement_method::around_point;
    Plaxen_polygon_anchor_point_type polygon_anchor_point_type = Plaxen_polygon_anchor_point_type::geometric_center;
    std::int32_t polygon_boundary_weight = 200;
    Plaxen_external_zone_priorities polygon_external_zones;
    Plaxen_polygon_feature_type polygon_feature_type = Plaxen_polygon_feature_type::general;
    Plaxen_internal_zone_priorities polygon_internal_zones;
    Plaxen_polygon_placement_method polygon_placement_method = Plaxen_polygon_placement_method::curved_in_polygon;
    bool prefer_horizontal_placement = false;
    bool prefer_label_near_junction = false;
    double prefer_label_near_junction_clearance = 0.0;
    bool prefer_label_near_map_border = false;
    double prefer_label_near_map_border_clearance = 0.0;
    double preferred_end_of_street_clearance = 0.0;
    double primary_offset = 1.0;
    Plaxen_unit primary_offset_unit = Plaxen_unit::point;
    bool remove_extra_line_breaks = false;
    bool remove_extra_white_space = true;
    bool repeat_label = false;
    Plaxen_unit repetition_interval_unit = Plaxen_unit::map;
    Plaxen_rotation_properties rotation_properties;
    double secondary_offset = 100.0;
    double secondary_offset_maximum = 0.0;
    double secondary_offset_minimum = 0.0;
    bool spread_characters = false;
    bool spread_words = false;
    Plaxen_strategy_priorities strategy_priorities;
    bool thin_duplicate_labels = false;
    double thinning_distance = 0.0;
    Plaxen_unit thinning_distance_unit = Plaxen_unit::map;
    std::string truncation_marker_character = ".";
    std::int32_t truncation_minimum_length = 1;
    std::string truncation_preferred_characters = "aeiou";
    bool use_exact_symbol_outline = false;
    Plaxen_extra_properties extra_properties;
};

} // namespace Vexa_runtimecore::Terrix_rest::CIM
