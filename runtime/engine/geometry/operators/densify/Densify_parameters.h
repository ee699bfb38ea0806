#pragma once

namespace Vexa_runtimecore::Geometry {

// The three limits of a densification, fixed for a cursor's life. A limit is
// off when it is not positive or is NaN (the comparisons below are false for
// NaN).
struct Densify_parameters
{
    // The longest piece, in coordinate units.
    double max_segment_length = -1.0;
    // The farthest a piece may stray from its curve.
    double max_deviation = -1.0;
    // The largest turn of a curve within one piece, in radians, at most pi/2.
    double max_angle = -1.0;

    bool length_on() const { return max_segment_length > 0.0; }
    bool deviation_on() const { return max_deviation > 0.0; }
    bool angle_on() const { return max_angle > 0.0; }
};

} // namespace Vexa_runtimecore::Geometry
