/*
 * Maps the names used in CIM symbol JSON to numeric codes and back, from constant tables. A class
 * table leads to class entries, each class entry to its property entries, and an enumeration
 * property to its list of literals. A reader can go from a type name to the class, from a member
 * name to the slot and value kind, and from a literal to its number; the look-ups by kind code,
 * slot and value go the other way. All of them are linear scans, so where a code or value occurs
 * twice, the order of the rows decides the answer.
 */
#include "common/vocabulary/cim_tables.h"

#include <iterator>

namespace Vexa_runtimecore::Common {

namespace {

using Kind = Cim_value_kind;

// Enumeration literals; each list ends with {nullptr, 0}. The order matters:
// look-ups take the first match both ways.
constexpr Cim_enum_literal arrow_type_literals[]
    = { { "OpenEnded", 0 }, { "Block", 1 }, { "Crossed", 2 }, { nullptr, 0 } };
// Values need not follow the row order, since look-ups compare the value field and do not index
// the list: 3 gives "HalfGap", the third row, and 2 gives "FullPattern", the fourth.
constexpr Cim_enum_literal dash_ending_literals[] = { { "NoConstraint", 0 }, { "HalfPattern", 1 }, { "HalfGap", 3 },
    { "FullPattern", 2 }, { "FullGap", 4 }, { "Custom", 5 }, { nullptr, 0 } };
// Codes 0 to 2 have the same names as in offset_curve_method_literals, but 3 is "TrueBuffer" here
// and "Square" there, so the two lists are not interchangeable.
constexpr Cim_enum_literal donut_method_literals[]
    = { { "Mitered", 0 }, { "Bevelled", 1 }, { "Rounded", 2 }, { "TrueBuffer", 3 }, { nullptr, 0 } };
constexpr Cim_enum_literal enclosing_method_literals[]
    = { { "ClosePath", 0 }, { "ConvexHull", 1 }, { "RectangularBox", 2 }, { nullptr, 0 } };
// Uses the numbers of offset_curve_method_literals for the matching styles, because both are kept
// in slot 1 of kind 20: "Rounded" is read as 2, and 2 is "Round" here. Value 3 has no row, so
// cim_literal_name() gives "Miter" for it.
constexpr Cim_enum_literal join_style_literals[] = { { "Miter", 0 }, { "Round", 2 }, { "Bevel", 1 }, { nullptr, 0 } };
constexpr Cim_enum_literal offset_curve_method_literals[]
    = { { "Mitered", 0 }, { "Bevelled", 1 }, { "Rounded", 2 }, { "Square", 3 }, { nullptr, 0 } };
constexpr Cim_enum_literal offset_option_literals[] = { { "Fast", 0 }, { "Accurate", 1 }, { nullptr, 0 } };
constexpr Cim_enum_literal wave_form_literals[]
    = { { "Sinus", 0 }, { "Square", 1 }, { "Triangle", 2 }, { "Random", 3 }, { nullptr, 0 } };
// The value-0 row is "WithMarkers", not the first row. An unknown name therefore reads as 0,
// "WithMarkers", and an unknown value is also named "WithMarkers"; "NoConstraint" has to be given
// explicitly, as 3.
constexpr Cim_enum_literal placement_ending_literals[] = { { "NoConstraint", 3 }, { "WithMarkers", 0 },
    { "WithFullGap", 1 }, { "WithHalfGap", 2 }, { "Custom", 4 }, { nullptr, 0 } };
// "None" is 3, not 0: a name that is not in the list reads as 0, which means "Both".
constexpr Cim_enum_literal extremity_literals[]
    = { { "Both", 0 }, { "JustBegin", 1 }, { "JustEnd", 2 }, { "None", 3 }, { nullptr, 0 } };
constexpr Cim_enum_literal end_markers_adjustment_literals[] = { { "Manual", 0 }, { "Automatic", 1 }, { nullptr, 0 } };
constexpr Cim_enum_literal relative_to_literals[]
    = { { "LineMiddle", 0 }, { "LineBeginning", 1 }, { "LineEnd", 2 }, { nullptr, 0 } };
// Each name has the value 0, so the names are recognised but not told apart, and
// cim_literal_name() gives "Fixed" for whatever value it gets. The property that uses this list
// has slot -1.
constexpr Cim_enum_literal grid_type_literals[]
    = { { "Fixed", 0 }, { "RandomNormal", 0 }, { "RandomUniform", 0 }, { "RandomFixedQuantity", 0 }, { nullptr, 0 } };
// Two names share each value, and the first of a pair is the one written back: "LabelPoint" reads
// as 1, and 1 is named "FitInBounds". Swapping the rows of a pair would change the output.
constexpr Cim_enum_literal polygon_center_method_literals[]
    = { { "PolygonCenter", 0 }, { "BoundingBoxCenter", 0 }, { "FitInBounds", 1 }, { "LabelPoint", 1 }, { nullptr, 0 } };
constexpr Cim_enum_literal clipping_literals[] = { { "ClipAtBoundary", 0 }, { "DoNotTouchBoundary", 1 },
    { "DoNotClip", 2 }, { "RemoveIfCenterOutsideBoundary", 3 }, { nullptr, 0 } };
// Not interchangeable with vertical_anchor_literals: "Center" is 1 in both, but 2 is "Right" here
// and "Baseline" there, and 3 is "Justify" here and "Bottom" there.
constexpr Cim_enum_literal horizontal_anchor_literals[]
    = { { "Left", 0 }, { "Center", 1 }, { "Right", 2 }, { "Justify", 3 }, { nullptr, 0 } };
constexpr Cim_enum_literal vertical_anchor_literals[]
    = { { "Top", 0 }, { "Center", 1 }, { "Baseline", 2 }, { "Bottom", 3 }, { nullptr, 0 } };
// From 2 to 9 the directions run clockwise from north in steps of 45 degrees, so east is 4 and
// west is 8; 0 and 1 are not directions.
constexpr Cim_enum_literal point_method_literals[]
    = { { "around", 0 }, { "centered", 1 }, { "north", 2 }, { "northeast", 3 }, { "east", 4 }, { "southeast", 5 },
          { "south", 6 }, { "southwest", 7 }, { "west", 8 }, { "northwest", 9 }, { nullptr, 0 } };
// Agrees with area_method_literals for 0 to 2 but not for 3, which is "perpendicular" here and
// "horizontal_around" there. A value has to be named with the list of its own class.
constexpr Cim_enum_literal line_method_literals[]
    = { { "horizontal", 0 }, { "straight", 1 }, { "curved", 2 }, { "perpendicular", 3 }, { nullptr, 0 } };
constexpr Cim_enum_literal line_multipart_literals[]
    = { { "one_per_feature", 0 }, { "one_per_part", 1 }, { "one_per_segment", 2 }, { nullptr, 0 } };
constexpr Cim_enum_literal offset_along_method_literals[] = { { "best", 0 }, { "before_start", 1 }, { "from_start", 2 },
    { "from_end", 3 }, { "after_end", 4 }, { nullptr, 0 } };
constexpr Cim_enum_literal offset_along_unit_literals[]
    = { { "mm", 0 }, { "in", 1 }, { "pt", 2 }, { "%", 3 }, { nullptr, 0 } };
constexpr Cim_enum_literal constraint_offset_literals[] = { { "no_constraint", 0 }, { "above_line", 1 },
    { "below_line", 2 }, { "left_of_line", 3 }, { "right_of_line", 4 }, { nullptr, 0 } };
constexpr Cim_enum_literal area_method_literals[] = { { "horizontal", 0 }, { "straight", 1 }, { "curved", 2 },
    { "horizontal_around", 3 }, { "curved_around", 4 }, { nullptr, 0 } };
// The outer zones run clockwise from the upper left, 0 to 7, with "center" last as 8. An unknown
// name reads as 0, "above_left".
constexpr Cim_enum_literal external_zone_literals[]
    = { { "above_left", 0 }, { "above_center", 1 }, { "above_right", 2 }, { "center_right", 3 }, { "below_right", 4 },
          { "below_center", 5 }, { "below_left", 6 }, { "center_left", 7 }, { "center", 8 }, { nullptr, 0 } };
// The first two codes match line_multipart_literals; 2, "one_per_segment", exists for lines only,
// and looking it up here gives "one_per_feature".
constexpr Cim_enum_literal area_multipart_literals[]
    = { { "one_per_feature", 0 }, { "one_per_part", 1 }, { nullptr, 0 } };

// Property tables, one per class; slot -1: recognised, not kept.
constexpr Cim_property_info geometric_effect_add_control_points_properties[] = {
    { 0, "angleTolerance", Kind::angle, nullptr },
};
constexpr Cim_property_info geometric_effect_arrow_properties[] = {
    { 0, "geometricEffectArrowType", Kind::enumeration, arrow_type_literals },
    { 1, "width", Kind::length, nullptr },
};
constexpr Cim_property_info geometric_effect_buffer_properties[] = {
    { 0, "size", Kind::length, nullptr },
};
constexpr Cim_property_info geometric_effect_cut_curve_properties[] = {
    { 0, "beginCut", Kind::length, nullptr },
    { 1, "endCut", Kind::length, nullptr },
    { 2, "invert", Kind::boolean, nullptr },
};
// The rows are not in slot order; the slot field, not the row number, says where a value is kept.
// "controlPointEnding" shares the literals of "lineDashEnding" but has slot -1, so its name is
// found and its value has no place in the property set.
constexpr Cim_property_info geometric_effect_dashes_properties[] = {
    { 3, "customEndingOffset", Kind::length, nullptr },
    { 0, "dashTemplate", Kind::number_list, nullptr },
    { 1, "lineDashEnding", Kind::enumeration, dash_ending_literals },
    { 2, "offsetAlongLine", Kind::length, nullptr },
    { -1, "controlPointEnding", Kind::enumeration, dash_ending_literals },
};
// "method" has slot 2 although it is the second row, and "simplifyGeometries" has slot 1.
// Reordering rows leaves the slots alone, while renumbering a slot changes where the value is
// kept.
constexpr Cim_property_info geometric_effect_donut_properties[] = {
    { 0, "width", Kind::length, nullptr },
    { 2, "method", Kind::enumeration, donut_method_literals },
    { 1, "simplifyGeometries", Kind::boolean, nullptr },
};
constexpr Cim_property_info geometric_effect_enclosing_polygon_properties[] = {
    { 0, "method", Kind::enumeration, enclosing_method_literals },
};
constexpr Cim_property_info geometric_effect_jog_properties[] = {
    { 0, "length", Kind::length, nullptr },
    { 2, "position", Kind::position, nullptr },
    { 1, "angle", Kind::angle, nullptr },
};
constexpr Cim_property_info geometric_effect_move_properties[] = {
    { 0, "xOffset", Kind::length, nullptr },
    { 1, "yOffset", Kind::length, nullptr },
};
// Also describes what was read as an offset curve, since a look-up of kind 20 gives this class.
// Both tables therefore have to keep the distance in slot 0 and the join style in slot 1.
constexpr Cim_property_info geometric_effect_offset_properties[] = {
    { 1, "joinStyle", Kind::enumeration, join_style_literals },
    { 0, "offset", Kind::length, nullptr },
};
// Slots 3 and 4 have no entry in geometric_effect_offset_properties. When the kind code 20 has led
// to that table, a look-up of either slot gives nullptr, so "option" and "count" have no name
// there.
constexpr Cim_property_info geometric_effect_offset_curve_properties[] = {
    { 4, "count", Kind::integer, nullptr },
    { 1, "method", Kind::enumeration, offset_curve_method_literals },
    { 0, "offset", Kind::length, nullptr },
    { 3, "option", Kind::enumeration, offset_option_literals },
};
constexpr Cim_property_info geometric_effect_reverse_properties[] = {
    { 0, "reverse", Kind::boolean, nullptr },
};
constexpr Cim_property_info geometric_effect_rotate_properties[] = {
    { 0, "angle", Kind::angle, nullptr },
};
constexpr Cim_property_info geometric_effect_tapered_polygon_properties[] = {
    { 0, "fromWidth", Kind::length, nullptr },
    { 1, "toWidth", Kind::length, nullptr },
    { 2, "length", Kind::length, nullptr },
};
// Slot order differs from row order: period 0, amplitude 1, waveform 2, seed 3.
constexpr Cim_property_info geometric_effect_wave_properties[] = {
    { 1, "amplitude", Kind::length, nullptr },
    { 0, "period", Kind::length, nullptr },
    { 3, "seed", Kind::integer, nullptr },
    { 2, "waveform", Kind::enumeration, wave_form_literals },
};
// "controlPointPlacement" and "endings" use the same literal list but separate slots, 2 and 1, so
// one can differ from the other.
constexpr Cim_property_info marker_placement_along_line_same_size_properties[] = {
    { 3, "angleToLine", Kind::boolean, nullptr },
    { 6, "offset", Kind::length, nullptr },
    { 2, "controlPointPlacement", Kind::enumeration, placement_ending_literals },
    { 5, "customEndingOffset", Kind::length, nullptr },
    { 1, "endings", Kind::enumeration, placement_ending_literals },
    { 4, "offsetAlongLine", Kind::length, nullptr },
    { 0, "placementTemplate", Kind::number_list, nullptr },
};
// "offset" has slot -1 here, while the same member has slot 6 in the along-line and decorations
// tables. Slots belong to one class and cannot be carried over to another.
constexpr Cim_property_info marker_placement_at_extremities_properties[] = {
    { 1, "offsetAlongLine", Kind::length, nullptr },
    { 0, "extremityPlacement", Kind::enumeration, extremity_literals },
    { 2, "angleToLine", Kind::boolean, nullptr },
    { -1, "offset", Kind::length, nullptr },
};
// Slots 0 and 8 have no row, so a look-up by either gives nullptr, as it does for an unknown slot.
// Code that walks the slots from 0 upwards must not stop at the first nullptr: slot 0 would end it
// at once, and slot 8 would hide "positionAsRatio" at 9.
constexpr Cim_property_info marker_placement_decorations_properties[] = {
    { 1, "beginPosition", Kind::length, nullptr },
    { 2, "endPosition", Kind::length, nullptr },
    { 3, "flipAll", Kind::boolean, nullptr },
    { 4, "flipFirst", Kind::boolean, nullptr },
    { 5, "angleToLine", Kind::boolean, nullptr },
    { 6, "offset", Kind::length, nullptr },
    { -1, "endMarkersAdjustment", Kind::enumeration, end_markers_adjustment_literals },
    { 7, "positionArray", Kind::number_list, nullptr },
    { -1, "decorateSubPartsOfMultiPartGeom", Kind::boolean, nullptr },
    { 9, "positionAsRatio", Kind::boolean, nullptr },
};
constexpr Cim_property_info marker_placement_on_line_properties[] = {
    { 0, "startPointOffset", Kind::length, nullptr },
    { 1, "relativeTo", Kind::enumeration, relative_to_literals },
    { 2, "angleToLine", Kind::boolean, nullptr },
    { -1, "offset", Kind::length, nullptr },
};
// "placeOnControlPoints" has slot 1 and "placeOnEndPoints" slot 0, the reverse of their row order.
constexpr Cim_property_info marker_placement_on_vertices_properties[] = {
    { 1, "placeOnControlPoints", Kind::boolean, nullptr },
    { 0, "placeOnEndPoints", Kind::boolean, nullptr },
    { 2, "placeOnRegularVertices", Kind::boolean, nullptr },
    { 3, "angleToLine", Kind::boolean, nullptr },
    { -1, "offset", Kind::length, nullptr },
};
// The grid type, the seed and both standard deviations have slot -1, so the members of a random
// grid are recognised but not kept. The kept slots run on without a gap, from 0 for "stepX" to 6
// for "clipping".
constexpr Cim_property_info marker_placement_inside_polygon_properties[] = {
    { 0, "stepX", Kind::length, nullptr },
    { 1, "stepY", Kind::length, nullptr },
    { 2, "gridAngle", Kind::angle, nullptr },
    { -1, "gridType", Kind::enumeration, grid_type_literals },
    { 3, "shiftOddRows", Kind::boolean, nullptr },
    { 4, "offsetX", Kind::length, nullptr },
    { 5, "offsetY", Kind::length, nullptr },
    { -1, "seed", Kind::integer, nullptr },
    { -1, "stdDeviationX", Kind::length, nullptr },
    { -1, "stdDeviationY", Kind::length, nullptr },
    { 6, "clipping", Kind::enumeration, clipping_literals },
};
// Shares clipping_literals with the inside-polygon table but keeps the value in slot 3 instead of
// 6. "method" comes first and has slot 2, after the two offsets.
constexpr Cim_property_info marker_placement_polygon_center_properties[] = {
    { 2, "method", Kind::enumeration, polygon_center_method_literals },
    { 0, "offsetX", Kind::length, nullptr },
    { 1, "offsetY", Kind::length, nullptr },
    { 3, "clipping", Kind::enumeration, clipping_literals },
};
constexpr Cim_property_info text_placement_point_properties[] = {
    { 0, "method", Kind::enumeration, point_method_literals },
    { 1, "offset", Kind::length, nullptr },
};
// The distance along the line and its unit are separate members, in slots 5 and 6: the number in
// "offset_along" means little without "offset_along_unit", where an unknown unit name reads as 0,
// "mm".
constexpr Cim_property_info text_placement_line_properties[] = {
    { 0, "method", Kind::enumeration, line_method_literals },
    { 1, "centered", Kind::boolean, nullptr },
    { 2, "offset", Kind::length, nullptr },
    { 3, "multipart_option", Kind::enumeration, line_multipart_literals },
    { 4, "offset_along_method", Kind::enumeration, offset_along_method_literals },
    { 5, "offset_along", Kind::position, nullptr },
    { 6, "offset_along_unit", Kind::enumeration, offset_along_unit_literals },
    { 7, "constraint_offset", Kind::enumeration, constraint_offset_literals },
    { 8, "use_line_direction", Kind::boolean, nullptr },
    { 9, "repeat_label", Kind::boolean, nullptr },
    { 10, "min_repeat_interval", Kind::position, nullptr },
};
// "multipart_option" has slot 3 as in the line table but a shorter literal list, and slot 4 is
// "avoid_holes" here where the line table has "offset_along_method". The kind code has to be known
// before a slot can be read.
constexpr Cim_property_info text_placement_area_properties[] = {
    { 0, "method", Kind::enumeration, area_method_literals },
    { 1, "external_zone", Kind::enumeration, external_zone_literals },
    { 2, "offset", Kind::length, nullptr },
    { 3, "multipart_option", Kind::enumeration, area_multipart_literals },
    { 4, "avoid_holes", Kind::boolean, nullptr },
    { 5, "can_place_outside", Kind::boolean, nullptr },
};
// The source and destination anchors share the literal lists, so equal numbers mean equal anchors
// on the same axis. An unknown anchor name reads as 0, which is "Left" for X and "Top" for Y.
constexpr Cim_property_info alignment_anchor_properties[] = {
    { 0, "srcLayer", Kind::text, nullptr },
    { 1, "srcAnchorX", Kind::enumeration, horizontal_anchor_literals },
    { 2, "srcAnchorY", Kind::enumeration, vertical_anchor_literals },
    { 3, "dstAnchorX", Kind::enumeration, horizontal_anchor_literals },
    { 4, "dstAnchorY", Kind::enumeration, vertical_anchor_literals },
};

// Takes the array by reference so that its length is deduced at compile time: the dashes table
// gives 5. A pointer does not match the parameter, so a table that has decayed to one fails to
// compile instead of giving a wrong count.
template <std::size_t n>
constexpr std::int32_t count_of(const Cim_property_info (&)[n])
{
    return static_cast<std::int32_t>(n);
}

// "CIMGeometricEffectOffsetCurve" shares code 20 with the offset effect: it is
// read into one (its "method" in the join-style slot) and written back as
// "CIMGeometricEffectOffset", the first entry with that code.
constexpr Cim_class_info geometric_effect_classes[] = {
    { 10, "CIMGeometricEffectAddControlPoints", geometric_effect_add_control_points_properties,
        count_of(geometric_effect_add_control_points_properties) },
    { 11, "CIMGeometricEffectArrow", geometric_effect_arrow_properties, count_of(geometric_effect_arrow_properties) },
    { 12, "CIMGeometricEffectBuffer", geometric_effect_buffer_properties,
        count_of(geometric_effect_buffer_properties) },
    { 13, "CIMGeometricEffectCutCurve", geometric_effect_cut_curve_properties,
        count_of(geometric_effect_cut_curve_properties) },
    { 14, "CIMGeometricEffectDashes", geometric_effect_dashes_properties,
        count_of(geometric_effect_dashes_properties) },
    { 15, "CIMGeometricEffectDonut", geometric_effect_donut_properties, count_of(geometric_effect_donut_properties) },
    { 16, "CIMGeometricEffectEnclosingPolygon", geometric_effect_enclosing_polygon_properties,
        count_of(geometric_effect_enclosing_polygon_properties) },
    { 18, "CIMGeometricEffectJog", geometric_effect_jog_properties, count_of(geometric_effect_jog_properties) },
    { 19, "CIMGeometricEffectMove", geometric_effect_move_properties, count_of(geometric_effect_move_properties) },
    { 20, "CIMGeometricEffectOffset", geometric_effect_offset_properties,
        count_of(geometric_effect_offset_properties) },
    { 20, "CIMGeometricEffectOffsetCurve", geometric_effect_offset_curve_properties,
        count_of(geometric_effect_offset_curve_properties) },
    { 24, "CIMGeometricEffectReverse", geometric_effect_reverse_properties,
        count_of(geometric_effect_reverse_properties) },
    { 25, "CIMGeometricEffectRotate", geometric_effect_rotate_properties,
        count_of(geometric_effect_rotate_properties) },
    { 30, "CIMGeometricEffectTaperedPolygon", geometric_effect_tapered_polygon_properties,
        count_of(geometric_effect_tapered_polygon_properties) },
    { 31, "CIMGeometricEffectWave", geometric_effect_wave_properties, count_of(geometric_effect_wave_properties) },
};
// In this order: codes 100, 101, 102, 104, 106, 103, 107.
constexpr Cim_class_info marker_placement_classes[] = {
    { 100, "CIMPointSymbolPlacementAlongLineSameSize", marker_placement_along_line_same_size_properties,
        count_of(marker_placement_along_line_same_size_properties) },
    { 101, "CIMPointSymbolPlacementAtExtremities", marker_placement_at_extremities_properties,
        count_of(marker_placement_at_extremities_properties) },
    { 102, "CIMPointSymbolPlacementDecorations", marker_placement_decorations_properties,
        count_of(marker_placement_decorations_properties) },
    { 104, "CIMPointSymbolPlacementOnLine", marker_placement_on_line_properties,
        count_of(marker_placement_on_line_properties) },
    { 106, "CIMPointSymbolPlacementOnVertices", marker_placement_on_vertices_properties,
        count_of(marker_placement_on_vertices_properties) },
    { 103, "CIMFillPlacementInsidePolygon", marker_placement_inside_polygon_properties,
        count_of(marker_placement_inside_polygon_properties) },
    { 107, "CIMFillPlacementPolygonCenter", marker_placement_polygon_center_properties,
        count_of(marker_placement_polygon_center_properties) },
};
// These type names are plain lower-case words without the "CIM" prefix. Names are compared
// exactly, so "Point" does not find "point".
constexpr Cim_class_info text_placement_classes[] = {
    { 200, "point", text_placement_point_properties, count_of(text_placement_point_properties) },
    { 201, "line", text_placement_line_properties, count_of(text_placement_line_properties) },
    { 202, "area", text_placement_area_properties, count_of(text_placement_area_properties) },
};
constexpr Cim_class_info alignment_classes[] = {
    { 300, "Anchor", alignment_anchor_properties, count_of(alignment_anchor_properties) },
};
} // namespace

// Returns a small view, not a copy of the rows. It points at constant static data, so the view and
// the entries found through it stay valid for the whole run.
Cim_class_table cim_geometric_effect_classes()
{
    return { geometric_effect_classes, static_cast<std::int32_t>(std::size(geometric_effect_classes)) };
}

Cim_class_table cim_marker_placement_classes()
{
    return { marker_placement_classes, static_cast<std::int32_t>(std::size(marker_placement_classes)) };
}

Cim_class_table cim_text_placement_classes()
{
    return { text_placement_classes, static_cast<std::int32_t>(std::size(text_placement_classes)) };
}

Cim_class_table cim_alignment_classes()
{
    return { alignment_classes, static_cast<std::int32_t>(std::size(alignment_classes)) };
}

// Compares the whole name, so "CIMGeometricEffectOffset" does not match the longer
// "CIMGeometricEffectOffsetCurve". Searches just the table it is given: a marker placement name is
// not found among the effects.
const Cim_class_info* find_cim_class(Cim_class_table table, std::string_view type_name)
{
    for (std::int32_t i = 0; i < table.count; ++i) {
        if (type_name == table.first[i].class_name)
            return &table.first[i];
    }
    return nullptr;
}

// Takes the first row with the code, which matters for kind 20: it gives
// "CIMGeometricEffectOffset" because that row comes before the offset-curve row. Gaps in the
// codes, such as 17, give nullptr.
const Cim_class_info* find_cim_class(Cim_class_table table, std::int32_t kind_code)
{
    for (std::int32_t i = 0; i < table.count; ++i) {
        if (table.first[i].kind_code == kind_code)
            return &table.first[i];
    }
    return nullptr;
}

// Finds entries of slot -1 too. The result therefore tells an unknown member (nullptr) from one
// that is known but not kept, and a caller has to check the slot before using it as an index.
const Cim_property_info* find_cim_property(const Cim_class_info& cls, std::string_view name)
{
    for (std::int32_t i = 0; i < cls.property_count; ++i) {
        if (name == cls.properties[i].name)
            return &cls.properties[i];
    }
    return nullptr;
}

const Cim_property_info* find_cim_property(const Cim_class_info& cls, std::int32_t slot)
{
    // Slot -1 marks a missing place and is shared by several rows. Without this test, looking up
    // -1 in the inside-polygon table would return "gridType", merely the first of them.
    if (slot < 0)
        return nullptr;
    for (std::int32_t i = 0; i < cls.property_count; ++i) {
        if (cls.properties[i].slot == slot)
            return &cls.properties[i];
    }
    return nullptr;
}

// A result of 0 is ambiguous: it is the value of a real literal in these lists and also the answer
// for an unknown name. In join_style_literals "Bevel" gives 1, while "Miter" and "bevel" both give
// 0.
std::int32_t cim_literal_value(const Cim_enum_literal* list, std::string_view name)
{
    // The end of the list is found by its null name, not by a count; without that row the loop
    // would run past the array. A null list, as non-enumeration properties have, ends the loop at
    // once.
    for (const Cim_enum_literal* literal = list; literal != nullptr && literal->name != nullptr; ++literal) {
        if (name == literal->name)
            return literal->value;
    }
    return 0;
}

// Falls back to the name that cim_literal_value() would turn into 0, so an unlisted value is
// written as the list's default: 9 in placement_ending_literals gives "WithMarkers", and 2 there
// gives "WithHalfGap".
const char* cim_literal_name(const Cim_enum_literal* list, std::int32_t value)
{
    const char* first_zero = nullptr;
    for (const Cim_enum_literal* literal = list; literal != nullptr && literal->name != nullptr; ++literal) {
        if (literal->value == value)
            return literal->name;
        // Remembers just the first zero row while the search for an exact match goes on. With
        // value 5 in polygon_center_method_literals, "PolygonCenter" is kept and
        // "BoundingBoxCenter" is passed over.
        if (literal->value == 0 && first_zero == nullptr)
            first_zero = literal->name;
    }
    return first_zero;
}

} // namespace Vexa_runtimecore::Common
