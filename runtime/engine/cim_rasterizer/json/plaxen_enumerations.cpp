/*
 * Translates the literal texts of label placement JSON into enumeration values. Each reader passes
 * the parser and its own table to read_plaxen_literal, which compares the current token's text
 * with the names one by one, and casts the number it gets back to the enumeration. Only that cast
 * ties a table to its enumeration, so the numbers here and the enumerators in the header must be
 * changed together. The tables are constant and the readers keep no state of their own, so they
 * may be called in any order.
 */
#include "cim_rasterizer/json/plaxen_enumerations.h"

#include "cim_rasterizer/json/plaxen_json_reading.h"

namespace Vexa_runtimecore::Terrix_rest::CIM {

namespace {

// The search has no length to go by and stops at the null name, so the closing entry must stay
// last: a literal added after it would not be found.
constexpr Plaxen_literal connection_type_literals[] = { { "MinimizeLabels", 0 }, { "Unambiguous", 1 }, { nullptr, 0 } };
// "BelowLine" gives 2, below_line. A text in another case, such as "belowline", runs on to the
// closing entry and gives 0, just as "NoConstraint" does.
constexpr Plaxen_literal offset_constraint_literals[] = { { "NoConstraint", 0 }, { "AboveLine", 1 }, { "BelowLine", 2 },
    { "LeftOfLine", 3 }, { "RightOfLine", 4 }, { nullptr, 0 } };
constexpr Plaxen_literal contour_alignment_type_literals[] = { { "Uphill", 0 }, { "Page", 1 }, { nullptr, 0 } };
// "Straight" is 1 here but 0 in the graticule table, so the two tables cannot stand in for each
// other.
constexpr Plaxen_literal contour_ladder_type_literals[]
    = { { "None", 0 }, { "Straight", 1 }, { "Curved", 2 }, { nullptr, 0 } };
constexpr Plaxen_literal feature_type_literals[] = { { "Point", 0 }, { "Line", 1 }, { "Polygon", 2 }, { nullptr, 0 } };
constexpr Plaxen_literal graticule_alignment_type_literals[]
    = { { "Straight", 0 }, { "StraightNoFlip", 1 }, { "Curved", 2 }, { "CurvedNoFlip", 3 }, { nullptr, 0 } };
constexpr Plaxen_literal line_feature_type_literals[] = { { "General", 0 }, { "Street", 1 },
    { "StreetAddressRange", 2 }, { "Contour", 3 }, { "River", 4 }, { nullptr, 0 } };
// The centered methods take 0 to 3 and the offset ones 4 to 7 in the same order, so an offset
// method is its centered counterpart plus 4: "CenteredCurvedOnLine" is 2, "OffsetCurvedFromLine"
// is 6.
constexpr Plaxen_literal line_placement_method_literals[]
    = { { "CenteredHorizontalOnLine", 0 }, { "CenteredStraightOnLine", 1 }, { "CenteredCurvedOnLine", 2 },
          { "CenteredPerpendicularOnLine", 3 }, { "OffsetHorizontalFromLine", 4 }, { "OffsetStraightFromLine", 5 },
          { "OffsetCurvedFromLine", 6 }, { "OffsetPerpendicularFromLine", 7 }, { nullptr, 0 } };
constexpr Plaxen_literal multi_part_option_literals[]
    = { { "OneLabelPerFeature", 0 }, { "OneLabelPerPart", 1 }, { "OneLabelPerSegment", 2 }, { nullptr, 0 } };
// From 2 on, the values go clockwise from north in steps of 45 degrees: "EastOfPoint" is 4, two
// steps on, and "NorthWestOfPoint" is 9, seven steps on.
constexpr Plaxen_literal point_placement_method_literals[] = { { "AroundPoint", 0 }, { "CenteredOnPoint", 1 },
    { "NorthOfPoint", 2 }, { "NorthEastOfPoint", 3 }, { "EastOfPoint", 4 }, { "SouthEastOfPoint", 5 },
    { "SouthOfPoint", 6 }, { "SouthWestOfPoint", 7 }, { "WestOfPoint", 8 }, { "NorthWestOfPoint", 9 }, { nullptr, 0 } };
constexpr Plaxen_literal polygon_anchor_point_type_literals[] = { { "GeometricCenter", 0 }, { "ErodedCenter", 1 },
    { "Perimeter", 2 }, { "UnclippedGeometricCenter", 3 }, { nullptr, 0 } };
constexpr Plaxen_literal polygon_feature_type_literals[]
    = { { "General", 0 }, { "LandParcel", 1 }, { "River", 2 }, { "Boundary", 3 }, { nullptr, 0 } };
constexpr Plaxen_literal polygon_placement_method_literals[] = { { "HorizontalInPolygon", 0 },
    { "StraightInPolygon", 1 }, { "CurvedInPolygon", 2 }, { "HorizontalAroundPolygon", 3 },
    { "RepeatAlongBoundary", 4 }, { "CurvedAroundPolygon", 5 }, { nullptr, 0 } };
// "MM" matches in capitals only; "mm" falls through to 0 and reads as map units.
constexpr Plaxen_literal unit_literals[]
    = { { "Map", 0 }, { "MM", 1 }, { "Inch", 2 }, { "Point", 3 }, { "Percentage", 4 }, { nullptr, 0 } };
constexpr Plaxen_literal offset_along_line_method_literals[]
    = { { "BestPositionAlongLine", 0 }, { "BeforeStartOfLine", 1 }, { "AlongLineFromStart", 2 },
          { "AlongLineFromEnd", 3 }, { "AfterEndOfLine", 4 }, { nullptr, 0 } };
constexpr Plaxen_literal label_anchor_point_literals[]
    = { { "CenterOfLabel", 0 }, { "NearestSideOfLabel", 1 }, { "FurthestSideOfLabel", 2 }, { nullptr, 0 } };

} // namespace

// The cast checks nothing; it yields a named enumerator because each value in the table, and the 0
// of the fallback, is one of the enumeration's.
Plaxen_connection_type read_plaxen_connection_type(const Common::JSON_parser& parser)
{
    return static_cast<Plaxen_connection_type>(read_plaxen_literal(parser, connection_type_literals));
}

Plaxen_offset_constraint read_plaxen_offset_constraint(const Common::JSON_parser& parser)
{
    return static_cast<Plaxen_offset_constraint>(read_plaxen_literal(parser, offset_constraint_literals));
}

Plaxen_contour_alignment_type read_plaxen_contour_alignment_type(const Common::JSON_parser& parser)
{
    return static_cast<Plaxen_contour_alignment_type>(read_plaxen_literal(parser, contour_alignment_type_literals));
}

Plaxen_contour_ladder_type read_plaxen_contour_ladder_type(const Common::JSON_parser& parser)
{
    return static_cast<Plaxen_contour_ladder_type>(read_plaxen_literal(parser, contour_ladder_type_literals));
}

Plaxen_feature_type read_plaxen_feature_type(const Common::JSON_parser& parser)
{
    return static_cast<Plaxen_feature_type>(read_plaxen_literal(parser, feature_type_literals));
}

Plaxen_graticule_alignment_type read_plaxen_graticule_alignment_type(const Common::JSON_parser& parser)
{
    return static_cast<Plaxen_graticule_alignment_type>(read_plaxen_literal(parser, graticule_alignment_type_literals));
}

Plaxen_line_feature_type read_plaxen_line_feature_type(const Common::JSON_parser& parser)
{
    return static_cast<Plaxen_line_feature_type>(read_plaxen_literal(parser, line_feature_type_literals));
}

Plaxen_line_placement_method read_plaxen_line_placement_method(const Common::JSON_parser& parser)
{
    return static_cast<Plaxen_line_placement_method>(read_plaxen_literal(parser, line_placement_method_literals));
}

Plaxen_multi_part_option read_plaxen_multi_part_option(const Common::JSON_parser& parser)
{
    return static_cast<Plaxen_multi_part_option>(read_plaxen_literal(parser, multi_part_option_literals));
}

Plaxen_point_placement_method read_plaxen_point_placement_method(const Common::JSON_parser& parser)
{
    return static_cast<Plaxen_point_placement_method>(read_plaxen_literal(parser, point_placement_method_literals));
}

Plaxen_polygon_anchor_point_type read_plaxen_polygon_anchor_point_type(const Common::JSON_parser& parser)
{
    return static_cast<Plaxen_polygon_anchor_point_type>(
        read_plaxen_literal(parser, polygon_anchor_point_type_literals));
}

Plaxen_polygon_feature_type read_plaxen_polygon_feature_type(const Common::JSON_parser& parser)
{
    return static_cast<Plaxen_polygon_feature_type>(read_plaxen_literal(parser, polygon_feature_type_literals));
}

Plaxen_polygon_placement_method read_plaxen_polygon_placement_method(const Common::JSON_parser& parser)
{
    return static_cast<Plaxen_polygon_placement_method>(read_plaxen_literal(parser, polygon_placement_method_literals));
}

// A JSON null also ends at 0, here map, because its text equals no literal. The read_plaxen_value
// overloads leave the field alone for null instead.
Plaxen_unit read_plaxen_unit(const Common::JSON_parser& parser)
{
    return static_cast<Plaxen_unit>(read_plaxen_literal(parser, unit_literals));
}

Plaxen_offset_along_line_method read_plaxen_offset_along_line_method(const Common::JSON_parser& parser)
{
    return static_cast<Plaxen_offset_along_line_method>(read_plaxen_literal(parser, offset_along_line_method_literals));
}

// A number token is compared by its text, so a bare 2 in the JSON gives 0, not
// furthest_side_of_label.
Plaxen_label_anchor_point read_plaxen_label_anchor_point(const Common::JSON_parser& parser)
{
    return static_cast<Plaxen_label_anchor_point>(read_plaxen_literal(parser, label_anchor_point_literals));
}

} // namespace Vexa_runtimecore::Terrix_rest::CIM
