// Label placement properties JSON: the records and their readers, the entry
// that turns any failure into null, and the text placement built from the
// record by feature type.

#include "cim_rasterizer/json/Plaxen_label_placement_properties.h"
#include "cim_rasterizer/json/build_label_text_placement.h"
#include "cim_rasterizer/json/read_label_placement_json.h"
#include "cim_rasterizer/model/Property.h"
#include "cim_rasterizer/model/Text_placement.h"
#include "common/errors/Exception.h"
#include "common/json/JSON_parser.h"
#include "property_text.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <functional>
#include <string>

namespace label_placement_json_test {

namespace Cim = Vexa_runtimecore::Cim_rasterizer;
namespace CIM = Vexa_runtimecore::Terrix_rest::CIM;
using Vexa_runtimecore::Common::JSON_parser;

// Calls the record reader directly and not through the entry that turns failures into null, so
// errors reach the caller as exceptions. The reader must stop on the closing brace of its own
// object, because an enclosing reader goes on from there. EXPECT is used since ASSERT cannot stand
// in a function that returns a value.
CIM::Plaxen_label_placement_properties read(const std::string& text)
{
    JSON_parser parser(text);
    auto record = CIM::Plaxen_label_placement_properties::read_json(parser);
    EXPECT_EQ(parser.current_token(), Vexa_runtimecore::Common::JSON_token::end_object);
    return record;
}

// Gives the code of the library exception that the call throws, or 0 if it returns normally. Other
// exception types are not caught here and make the test fail through the framework.
int error_code_of(const std::function<void()>& reading)
{
    try {
        reading();
    } catch (const Vexa_runtimecore::Common::Exception& error) {
        return error.code();
    }
    return 0;
}

// The record is thrown away; what counts is whether reading throws, and with which code.
int error_code_reading(const std::string& text)
{
    return error_code_of([&] { read(text); });
}

// With no members in the text, these are the values that each record starts with. A document that
// omits a key gets them, so changing one changes how such a document is labelled.
TEST(Label_placement_json, an_empty_object_gives_the_defaults)
{
    const auto r = read("{}");
    EXPECT_EQ(r.align_label_to_line_direction, false);
    EXPECT_EQ(r.allow_asymmetric_overrun, false);
    EXPECT_EQ(r.allow_straddle_stacking, false);
    // Switches do not all start as false. This one, for example, starts as true and reaches an
    // area placement as avoid_holes, id 4.
    EXPECT_EQ(r.avoid_polygon_holes, true);
    EXPECT_EQ(r.background_label, false);
    EXPECT_EQ(r.boundary_labeling_allow_holes, false);
    EXPECT_EQ(r.boundary_labeling_allow_single_sided, false);
    EXPECT_EQ(r.boundary_labeling_single_sided_on_line, false);
    EXPECT_EQ(r.can_abbreviate_label, false);
    EXPECT_EQ(r.can_flip_stacked_street_label, false);
    EXPECT_EQ(r.can_key_number_label, false);
    EXPECT_EQ(r.can_overrun_feature, true);
    EXPECT_EQ(r.can_place_label_on_top_of_feature, false);
    EXPECT_EQ(r.can_place_label_outside_polygon, true);
    EXPECT_EQ(r.can_reduce_font_size, false);
    EXPECT_EQ(r.can_reduce_leading, false);
    EXPECT_EQ(r.can_remove_overlapping_label, true);
    EXPECT_EQ(r.can_shift_point_label, false);
    EXPECT_EQ(r.can_stack_label, true);
    EXPECT_EQ(r.can_truncate_label, false);
    EXPECT_EQ(r.connection_type, CIM::Plaxen_connection_type::unambiguous);
    EXPECT_EQ(r.constrain_offset, CIM::Plaxen_offset_constraint::no_constraint);
    EXPECT_EQ(r.contour_alignment_type, CIM::Plaxen_contour_alignment_type::page);
    EXPECT_EQ(r.contour_ladder_type, CIM::Plaxen_contour_ladder_type::straight);
    EXPECT_EQ(r.contour_maximum_angle, 90);
    EXPECT_EQ(r.dictionary_name, "");
    EXPECT_EQ(r.enable_connection, true);
    EXPECT_EQ(r.enable_point_placement_priorities, false);
    EXPECT_EQ(r.enable_polygon_fixed_position, false);
    EXPECT_EQ(r.enable_secondary_offset, false);
    // A document without a feature type is handled as a line, which is why some rows of the last
    // test name no type and still expect placement type 201.
    EXPECT_EQ(r.feature_type, CIM::Plaxen_feature_type::line);
    EXPECT_EQ(r.feature_weight, 100);
    EXPECT_EQ(r.font_height_reduction_limit, 4.0);
    EXPECT_EQ(r.font_height_reduction_step, 0.5);
    EXPECT_EQ(r.font_width_reduction_limit, 90.0);
    EXPECT_EQ(r.font_width_reduction_step, 5.0);
    EXPECT_EQ(r.graticule_alignment, false);
    EXPECT_EQ(r.graticule_alignment_type, CIM::Plaxen_graticule_alignment_type::straight);
    EXPECT_EQ(r.is_label_buffer_hard_constraint, false);
    EXPECT_EQ(r.is_minimum_size_based_on_area, false);
    EXPECT_EQ(r.is_offset_from_feature_geometry, false);
    EXPECT_EQ(r.key_number_group_name, "");
    EXPECT_EQ(r.label_buffer, 15);
    EXPECT_EQ(r.label_largest_polygon, true);
    EXPECT_EQ(r.label_priority, -1);
    EXPECT_EQ(r.line_feature_type, CIM::Plaxen_line_feature_type::general);
    // This is the value for a missing key. An unknown literal gives a different one,
    // centered_horizontal_on_line, as the next test shows.
    EXPECT_EQ(r.line_placement_method, CIM::Plaxen_line_placement_method::offset_curved_from_line);
    EXPECT_EQ(r.maximum_character_spacing, 0.0);
    EXPECT_EQ(r.maximum_label_overrun, 36.0);
    EXPECT_EQ(r.maximum_label_overrun_unit, CIM::Plaxen_unit::point);
    EXPECT_EQ(r.maximum_word_spacing, 0.0);
    EXPECT_EQ(r.minimum_end_of_street_clearance, 0.0);
    EXPECT_EQ(r.minimum_feature_size_unit, CIM::Plaxen_unit::map);
    EXPECT_EQ(r.minimum_repetition_interval, 0.0);
    EXPECT_EQ(r.minimum_size_for_labeling, 0.0);
    // Seen in the placements below as "3=1", one label per part.
    EXPECT_EQ(r.multi_part_option, CIM::Plaxen_multi_part_option::one_label_per_part);
    EXPECT_EQ(r.never_remove_label, false);
    EXPECT_EQ(r.point_placement_method, CIM::Plaxen_point_placement_method::around_point);
    EXPECT_EQ(r.polygon_anchor_point_type, CIM::Plaxen_polygon_anchor_point_type::geometric_center);
    EXPECT_EQ(r.polygon_boundary_weight, 200);
    EXPECT_EQ(r.polygon_feature_type, CIM::Plaxen_polygon_feature_type::general);
    EXPECT_EQ(r.polygon_placement_method, CIM::Plaxen_polygon_placement_method::curved_in_polygon);
    EXPECT_EQ(r.prefer_horizontal_placement, false);
    EXPECT_EQ(r.prefer_label_near_junction, false);
    EXPECT_EQ(r.prefer_label_near_junction_clearance, 0.0);
    EXPECT_EQ(r.prefer_label_near_map_border, false);
    EXPECT_EQ(r.prefer_label_near_map_border_clearance, 0.0);
    EXPECT_EQ(r.preferred_end_of_street_clearance, 0.0);
    // With the unit point this needs no conversion and appears as "2=1" in the line and polygon
    // rows of the last test.
    EXPECT_EQ(r.primary_offset, 1.0);
    EXPECT_EQ(r.primary_offset_unit, CIM::Plaxen_unit::point);
    EXPECT_EQ(r.remove_extra_line_breaks, false);
    EXPECT_EQ(r.remove_extra_white_space, true);
    EXPECT_EQ(r.repeat_label, false);
    EXPECT_EQ(r.repetition_interval_unit, CIM::Plaxen_unit::map);
    EXPECT_EQ(r.secondary_offset, 100.0);
    EXPECT_EQ(r.secondary_offset_maximum, 0.0);
    EXPECT_EQ(r.secondary_offset_minimum, 0.0);
    EXPECT_EQ(r.spread_characters, false);
    EXPECT_EQ(r.spread_words, false);
    EXPECT_EQ(r.thin_duplicate_labels, false);
    EXPECT_EQ(r.thinning_distance, 0.0);
    EXPECT_EQ(r.thinning_distance_unit, CIM::Plaxen_unit::map);
    EXPECT_EQ(r.truncation_marker_character, ".");
    EXPECT_EQ(r.truncation_minimum_length, 1);
    EXPECT_EQ(r.truncation_preferred_characters, "aeiou");
    EXPECT_EQ(r.use_exact_symbol_outline, false);
    EXPECT_TRUE(r.extra_properties.empty());
    const CIM::Plaxen_offset_along_line_properties& along = r.offset_along_line_properties;
    EXPECT_EQ(along.placement_method, CIM::Plaxen_offset_along_line_method::best_position_along_line);
    EXPECT_EQ(along.label_anchor_point, CIM::Plaxen_label_anchor_point::center_of_label);
    EXPECT_EQ(along.distance, 0.0);
    EXPECT_EQ(along.tolerance, 0.0);
    // A percentage is passed on unconverted, with the unit code 3 ("6=3" below), while a distance
    // in millimetres is turned into points.
    EXPECT_EQ(along.distance_unit, CIM::Plaxen_unit::percentage);
    EXPECT_TRUE(along.use_line_direction);
    // Both external zone records start with the same priorities. For a polygon the highest number
    // decides the zone, so these defaults choose below_left with its 8, which appears as "1=6" in
    // the last test.
    for (const CIM::Plaxen_external_zone_priorities* zones :
        { &r.point_external_zone_priorities, &r.polygon_external_zones }) {
        EXPECT_EQ(zones->above_left, 4);
        EXPECT_EQ(zones->above_center, 2);
        EXPECT_EQ(zones->above_right, 1);
        EXPECT_EQ(zones->center_right, 3);
        EXPECT_EQ(zones->below_right, 5);
        EXPECT_EQ(zones->below_center, 7);
        EXPECT_EQ(zones->below_left, 8);
        EXPECT_EQ(zones->center_left, 6);
    }
    const CIM::Plaxen_label_stacking_properties& stacking = r.label_stacking_properties;
    EXPECT_EQ(stacking.stack_alignment, 0);
    EXPECT_EQ(stacking.maximum_number_of_lines, 3);
    EXPECT_EQ(stacking.minimum_number_of_chars_per_line, 3);
    EXPECT_EQ(stacking.maximum_number_of_chars_per_line, 24);
    EXPECT_TRUE(stacking.separators.empty());
    // Internal zones have a ninth member, center, which the external ones lack. It is the one that
    // starts at 1.
    const CIM::Plaxen_internal_zone_priorities& inside = r.polygon_internal_zones;
    EXPECT_EQ(inside.above_left + inside.above_center + inside.above_right + inside.center_right + inside.below_right
            + inside.below_center + inside.below_left + inside.center_left,
        0);
    EXPECT_EQ(inside.center, 1);
    const CIM::Plaxen_rotation_properties& rotation = r.rotation_properties;
    EXPECT_FALSE(rotation.enable);
    // The starting value 1 stands for a missing key. A literal that is not known gives 0 instead,
    // as checked further below for "av3".
    EXPECT_EQ(rotation.rotation_type, 1);
    EXPECT_EQ(rotation.rotation_field, "");
    EXPECT_FALSE(rotation.perpendicular_to_angle);
    EXPECT_FALSE(rotation.align_label_to_angle);
    EXPECT_EQ(rotation.alignment_type, 0);
    EXPECT_EQ(rotation.additional_angle, 0);
    // The five strategies start with different numbers, 1 to 5, which gives them a definite order.
    const CIM::Plaxen_strategy_priorities& strategy = r.strategy_priorities;
    EXPECT_EQ(strategy.stacking, 1);
    EXPECT_EQ(strategy.overrun, 2);
    EXPECT_EQ(strategy.font_compression, 3);
    EXPECT_EQ(strategy.font_reduction, 4);
    EXPECT_EQ(strategy.abbreviation, 5);
}

// One text mixes the reading rules: null keeps the default, an unknown literal takes the fallback
// of its enumeration, and numbers may come as strings. A member "type" is passed over, whatever
// its value.
TEST(Label_placement_json, members_read_by_kind_and_enumerations_by_literal)
{
    const auto r = read(R"({"type":5,"featureType":null,"linePlacementMethod":"Sideways",)"
                        R"("contourAlignmentType":"Uphill","connectionType":"MinimizeLabels","canStackLabel":false,)"
                        R"("labelBuffer":"12","primaryOffset":"NaN","dictionaryName":"a\"b","primaryOffsetUnit":"MM",)"
                        R"("pointExternalZonePriorities":{"aboveRight":9},"polygonPlacementMethod":"curvedInPolygon",)"
                        R"("multiPartOption":"OneLabelPerSegment","truncationMarkerCharacter":null})");
    EXPECT_EQ(r.feature_type, CIM::Plaxen_feature_type::line);
    // "Sideways" is no known literal. The result is the enumeration's fallback and not the
    // record's default, offset_curved_from_line.
    EXPECT_EQ(r.line_placement_method, CIM::Plaxen_line_placement_method::centered_horizontal_on_line);
    EXPECT_EQ(r.contour_alignment_type, CIM::Plaxen_contour_alignment_type::uphill);
    EXPECT_EQ(r.connection_type, CIM::Plaxen_connection_type::minimize_labels);
    EXPECT_FALSE(r.can_stack_label);
    // The quoted "12" is read as an integer. Quoting does not loosen the check: the error test
    // below has "2.5" fail for the same member.
    EXPECT_EQ(r.label_buffer, 12);
    // A NaN is equal to nothing, itself included, so it needs isnan and not EXPECT_EQ.
    EXPECT_TRUE(std::isnan(r.primary_offset));
    EXPECT_EQ(r.dictionary_name, "a\"b");
    EXPECT_EQ(r.primary_offset_unit, CIM::Plaxen_unit::mm);
    EXPECT_EQ(r.point_external_zone_priorities.above_right, 9);
    // A nested object changes just the members it names: above_left keeps its 4. The polygon
    // zones, checked next, are a separate record and keep their 1.
    EXPECT_EQ(r.point_external_zone_priorities.above_left, 4);
    EXPECT_EQ(r.polygon_external_zones.above_right, 1);
    EXPECT_EQ(r.polygon_placement_method, CIM::Plaxen_polygon_placement_method::horizontal_in_polygon); // case matters
    EXPECT_EQ(r.multi_part_option, CIM::Plaxen_multi_part_option::one_label_per_segment);
    EXPECT_EQ(r.truncation_marker_character, ".");
    // Proves that "type" was dropped and not kept as an unknown key, and that the null members and
    // unknown literals were not stored there either.
    EXPECT_TRUE(r.extra_properties.empty());
}

