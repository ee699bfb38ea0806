#include "cim_rasterizer/json/Plaxen_label_placement_properties.h"

#include <utility>

namespace Vexa_runtimecore::Terrix_rest::CIM {

Plaxen_label_placement_properties Plaxen_label_placement_properties::read_json(Common::JSON_parser& parser)
{
    return read_plaxen_object<Plaxen_label_placement_properties>(
        parser, [](auto& record, const std::string& key, auto& json) { return record.read_property(key, json); });
}

bool Plaxen_label_placement_properties::read_property(const std::string& key, Common::JSON_parser& parser)
{
    // Scalar members by key; the nested records and enumerations follow.
    static constexpr std::pair<const char*, bool Plaxen_label_placement_properties::*> bool_members[] = {
        { "alignLabelToLineDirection", &Plaxen_label_placement_properties::align_label_to_line_direction },
        { "allowAsymmetricOverrun", &Plaxen_label_placement_properties::allow_asymmetric_overrun },
        { "allowStraddleStacking", &Plaxen_label_placement_properties::allow_straddle_stacking },
        { "avoidPolygonHoles", &Plaxen_label_placement_properties::avoid_polygon_holes },
        { "backgroundLabel", &Plaxen_label_placement_properties::background_label },
        { "boundaryLabelingAllowHoles", &Plaxen_label_placement_properties::boundary_labeling_allow_holes },
        { "boundaryLabelingAllowSingleSided",
            &Plaxen_label_placement_properties::boundary_labeling_allow_single_sided },
        { "boundaryLabelingSingleSidedOnLine",
            &Plaxen_label_placement_properties::boundary_labeling_single_sided_on_line },
        { "canAbbreviateLabel", &Plaxen_label_placement_properties::can_abbreviate_label },
        { "canFlipStackedStreetLabel", &Plaxen_label_placement_properties::can_flip_stacked_street_label },
        { "canKeyNumberLabel", &Plaxen_label_placement_properties::can_key_number_label },
        { "canOverrunFeature", &Plaxen_label_placement_properties::can_overrun_feature },
        { "canPlaceLabelOnTopOfFeature", &Plaxen_label_placement_properties::can_place_label_on_top_of_feature },
        { "canPlaceLabelOutsidePolygon", &Plaxen_label_placement_properties::can_place_label_outside_polygon },
        { "canReduceFontSize", &Plaxen_label_placement_properties::can_reduce_font_size },
        { "canReduceLeading", &Plaxen_label_placement_properties::can_reduce_leading },
        { "canRemoveOverlappingLabel", &Plaxen_label_placement_properties::can_remove_overlapping_label },
        { "canShiftPointLabel", &Plaxen_label_placement_properties::can_shift_point_label },
        { "canStackLabel", &Plaxen_label_placement_properties::can_stack_label },
        { "canTruncateLabel", &Plaxen_label_placement_properties::can_truncate_label },
        { "enableConnection", &Plaxen_label_placement_properties::enable_connection },
        { "enablePointPlacementPriorities", &Plaxen_label_placement_properties::enable_point_placement_priorities },
        { "enablePolygonFixedPosition", &Plaxen_label_placement_properties::enable_polygon_fixed_position },
        { "enableSecondaryOffset", &Plaxen_label_placement_properties::enable_secondary_offset },
        { "graticuleAlignment", &Plaxen_label_placement_properties::graticule_alignment },
        { "isLabelBufferHardConstraint", &Plaxen_label_placement_properties::is_label_buffer_hard_constraint },
        { "isMinimumSizeBasedOnArea", &Plaxen_label_placement_properties::is_minimum_size_based_on_area },
        { "isOffsetFromFeatureGeometry", &Plaxen_label_placement_properties::is_offset_from_feature_geometry },
        { "labelLargestPolygon", &Plaxen_label_placement_properties::label_largest_polygon },
        { "neverRemoveLabel", &Plaxen_label_placement_properties::never_remove_label },
        { "preferHorizontalPlacement", &Plaxen_label_placement_properties::prefer_horizontal_placement },
        { "preferLabelNearJunction", &Plaxen_label_placement_properties::prefer_label_near_junction },
        { "preferLabelNearMapBorder", &Plaxen_label_placement_properties::prefer_label_near_map_border },
        { "removeExtraLineBreaks", &Plaxen_label_placement_properties::remove_extra_line_breaks },
        { "removeExtraWhiteSpace", &Plaxen_label_placement_properties::remove_extra_white_space },
        { "repeatLabel", &Plaxen_label_placement_properties::repeat_label },
        { "spreadCharacters", &Plaxen_label_placement_properties::spread_characters },
        { "spreadWords", &Plaxen_label_placement_properties::spread_words },
        { "thinDuplicateLabels", &Plaxen_label_placement_properties::thin_duplicate_labels },
        { "useExactSymbolOutline", &Plaxen_label_placement_properties::use_exact_symbol_outline },
    };
    static constexpr std::pair<const char*, std::int32_t Plaxen_label_placement_properties::*> int32_members[] = {
        { "contourMaximumAngle", &Plaxen_label_placement_properties::contour_maximum_angle },
        { "featureWeight", &Plaxen_label_placement_properties::feature_weight },
        { "labelBuffer", &Plaxen_label_placement_properties::label_buffer },
        { "labelPriority", &Plaxen_label_placement_properties::label_priority },
        { "polygonBoundaryWeight", &Plaxen_label_placement_properties::polygon_boundary_weight },
        { "truncationMinimumLength", &Plaxen_label_placement_properties::truncation_minimum_length },
    };
    static constexpr std::pair<const char*, double Plaxen_label_placement_properties::*> real_members[] = {
        { "fontHeightReductionLimit", &Plaxen_label_placement_properties::font_height_reduction_limit },
        { "fontHeightReductionStep", &Plaxen_label_placement_properties::font_height_reduction_step },
        { "fontWidthReductionLimit", &Plaxen_label_placement_properties::font_width_reduction_limit },
        { "fontWidthReductionStep", &Plaxen_label_placement_properties::font_width_reduction_step },
        { "maximumCharacterSpacing", &Plaxen_label_placement_properties::maximum_character_spacing },
        { "maximumLabelOverrun", &Plaxen_label_placement_properties::maximum_label_overrun },
        { "maximumWordSpacing", &Plaxen_label_placement_properties::maximum_word_spacing },
        { "minimumEndOfStreetClearance", &Plaxen_label_placement_properties::minimum_end_of_street_clearance },
        { "minimumRepetitionInterval", &Plaxen_label_placement_properties::minimum_repetition_interval },
        { "minimumSizeForLabeling", &Plaxen_label_placement_properties::minimum_size_for_labeling },
        { "preferLabelNearJunctionClearance",
            &Plaxen_label_placement_properties::prefer_label_near_junction_clearance },
        { "preferLabelNearMapBorderClearance",
            &Plaxen_label_placement_properties::prefer_label_near_map_border_clearance },
        { "preferredEndOfStreetClearance", &Plaxen_label_placement_properties::preferred_end_of_street_clearance },
        { "primaryOffset", &Plaxen_label_placement_properties::primary_offset },
        { "secondaryOffset", &Plaxen_label_placement_properties::secondary_offset },
        { "secondaryOffsetMaximum", &Plaxen_label_placement_properties::secondary_offset_maximum },
        { "secondaryOffsetMinimum", &Plaxen_label_placement_properties::secondary_offset_minimum },
        { "thinningDistance", &Plaxen_label_placement_properties::thinning_distance },
    };
    static constexpr std::pair<const char*, std::string Plaxen_label_placement_properties::*> text_members[] = {
        { "dictionaryName", &Plaxen_label_placement_properties::dictionary_name },
        { "keyNumberGroupName", &Plaxen_label_placement_properties::key_number_group_name },
        { "truncationMarkerCharacter", &Plaxen_label_placement_properties::truncation_marker_character },
        { "truncationPreferredCharacters", &Plaxen_label_placement_properties::truncation_preferred_characters },
    };
    if (skip_plaxen_type(key, parser) || read_listed_member(parser, key, *this, bool_members)
        || read_listed_member(parser, key, *this, int32_members) || read_listed_member(parser, key, *this, real_members)
        || read_listed_member(parser, key, *this, text_members))
        return true;
    const bool null = parser.current_token() == Common::JSON_token::value_null;
    if (key == "connectionType") {
        if (!null)
            connection_type = read_plaxen_connection_type(parser);
        return true;
    }
    if (key == "constrainOffset") {
        if (!null)
            constrain_offset = read_plaxen_offset_constraint(parser);
        return true;
    }
    if (key == "contourAlignmentType") {
        if (!null)
            contour_alignment_type = read_plaxen_contour_alignment_type(parser);
        return true;
    }
    if (key == "contourLadderType") {
        if (!null)
            contour_ladder_type = read_plaxen_contour_ladder_type(parser);
        return true;
    }
    if (key == "featureType") {
        if (!null)
            feature_type = read_plaxen_feature_type(parser);
        return true;
    }
    if (key == "graticuleAlignmentType") {
        if (!null)
            graticule_alignment_type = read_plaxen_graticule_alignment_type(parser);
        return true;
    }
    if (key == "labelStackingProperties") {
        read_plaxen_record(parser, label_stacking_properties);
        return true;
    }
    if (key == "lineFeatureType") {
        if (!null)
            line_feature_type = read_plaxen_line_feature_type(parser);
        return true;
    }
    if (key == "linePlacementMethod") {
        if (!null)
            line_placement_method = read_plaxen_line_placement_method(parser);
        return true;
    }
    if (key == "maximumLabelOverrunUnit") {
        if (!null)
            maximum_label_overrun_unit = read_plaxen_unit(parser);
        return true;
    }
    if (key == "minimumFeatureSizeUnit") {
        if (!null)
            minimum_feature_size_unit = read_plaxen_unit(parser);
        return true;
    }
    if (key == "multiPartOption") {
        if (!null)
            multi_part_option = read_plaxen_multi_part_option(parser);
        return true;
    }
    if (key == "offsetAlongLineProperties") {
        read_plaxen_record(parser, offset_along_line_properties);
        return true;
    }
    if (key == "pointExternalZonePriorities") {
        read_plaxen_record(parser, point_external_zone_priorities);
        return true;
    }
    if (key == "pointPlacementMethod") {
        if (!null)
            point_placement_method = read_plaxen_point_placement_method(parser);
        return true;
    }
    if (key == "polygonAnchorPointType") {
        if (!null)
            polygon_anchor_point_type = read_plaxen_polygon_anchor_point_type(parser);
        return true;
    }
    if (key == "polygonExternalZones") {
        read_plaxen_record(parser, polygon_external_zones);
        return true;
    }
    if (key == "polygonFeatureType") {
        if (!null)
            polygon_feature_type = read_plaxen_polygon_feature_type(parser);
        return true;
    }
    if (key == "polygonInternalZones") {
        read_plaxen_record(parser, polygon_internal_zones);
        return true;
    }
    if (key == "polygonPlacementMethod") {
        if (!null)
            polygon_placement_method = read_plaxen_polygon_placement_method(parser);
        return true;
    }
    if (key == "primaryOffsetUnit") {
        if (!null)
            primary_offset_unit = read_plaxen_unit(parser);
        return true;
    }
    if (key == "repetitionIntervalUnit") {
        if (!null)
            repetition_interval_unit = read_plaxen_unit(parser);
        return true;
    }
    if (key == "rotationProperties") {
        read_plaxen_record(parser, rotation_properties);
        return true;
    }
    if (key == "strategyPriorities") {
        read_plaxen_record(parser, strategy_priorities);
        return true;
    }
    if (key == "thinningDistanceUnit") {
        if (!null)
            thinning_distance_unit = read_plaxen_unit(parser);
        return true;
    }
    return false;
}

} // namespace Vexa_runtimecore::Terrix_rest::CIM
