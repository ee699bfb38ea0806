/*
 * Translates placement kinds into anchor, span, side and angle, and angles back into point kinds.
 * The arithmetic rests on the order of the enum values, so renumbering them breaks the slot, side
 * and angle results.
 */
#include "labeling/placement/placement_kinds.h"

#include "labeling/engine/Label_family.h"

#include <cmath>

namespace Vexa_runtimecore::Labeling {

namespace {

constexpr double pi = 3.14159265358979323846;

// Kinds 11-25 come in groups of five per side: After, Along, Before, Start, End.
std::int32_t line_slot(std::int32_t kind)
{
    // Kind 18 gives (18 - 11) % 5 = 2, Before. Kinds below 11 would give a negative or meaningless
    // slot.
    return (kind - line_above_after) % 5;
}

} // namespace

Line_anchor line_anchor_of(std::int32_t kind)
{
    switch (line_slot(kind)) {
    case 1:
        return Line_anchor::along;
    case 2:
    case 3:
        return Line_anchor::first_point;
    default:
        return Line_anchor::last_point;
    }
}

Line_span line_span_of(std::int32_t kind)
{
    switch (line_slot(kind)) {
    case 1:
        return Line_span::centred;
    case 2:
    case 4:
        return Line_span::ends_at_anchor;
    default:
        return Line_span::starts_at_anchor;
    }
}

Line_side line_side_of(std::int32_t kind)
{
    if (kind < line_below_after)
        return Line_side::above;
    return kind < line_center_after ? Line_side::below : Line_side::center;
}

double angle_for_kind(const Label_family& family, std::int32_t kind)
{
    // Kind 3 gives 3 * pi / 4, which octant_kind turns back into kind 3.
    if (kind >= point_above_right && kind <= point_below_right)
        return kind * (pi / 4);
    if (kind == point_class_angle)
        return family.label_class()->placement_angle();
    if (kind == point_feature_angle)
        return family.feature_angle;
    return 0;
}

std::int32_t octant_kind(double radians)
{
    double a = std::fmod(radians, 2 * pi);
    if (a < 0)
        a += 2 * pi;
    // Adding a full turn to a tiny negative angle can round to exactly 2 pi, which belongs to kind
    // 0 and not to the last quadrant.
    if (a >= 2 * pi)
        a = 0;
    if (a == 0)
        return point_center_right;
    if (a < pi / 2)
        return point_above_right;
    // Exact comparison works for angles made by angle_for_kind, as 2 * (pi / 4) is the same double
    // as pi / 2.
    if (a == pi / 2)
        return point_above_center;
    if (a < pi)
        return point_above_left;
    if (a == pi)
        return point_center_left;
    if (a < 3 * pi / 2)
        return point_below_left;
    if (a == 3 * pi / 2)
        return point_below_center;
    return point_below_right;
}

double center_line_offset(std::int32_t n, double line_height)
{
    if (n == 1)
        return -line_height / 2;
    if (n == 2)
        return 0;
    // With a line height of 10, three lines give 5 and four give 10; the two cases above agree
    // with this formula.
    return (n / 2.0 - 1) * line_height;
}

} // namespace Vexa_runtimecore::Labeling