// Covers the skipping of nested values: the "}" inside a string must not end the object, and the
// known key that follows all the unknown ones must still be read.
TEST(Label_placement_json, unknown_keys_keep_their_raw_text_and_reading_goes_on)
{
    const auto r = read(R"({"x": {"a": [1, {"b": null}], "c": "}"}, "s": "q\"uote", "n": -1.50, "t": true,)"
                        R"( "z": null, "s": "again", "canShiftPointLabel": true,)"
                        R"("offsetAlongLineProperties": {"distance": 4, "w": [ ]}})");
    // The values are raw JSON text, with inner spaces, quotes and the trailing zero of -1.50 kept.
    // The key "s" occurs twice and the later value wins. The key "w" is missing here because it
    // belongs to the nested record.
    const CIM::Plaxen_extra_properties expected = { { "n", "-1.50" }, { "s", "\"again\"" }, { "t", "true" },
        { "x", R"({"a": [1, {"b": null}], "c": "}"})" }, { "z", "null" } };
    EXPECT_EQ(r.extra_properties, expected);
    EXPECT_TRUE(r.can_shift_point_label);
    EXPECT_EQ(r.offset_along_line_properties.distance, 4);
    // Unknown keys stay with the object in which they stood; even the blank inside the empty array
    // is kept.
    EXPECT_EQ(r.offset_along_line_properties.extra_properties.at("w"), "[ ]");
}

