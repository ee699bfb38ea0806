#pragma once

#include <cstdint>

namespace Vexa_runtimecore::Labeling {

class Label_family;

// The placement kinds of label classes and position generators: 0-8 around
// a point, 9 at the class's angle, 10 at the feature's angle, 11-25 along a
// line (Above, Below and Center, each After, Along, Before, Start and End),
// 26 and above inside a polygon.
enum Placement_kind : std::int32_t {
    point_center_right = 0,
    point_above_right = 1,
    point_above_center = 2,
    point_above_left = 3,
    point_center_left = 4,
    point_below_left = 5,
    point_below_center = 6,
    point_below_right = 7,
    point_center_center = 8,
    point_class_angle = 9,
    point_feature_angle = 10,
    line_above_after = 11,
    line_above_along = 12,
    line_above_before = 13,
    line_above_start = 14,
    line_above_end = 15,
    line_below_after = 16,
    line_below_along = 17,
    line_below_before = 18,
    line_below_start = 19,
    line_below_end = 20,
    line_center_after = 21,
    line_center_along = 22,
    line_center_before = 23,
    line_center_start = 24,
    line_center_end = 25,
    polygon_horizontal = 26,
};

inline bool is_point_kind(std::int32_t kind)
{
    return kind >= 0 && kind <= point_feature_angle;
}
inline bool is_line_kind(std::int32_t kind)
{
    return kind >= line_above_after && kind <= line_center_end;
}

// The place on the line a line kind hangs on.
enum class Line_anchor { first_point, last_point, along };
// The side of the line a line kind's text keeps.
enum class Line_side { above, below, center };
// How a line kind's text lies along the line around its anchor: centred on
// it (Along), ending at it (Before and End) or starting at it (After and
// Start), in the direction the glyphs are laid out in.
enum class Line_span { centred, ends_at_anchor, starts_at_anchor };

// All three for line kinds only.
Line_anchor line_anchor_of(std::int32_t kind);
Line_side line_side_of(std::int32_t kind);
Line_span line_span_of(std::int32_t kind);

// The offset angle in radians: 45 degree steps for kinds 1-7, the class's
// placement angle for 9, the feature's angle for 10, 0 otherwise.
double angle_for_kind(const Label_family& family, std::int32_t kind);

// The point kind whose alignment serves an angle: the angle reduced into
// [0, 2 pi), exact quarter turns to kinds 0, 2, 4 and 6, the open quadrants
// between them to 1, 3, 5 and 7.
std::int32_t octant_kind(double radians);

// Offset of the first of n text lines that are centred on a line, LH apart.
double center_line_offset(std::int32_t n, double line_height);

} // namespace Vexa_runtimecore::Labeling
