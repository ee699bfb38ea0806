/*
 * Declares the label placement enumerations and, for each, the reader that takes its value from a
 * JSON parser standing on the member's value. Every enumeration has a member 0, which doubles as
 * the result for text that matches no literal, so a caller cannot tell the two apart. The readers
 * only look at the current token; moving the parser on is left to the caller.
 */
#pragma once

#include <cstdint>

namespace Vexa_runtimecore::Common {
// Named only by reference below, so the declaration is enough and the parser's header need not be
// included here.
class JSON_parser;
} // namespace Vexa_runtimecore::Common

// The enumerations of the label placement properties. Each reader takes the
// current token's text and answers the value of the literal equal to it
// (exact case), 0 for any other text.
namespace Vexa_runtimecore::Terrix_rest::CIM {

// The fixed 32-bit type is that of Plaxen_literal's value, so the casts in the readers lose
// nothing.
enum class Plaxen_connection_type : std::int32_t {
    minimize_labels = 0,
    unambiguous = 1,
};
Plaxen_connection_type read_plaxen_connection_type(const Common::JSON_parser& parser);

enum class Plaxen_offset_constraint : std::int32_t {
    no_constraint = 0,
    above_line = 1,
    below_line = 2,
    left_of_line = 3,
    right_of_line = 4,
};
Plaxen_offset_constraint read_plaxen_offset_constraint(const Common::JSON_parser& parser);

enum class Plaxen_contour_alignment_type : std::int32_t {
    uphill = 0,
    page = 1,
};
Plaxen_contour_alignment_type read_plaxen_contour_alignment_type(const Common::JSON_parser& parser);

enum class Plaxen_contour_ladder_type : std::int32_t {
    none = 0,
    straight = 1,
    curved = 2,
};
Plaxen_contour_ladder_type read_plaxen_contour_ladder_type(const Common::JSON_parser& parser);

enum class Plaxen_feature_type : std::int32_t {
    point = 0,
    line = 1,
    polygon = 2,
};
Plaxen_feature_type read_plaxen_feature_type(const Common::JSON_parser& parser);

// Flip and no-flip forms alternate: adding 1 to straight or curved gives its no-flip form.
enum class Plaxen_graticule_alignment_type : std::int32_t {
    straight = 0,
    straight_no_flip = 1,
    curved = 2,
    curved_no_flip = 3,
};
Plaxen_graticule_alignment_type read_plaxen_graticule_alignment_type(const Common::JSON_parser& parser);

enum class Plaxen_line_feature_type : std::int32_t {
    general = 0,
    street = 1,
    street_address_range = 2,
    contour = 3,
    river = 4,
};
Plaxen_line_feature_type read_plaxen_line_feature_type(const Common::JSON_parser& parser);

// Renumbering a member without its table entry would make the reader return a neighbour: were
// offset_horizontal_from_line moved to 5, "OffsetHorizontalFromLine" would still give 4.
enum class Plaxen_line_placement_method : std::int32_t {
    centered_horizontal_on_line = 0,
    centered_straight_on_line = 1,
    centered_curved_on_line = 2,
    centered_perpendicular_on_line = 3,
    offset_horizontal_from_line = 4,
    offset_straight_from_line = 5,
    offset_curved_from_line = 6,
    offset_perpendicular_from_line = 7,
};
Plaxen_line_placement_method read_plaxen_line_placement_method(const Common::JSON_parser& parser);

enum class Plaxen_multi_part_option : std::int32_t {
    one_label_per_feature = 0,
    one_label_per_part = 1,
    one_label_per_segment = 2,
};
Plaxen_multi_part_option read_plaxen_multi_part_option(const Common::JSON_parser& parser);

// The first two are not directions; the compass positions start at 2.
enum class Plaxen_point_placement_method : std::int32_t {
    around_point = 0,
    centered_on_point = 1,
    north_of_point = 2,
    north_east_of_point = 3,
    east_of_point = 4,
    south_east_of_point = 5,
    south_of_point = 6,
    south_west_of_point = 7,
    west_of_point = 8,
    north_west_of_point = 9,
};
Plaxen_point_placement_method read_plaxen_point_placement_method(const Common::JSON_parser& parser);

enum class Plaxen_polygon_anchor_point_type : std::int32_t {
    geometric_center = 0,
    eroded_center = 1,
    perimeter = 2,
    unclipped_geometric_center = 3,
};
Plaxen_polygon_anchor_point_type read_plaxen_polygon_anchor_point_type(const Common::JSON_parser& parser);

// river is 2 here and 4 in Plaxen_line_feature_type, so a number must not be carried from one to
// the other.
enum class Plaxen_polygon_feature_type : std::int32_t {
    general = 0,
    land_parcel = 1,
    river = 2,
    boundary = 3,
};
Plaxen_polygon_feature_type read_plaxen_polygon_feature_type(const Common::JSON_parser& parser);

enum class Plaxen_polygon_placement_method : std::int32_t {
    horizontal_in_polygon = 0,
    straight_in_polygon = 1,
    curved_in_polygon = 2,
    horizontal_around_polygon = 3,
    repeat_along_boundary = 4,
    curved_around_polygon = 5,
};
Plaxen_polygon_placement_method read_plaxen_polygon_placement_method(const Common::JSON_parser& parser);

// Zero is map, so a misspelt unit reads as map units and raises no error.
enum class Plaxen_unit : std::int32_t {
    map = 0,
    mm = 1,
    inch = 2,
    // Shares its name with Plaxen_feature_type::point but has the value 3, not 0; the scoped
    // enumerations keep the two apart.
    point = 3,
    percentage = 4,
};
Plaxen_unit read_plaxen_unit(const Common::JSON_parser& parser);

enum class Plaxen_offset_along_line_method : std::int32_t {
    best_position_along_line = 0,
    before_start_of_line = 1,
    along_line_from_start = 2,
    along_line_from_end = 3,
    after_end_of_line = 4,
};
Plaxen_offset_along_line_method read_plaxen_offset_along_line_method(const Common::JSON_parser& parser);

enum class Plaxen_label_anchor_point : std::int32_t {
    // Comes out for a null as well, since null is compared as text and equals no literal.
    center_of_label = 0,
    nearest_side_of_label = 1,
    furthest_side_of_label = 2,
};
Plaxen_label_anchor_point read_plaxen_label_anchor_point(const Common::JSON_parser& parser);

} // namespace Vexa_runtimecore::Terrix_rest::CIM