// Four codes occur: 6001 for a value of the wrong kind or out of range, 6020 where an object was
// expected, 6021 where an array was expected, and 6019 for a text that ends too early. The value
// 4294967296 is 2 to the power 32, one more than 32 bits can hold.
TEST(Label_placement_json, values_of_the_wrong_kind_fail_with_the_parser_or_object_errors)
{
    const struct
    {
        const char* text;
        int code;
    } rows[] = {
        { R"({"canStackLabel":1})", 6001 },
        { R"({"labelBuffer":2.5})", 6001 },
        { R"({"labelBuffer":4294967296})", 6001 },
        { R"({"labelBuffer":"2.5"})", 6001 },
        { R"({"primaryOffset":"far"})", 6001 },
        { R"({"primaryOffset":true})", 6001 },
        { R"({"offsetAlongLineProperties":[]})", 6020 },
        { R"({"rotationProperties":7})", 6020 },
        { R"({"rotationProperties":{"additionalAngle":1.5}})", 6001 },
        { R"([])", 6020 },
        { R"({"labelStackingProperties":{"separators":{}}})", 6021 },
        { R"({"labelStackingProperties":{"separators":[3]}})", 6020 },
        { R"({"labelBuffer":)", 6019 },
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.text);
        // Each text is read twice: here past the entry to see the code, then through the entry,
        // which must give null and let no exception out.
        EXPECT_EQ(error_code_reading(row.text), row.code);
        // The entry turns each of them into no placement.
        EXPECT_FALSE(Cim::read_label_placement_json(row.text));
    }
    // A complete JSON value that is not an object gives no placement either.
    EXPECT_FALSE(Cim::read_label_placement_json("7"));
    EXPECT_FALSE(Cim::Text_placement::from_json_text(""));
    // An empty object is enough for a placement, since the defaults fill in everything; an empty
    // text is not.
    EXPECT_TRUE(Cim::Text_placement::from_json_text("{}"));
}

