#pragma once

#include <cstdint>

namespace Vexa_runtimecore::Geometry {

class Byte_buffer;
class Cubic_bezier;
class Elliptic_arc;
struct Point_2D;

// An arc's start angle and sweep in their normal form, with the flags they
// give the arc (Elliptic_arc::counterclockwise and Elliptic_arc::major).
struct Normalized_arc_angles
{
    double start_angle;
    double sweep;
    int flags;
};

// The start angle a brought into (-pi, pi]. With an end angle e (not NaN),
// the sweep is e - a taken the arc's way round, e = a being a full turn
// unless the arc is minor; a sweep within 1e-12 of a full turn becomes one
// (and 0 for a minor arc), one within 1e-12 of 0 becomes 0. Major when the
// sweep exceeds pi; counter-clockwise when it is positive, or, for a sweep
// of 0, as counterclockwise says.
Normalized_arc_angles normalize_arc_angles(
    double start_angle, double sweep, bool counterclockwise, double end_angle, bool minor);

// The decoders of the curve records' data, from the data offset on (the
// caller checked that the buffer holds it), in the buffer's byte order. The
// segment runs from start to end, the arc's end points; the arc decoders
// answer false for an empty arc, which leaves the segment straight.
bool read_circular_arc_record(
    const Point_2D& start, const Point_2D& end, const Byte_buffer& buffer, std::int64_t offset, Elliptic_arc& arc);
bool read_elliptic_arc_record(
    const Point_2D& start, const Point_2D& end, const Byte_buffer& buffer, std::int64_t offset, Elliptic_arc& arc);
void read_bezier_record(
    const Point_2D& start, const Point_2D& end, const Byte_buffer& buffer, std::int64_t offset, Cubic_bezier& bezier);

} // namespace Vexa_runtimecore::Geometry
