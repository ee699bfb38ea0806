/*
 * Turns a curve segment into the data part of its curve record. The record type decides both the
 * size to reserve and the writer the caller must pick; each writer then puts its values at fixed
 * offsets from out, arcs ending with a word of bits that tells the reader how to take the doubles
 * before it. Room is not checked here, so the buffer must be sized beforehand.
 */
#include "geometry/formats/shape/shape_curve_export.h"

#include "geometry/base/Geometry_type.h"
#include "geometry/formats/shape/shape_layout.h"
#include "geometry/segments/Cubic_bezier.h"
#include "geometry/segments/Elliptic_arc.h"

namespace Vexa_runtimecore::Geometry {

namespace {

void put(std::uint8_t* out, int offset, double value, bool little_endian)
{
    Shape_layout::write_double(out + offset, value, little_endian);
}

void put_bits(std::uint8_t* out, int offset, int bits, bool little_endian)
{
    Shape_layout::write_int32(out + offset, bits, little_endian);
}

// Compared exactly, without a tolerance: ends that differ in the last bit are distinct, and so is
// a NaN end from itself.
bool same_ends(const Segment& segment)
{
    return segment.get_start_xy().x == segment.get_end_xy().x && segment.get_start_xy().y == segment.get_end_xy().y;
}

} // namespace

int curve_record_type(const Segment& curve)
{
    if (curve.get_type() == Geometry_type::Cubic_bezier)
        return Shape_layout::bezier_type;
    // The cast is unchecked: whatever is not a Bezier is taken for an arc, so a straight line must
    // not be passed.
    const auto& arc = static_cast<const Elliptic_arc&>(curve);
    return (arc.get_flags() & Elliptic_arc::elliptic_form) != 0 ? Shape_layout::elliptic_arc_type
                                                                : Shape_layout::circular_arc_type;
}

int curve_record_size(const Segment& curve)
{
    switch (curve_record_type(curve)) {
    case Shape_layout::bezier_type:
        return Shape_layout::curve_record_header + Shape_layout::bezier_data;
    case Shape_layout::elliptic_arc_type:
        return Shape_layout::curve_record_header + Shape_layout::elliptic_arc_data;
    default:
        return Shape_layout::curve_record_header + Shape_layout::circular_arc_data;
    }
}

void write_circular_arc_record(const Elliptic_arc& arc, std::uint8_t* out, bool little_endian)
{
    const Point_2D center = arc.get_center();
    const Point_2D interior = arc.get_mid_point();
    // A NaN center marks an arc that is only a chord. The direction and minor bits are left out,
    // since for distinct ends the reader takes just the interior point from a line.
    if (center.is_NaN()) {
        put(out, 0, interior.x, little_endian);
        put(out, 8, interior.y, little_endian);
        put_bits(out, 16, Shape_layout::arc_line | Shape_layout::arc_interior_point, little_endian);
        return;
    }
    const bool point = arc.get_semi_major_axis() == 0.0;
    int bits = point ? Shape_layout::arc_point : 0;
    double u = center.x;
    double v = center.y;
    // Distinct ends and an interior point fix the circle, so the center is not needed. Coinciding
    // ends do not, so the center stays: a full counter-clockwise circle from (1, 0) about (0, 0)
    // writes 0, 0 and the direction bit, which the reader turns into a sweep of two pi.
    if (!same_ends(arc)) {
        u = interior.x;
        v = interior.y;
        bits |= Shape_layout::arc_interior_point;
    } else if (point) {
        // A point arc's center is its end point; its two values are its start
        // angle and sweep, which is how the reader takes them.
        u = arc.get_start_angle();
        v = arc.get_sweep_angle();
    }
    if ((arc.get_flags() & Elliptic_arc::counterclockwise) != 0)
        bits |= Shape_layout::arc_counterclockwise;
    // Stored as the inverse of the major flag. With coinciding ends and a center, this bit alone
    // tells the reader no turn from a full one.
    if ((arc.get_flags() & Elliptic_arc::major) == 0)
        bits |= Shape_layout::arc_minor;
    put(out, 0, u, little_endian);
    put(out, 8, v, little_endian);
    put_bits(out, 16, bits, little_endian);
}

void write_elliptic_arc_record(const Elliptic_arc& arc, std::uint8_t* out, bool little_endian)
{
    const Point_2D center = arc.get_center();
    int bits;
    // The sweep goes to offset 32, where the other forms keep the axis ratio, and the start angle
    // to 16 in place of the rotation. The reader looks there when the point bit is set.
    if (center.is_NaN()) {
        put(out, 0, center.x, little_endian);
        put(out, 8, center.y, little_endian);
        put(out, 16, arc.get_start_angle(), little_endian);
        put(out, 24, arc.get_semi_major_axis(), little_endian);
        put(out, 32, arc.get_sweep_angle(), little_endian);
        bits = Shape_layout::ellipse_point | Shape_layout::ellipse_degenerate | Shape_layout::ellipse_written;
    } else {
        // A zero radius leaves the center equal to the ends, so its two slots carry the start
        // angle and sweep instead. The line bit without the point bit sends the reader to offsets
        // 0 and 8.
        if (arc.get_semi_major_axis() == 0.0) {
            put(out, 0, arc.get_start_angle(), little_endian);
            put(out, 8, arc.get_sweep_angle(), little_endian);
            bits = Shape_layout::ellipse_line | Shape_layout::ellipse_degenerate | Shape_layout::ellipse_written;
        } else {
            put(out, 0, center.x, little_endian);
            put(out, 8, center.y, little_endian);
            bits = Shape_layout::ellipse_written;
        }
        put(out, 16, arc.get_rotation(), little_endian);
        put(out, 24, arc.get_semi_major_axis(), little_endian);
        put(out, 32, arc.get_axis_ratio(), little_endian);
    }
    if ((arc.get_flags() & Elliptic_arc::counterclockwise) != 0)
        bits |= Shape_layout::ellipse_counterclockwise;
    if ((arc.get_flags() & Elliptic_arc::major) == 0)
        bits |= Shape_layout::ellipse_minor;
    put_bits(out, 40, bits, little_endian);
}

void write_bezier_record(const Cubic_bezier& bezier, std::uint8_t* out, bool little_endian)
{
    put(out, 0, bezier.get_control_point_1().x, little_endian);
    put(out, 8, bezier.get_control_point_1().y, little_endian);
    put(out, 16, bezier.get_control_point_2().x, little_endian);
    put(out, 24, bezier.get_control_point_2().y, little_endian);
}

} // namespace Vexa_runtimecore::Geometry