// Each record is read through its parent, so the parent must carry on correctly after the nested
// object ends.
TEST(Label_placement_json, stacking_rotation_zone_and_strategy_records)
{
    auto r = read(R"({"labelStackingProperties":{"stackAlignment":"ConstrainLeft"}})");
    // The members not named in the text keep their defaults, as the next three checks show.
    EXPECT_EQ(r.label_stacking_properties.stack_alignment, 2);
    EXPECT_EQ(r.label_stacking_properties.maximum_number_of_lines, 3);
    EXPECT_EQ(r.label_stacking_properties.minimum_number_of_chars_per_line, 3);
    EXPECT_EQ(r.label_stacking_properties.maximum_number_of_chars_per_line, 24);
    r = read(R"({"labelStackingProperties":{"stackAlignment":"Left","maximumNumberOfLines":"5"}})");
    EXPECT_EQ(r.label_stacking_properties.stack_alignment, 0);
    EXPECT_EQ(r.label_stacking_properties.maximum_number_of_lines, 5);

    // null and [] keep the list read before them; null elements are passed over.
    r = read(R"({"labelStackingProperties":{"separators":[null,{"separator":","}],"separators":null,)"
             R"("separators":[],"separators":[null]}})");
    // Stops the test if the list is empty, before the element is used. The size of 1 also shows
    // that the null element was not added.
    ASSERT_EQ(r.label_stacking_properties.separators.size(), 1u);
    const CIM::Plaxen_stacking_separator& separator = r.label_stacking_properties.separators[0];
    EXPECT_EQ(separator.separator, ",");
    EXPECT_FALSE(separator.visible);
    EXPECT_FALSE(separator.split_forced);
    // split_after is the one switch of a separator that starts as true; visible and split_forced
    // start as false.
    EXPECT_TRUE(separator.split_after);
    r = read(R"({"labelStackingProperties":{"separators":[{"separator":" ","splitAfter":false,"odd":1,)"
             R"("deep":{"k":[true]}},{"visible":true}]}})");
    ASSERT_EQ(r.label_stacking_properties.separators.size(), 2u);
    // Separators keep unknown keys as raw text too, each element in its own map.
    const CIM::Plaxen_extra_properties expected = { { "deep", R"({"k":[true]})" }, { "odd", "1" } };
    EXPECT_EQ(r.label_stacking_properties.separators[0].extra_properties, expected);
    EXPECT_FALSE(r.label_stacking_properties.separators[0].split_after);
    EXPECT_TRUE(r.label_stacking_properties.separators[1].visible);

    r = read(R"({"rotationProperties":{"rotationType":"AV3","alignmentType":"Perpendicular","enable":true,)"
             R"("rotationField":"ANGLE","additionalAngle":"90","mystery":[1]}})");
    // The literals become plain integers here, AV3 giving 3 and Perpendicular giving 2. The angle
    // was sent as the string "90".
    EXPECT_EQ(r.rotation_properties.rotation_type, 3);
    EXPECT_EQ(r.rotation_properties.alignment_type, 2);
    EXPECT_TRUE(r.rotation_properties.enable);
    EXPECT_EQ(r.rotation_properties.rotation_field, "ANGLE");
    EXPECT_EQ(r.rotation_properties.additional_angle, 90);
    EXPECT_EQ(r.rotation_properties.extra_properties.at("mystery"), "[1]");
    r = read(R"({"rotationProperties":{"rotationType":"av3"}})");
    // The wrong case makes the literal unknown, which gives 0, while a missing rotationType would
    // leave 1.
    EXPECT_EQ(r.rotation_properties.rotation_type, 0);

    r = read(R"({"polygonInternalZones":{},"strategyPriorities":{"overrun":9,"type":{"x":1}}})");
    // An empty object is read like a missing one and keeps the centre at 1.
    EXPECT_EQ(r.polygon_internal_zones.center, 1);
    EXPECT_EQ(r.polygon_internal_zones.above_left, 0);
    EXPECT_EQ(r.strategy_priorities.overrun, 9);
    EXPECT_EQ(r.strategy_priorities.stacking, 1);
    // "type" is passed over even when its value is an object, so all of that value has to be
    // skipped without a trace in the extra properties.
    EXPECT_TRUE(r.strategy_priorities.extra_properties.empty());
}

