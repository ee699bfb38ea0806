/*
 * Decodes the data of curve records into arc and Bezier segments between two given end points. An
 * arc's bits choose between a chord, a zero-radius point arc, a construction from points and a
 * form built around a center, tested in that order because several bits may be set at once. Angles
 * are brought to normal form before they are stored, and the flags follow from the resulting
 * sweep. Offsets are read without a bounds check.
 */
#include "geometry/formats/shape/shape_curve_import.h"

#include "geometry/base/Point_2D.h"
#include "geometry/formats/shape/shape_layout.h"
#include "geometry/math/math_constants.h"
#include "geometry/operators/Byte_buffer.h"
#include "geometry/segments/Cubic_bezier.h"
#include "geometry/segments/Elliptic_arc.h"

#include <cmath>
#include <limits>

namespace Vexa_runtimecore::Geometry {

namespace {

// A full turn less 1e-12: a sweep beyond it is a whole circle.
constexpr double full_turn_limit = 6.283185307178586;
constexpr double zero_sweep_limit = 1e-12;

// Into (-pi, pi]; fmod keeps a huge angle from stepping for ever, and a NaN
// or an infinity comes out NaN.
double principal_angle(double angle)
{
    // The remainder keeps the sign of the angle and lies within one turn of 0, so a single step is
    // enough: 3.5 pi gives 1.5 pi, then -0.5 pi, and -pi becomes pi.
    angle = std::fmod(angle, two_pi);
    if (angle > pi)
        angle -= two_pi;
    else if (angle <= -pi)
        angle += two_pi;
    return angle;
}

bool same_xy(const Point_2D& a, const Point_2D& b)
{
    return a.x == b.x && a.y == b.y;
}

double value_at(const Byte_buffer& buffer, std::int64_t offset)
{
    return Shape_layout::read_double(buffer.data + offset, buffer.little_endian);
}

int bits_at(const Byte_buffer& buffer, std::int64_t offset)
{
    return Shape_layout::read_int32(buffer.data + offset, buffer.little_endian);
}

// The arc's fields set as they are, in the order of its stored form.
void set_arc(Elliptic_arc& arc, const Point_2D& start, const Point_2D& end, int flags, double semi_major,
    const Point_2D& center, double sweep, double start_angle, const Point_2D& interior)
{
    // These ten numbers hold no start or end point, which is why the ends are set separately
    // afterwards.
    const double numbers[Elliptic_arc::stored_form_size]
        = { double(flags), semi_major, 1.0, 0.0, center.x, center.y, sweep, start_angle, interior.x, interior.y };
    arc.read_stored_form(numbers);
    arc.set_start_xy(start.x, start.y);
    arc.set_end_xy(end.x, end.y);
}

// A zero-radius arc at its coinciding ends, turning by the angles given (a
// NaN pair is no turn).
void set_point_arc(Elliptic_arc& arc, const Point_2D& at, double start_angle, double sweep, bool counterclockwise,
    bool minor, int extra_flags)
{
    // One NaN clears both angles. It would otherwise pass every comparison in normalize_arc_angles
    // as false and stay in the arc.
    if (std::isnan(start_angle) || std::isnan(sweep)) {
        start_angle = 0.0;
        sweep = 0.0;
    }
    // The NaN end angle makes the given sweep count as it stands; minor has no effect in that
    // case.
    const Normalized_arc_angles angles = normalize_arc_angles(start_angle, sweep, counterclockwise, nan, minor);
    set_arc(arc, at, at, angles.flags | extra_flags, 0.0, at, angles.sweep, angles.start_angle, at);
}

// The chord from start to end, with its interior point.
void set_line_arc(
    Elliptic_arc& arc, const Point_2D& start, const Point_2D& end, const Point_2D& interior, int extra_flags)
{
    // The NaN center is what the record writers test for to recognise a chord.
    set_arc(arc, start, end, extra_flags, 0.0, { nan, nan }, 0.0, 0.0, interior);
}

Point_2D middle(const Point_2D& a, const Point_2D& b)
{
    return { (a.x + b.x) * 0.5, (a.y + b.y) * 0.5 };
}

} // namespace

Normalized_arc_angles normalize_arc_angles(
    double start_angle, double sweep, bool counterclockwise, double end_angle, bool minor)
{
    const double a = principal_angle(start_angle);
    double d = sweep;
    if (!std::isnan(end_angle)) {
        // The end is moved by a turn where needed so that e - a has the sign of the direction.
        // From 3 to -3 counter-clockwise, e becomes about 3.283 and the sweep 0.283; clockwise, e
        // stays and the sweep is -6.
        double e = principal_angle(end_angle);
        if (counterclockwise && e < a)
            e += two_pi;
        else if (!counterclockwise && e > a)
            e -= two_pi;
        d = e - a;
        if (std::fabs(d) < zero_sweep_limit && !minor)
            d = counterclockwise ? two_pi : -two_pi;
        // Rounding can put the end of a tiny minor arc just behind its start. Counter-clockwise
        // from 1 to 1 - 1e-13 comes out as almost a full turn, which is brought back to 0 here.
        if (std::fabs(d) > full_turn_limit && minor)
            d = 0.0;
    }
    // Also caps a sweep given directly: 7 becomes two pi and -7 becomes minus two pi.
    if (std::fabs(d) > full_turn_limit)
        d = std::copysign(two_pi, d);
    if (std::fabs(d) < zero_sweep_limit)
        d = 0.0;
    int flags = std::fabs(d) > pi ? Elliptic_arc::major : 0;
    // The sign of the sweep outranks the direction asked for: a given sweep of -1 yields a
    // clockwise arc even when counterclockwise is true.
    if (d > 0.0 || (d == 0.0 && counterclockwise))
        flags |= Elliptic_arc::counterclockwise;
    return { a, d, flags };
}

bool read_circular_arc_record(
    const Point_2D& start, const Point_2D& end, const Byte_buffer& buffer, std::int64_t offset, Elliptic_arc& arc)
{
    const double u = value_at(buffer, offset);
    const double v = value_at(buffer, offset + 8);
    const int bits = bits_at(buffer, offset + 16);
    if ((bits & Shape_layout::arc_empty) != 0) {
        set_line_arc(arc, start, end, { u, v }, 0);
        return false;
    }
    const bool counterclockwise = (bits & Shape_layout::arc_counterclockwise) != 0;
    const bool minor = (bits & Shape_layout::arc_minor) != 0;
    const bool same_ends = same_xy(start, end);
    bool point = (bits & Shape_layout::arc_point) != 0;
    bool line = (bits & Shape_layout::arc_line) != 0;
    // A point whose ends differ is a line.
    if (point && !same_ends) {
        point = false;
        line = true;
    }
    // A line whose ends coincide has no length, and its u and v are not angles, so it becomes a
    // point arc without a turn.
    if ((point || line) && same_ends) {
        set_point_arc(arc, start, line ? 0.0 : u, line ? 0.0 : v, counterclockwise, minor, 0);
        return true;
    }
    if (line) {
        const bool interior = (bits & Shape_layout::arc_interior_point) != 0;
        set_line_arc(arc, start, end, interior ? Point_2D(u, v) : middle(start, end), 0);
        return true;
    }
    // Tested before the center form, because u and v are then a point on the arc and not its
    // center. The direction and minor bits are not consulted: the three points settle both.
    if ((bits & Shape_layout::arc_interior_point) != 0) {
        arc.construct_three_point(start, end, { u, v });
        return true;
    }
    const Point_2D center(u, v);
    const Normalized_arc_angles angles = normalize_arc_angles(
        std::atan2(start.y - v, start.x - u), nan, counterclockwise, std::atan2(end.y - v, end.x - u), minor);
    // The mean of both distances, so a center slightly off favours neither end. For start (1, 0),
    // end (0, 1) and center (0, 0), counter-clockwise and minor, the sweep is pi/2, the radius 1
    // and the interior point about (0.707, 0.707).
    const double radius = (std::hypot(start.x - u, start.y - v) + std::hypot(end.x - u, end.y - v)) * 0.5;
    const double middle_angle = angles.start_angle + angles.sweep * 0.5;
    const Point_2D interior(u + radius * std::cos(middle_angle), v + radius * std::sin(middle_angle));
    set_arc(arc, start, end, angles.flags, radius, center, angles.sweep, angles.start_angle, interior);
    return true;
}

bool read_elliptic_arc_record(
    const Point_2D& start, const Point_2D& end, const Byte_buffer& buffer, std::int64_t offset, Elliptic_arc& arc)
{
    // The bits follow five doubles, hence offset 40. An empty arc returns before arc is touched,
    // unlike the circular decoder, which still fills in a chord.
    const int bits = bits_at(buffer, offset + 40);
    if ((bits & Shape_layout::ellipse_empty) != 0)
        return false;
    const bool counterclockwise = (bits & Shape_layout::ellipse_counterclockwise) != 0;
    const bool minor = (bits & Shape_layout::ellipse_minor) != 0;
    constexpr int degenerate = Shape_layout::ellipse_point | Shape_layout::ellipse_line | Shape_layout::ellipse_point_2
        | Shape_layout::ellipse_point_3;
    if ((bits & degenerate) != 0) {
        // A degenerate ellipse between distinct ends is a chord. It keeps the elliptic flag so
        // that exporting it again gives an elliptic record.
        if (!same_xy(start, end)) {
            set_line_arc(arc, start, end, middle(start, end), Elliptic_arc::elliptic_form);
            return true;
        }
        // The writer puts a point arc's start angle and sweep after a NaN
        // center (the point form) or first, when the semi-major axis is 0.
        const bool after_center = (bits & Shape_layout::ellipse_point) != 0;
        const double start_angle = value_at(buffer, offset + (after_center ? 16 : 0));
        const double sweep = value_at(buffer, offset + (after_center ? 32 : 8));
        set_point_arc(arc, start, start_angle, sweep, counterclockwise, minor, Elliptic_arc::elliptic_form);
        return true;
    }
    const Point_2D center(value_at(buffer, offset), value_at(buffer, offset + 8));
    // The record holds rotation, semi-major axis and axis ratio at 16, 24 and 32, while the call
    // takes the rotation last.
    arc.construct_from_endpoints(start, end, !minor, counterclockwise, center, value_at(buffer, offset + 24),
        value_at(buffer, offset + 32), value_at(buffer, offset + 16));
    // The flags are the first stored number. Going through the stored form adds the elliptic bit
    // and keeps the others; without that bit curve_record_type would class the arc as circular.
    double numbers[Elliptic_arc::stored_form_size];
    arc.write_stored_form(numbers);
    numbers[0] = double(int(numbers[0]) | Elliptic_arc::elliptic_form);
    arc.read_stored_form(numbers);
    return true;
}

void read_bezier_record(
    const Point_2D& start, const Point_2D& end, const Byte_buffer& buffer, std::int64_t offset, Cubic_bezier& bezier)
{
    bezier.set_start_xy(start.x, start.y);
    bezier.set_end_xy(end.x, end.y);
    bezier.set_control_points({ value_at(buffer, offset), value_at(buffer, offset + 8) },
        { value_at(buffer, offset + 16), value_at(buffer, offset + 24) });
}

} // namespace Vexa_runtimecore::Geometry