TEST(Label_placement_json, the_text_placement_follows_the_feature_type)
{
    // In the line rows, a centred method sets id 1 and no constraint (id 7), although the text
    // names one. In the polygon rows, the highest zone priority wins and the first of equals is
    // taken: 3 for both aboveLeft and belowRight gives "1=0". If no priority is above -1, id 1 is
    // not set. One label per segment has no area literal, so id 3 is missing there.
    const struct
    {
        const char* json;
        int type;
        const char* properties;
    } rows[] = {
        { R"({"featureType":"Point","primaryOffset":10,"primaryOffsetUnit":"MM","pointPlacementMethod":"EastOfPoint"})",
            200, "0=4 1=28.346456692913389" },
        { R"({"featureType":"Point","primaryOffset":10,"primaryOffsetUnit":"Map"})", 200, "0=0 1=10" },
        { R"({"featureType":"Point","primaryOffset":0.5,"primaryOffsetUnit":"Inch"})", 200, "0=0 1=36" },
        // OffsetCurvedFromLine: an offset placement, no "centered", the constraint set.
        { R"({"linePlacementMethod":"OffsetCurvedFromLine","constrainOffset":"BelowLine","repeatLabel":true,)"
          R"("minimumRepetitionInterval":7,"offsetAlongLineProperties":{"distance":2,"distanceUnit":"MM",)"
          R"("placementMethod":"AlongLineFromEnd","useLineDirection":false}})",
            201, "0=2 2=1 3=1 4=3 5=5.6692913385826778 6=2 8=false 7=2 9=true 10=7" },
        { R"({"linePlacementMethod":"CenteredStraightOnLine","constrainOffset":"BelowLine","multiPartOption":"OneLabelPerFeature"})",
            201, "0=1 1=true 2=1 3=0 4=0 5=0 6=3 8=true 9=false 10=0" },
        { R"({"linePlacementMethod":"OffsetHorizontalFromLine"})", 201,
            "0=0 2=1 3=1 4=0 5=0 6=3 8=true 7=0 9=false 10=0" },
        { R"({"featureType":"Polygon","polygonPlacementMethod":"CurvedAroundPolygon","multiPartOption":"OneLabelPerSegment",)"
          R"("avoidPolygonHoles":false})",
            202, "0=4 1=6 2=1 4=false 5=true" },
        { R"({"featureType":"Polygon","polygonPlacementMethod":"RepeatAlongBoundary","polygonExternalZones":{"aboveLeft":3,)"
          R"("aboveCenter":1,"aboveRight":1,"centerRight":1,"belowRight":3,"belowCenter":1,"belowLeft":1,"centerLeft":1}})",
            202, "1=0 2=1 3=1 4=true 5=true" },
        { R"({"featureType":"Polygon","polygonExternalZones":{"aboveLeft":-1,"aboveCenter":-1,"aboveRight":-1,)"
          R"("centerRight":-1,"belowRight":-1,"belowCenter":-1,"belowLeft":-1,"centerLeft":-1}})",
            202, "0=2 2=1 3=1 4=true 5=true" },
        // A negative above-left priority counts as -1, here the highest: no zone.
        { R"({"featureType":"Polygon","polygonExternalZones":{"aboveLeft":-9,"aboveCenter":-5,"aboveRight":-5,)"
          R"("centerRight":-5,"belowRight":-5,"belowCenter":-5,"belowLeft":-5,"centerLeft":-5}})",
            202, "0=2 2=1 3=1 4=true 5=true" },
        { R"({"featureType":"Polygon","polygonExternalZones":{"aboveLeft":0,"aboveCenter":0,"aboveRight":0,)"
          R"("centerRight":0,"belowRight":0,"belowCenter":0,"belowLeft":0,"centerLeft":2}})",
            202, "0=2 1=7 2=1 3=1 4=true 5=true" },
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.json);
        const auto placement = Cim::read_label_placement_json(row.json);
        // Ends the test on a null placement, because the next lines use it without a check; the
        // trace names the JSON text concerned.
        ASSERT_TRUE(placement);
        EXPECT_EQ(placement->type, row.type);
        // Compares the complete text, so a property that is set needlessly fails as well as one
        // that is missing or has a wrong value.
        EXPECT_EQ(properties_of(*placement), row.properties);
    }
}

} // namespace label_placement_json_test
