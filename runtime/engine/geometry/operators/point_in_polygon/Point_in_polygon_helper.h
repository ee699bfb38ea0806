#pragma once

#include "geometry/base/Point_2D.h"
#include "geometry/containers/Inline_array.h"
#include "geometry/segments/Line.h"
#include "geometry/segments/Segment_buffer.h"

namespace Vexa_runtimecore::Geometry {

// Counts the crossings of a horizontal ray from the test point towards -x
// with the segments fed to it, and notices a segment that passes within the
// tolerance of the point. A vertex on the ray counts as for the point moved
// slightly downward: once for the segment that extends below it.
//
// With tolerance 0 there is no nearness test; instead the point equal to a
// segment's end (and, under the odd-even rule, to its start or to the inside
// of a horizontal segment at its height) is on the boundary.
class Point_in_polygon_helper
{
public:
    // odd_even: parity of the crossings; otherwise the non-zero winding rule.
    Point_in_polygon_helper(double tolerance, bool odd_even);
    Point_in_polygon_helper(const Point_in_polygon_helper&) = delete;
    Point_in_polygon_helper& operator=(const Point_in_polygon_helper&) = delete;

    // The point, and the band [y - tolerance, y + tolerance] that a segment
    // must reach to matter.
    void set_point(const Point_2D& point);
    // Starts a new count (for ring-by-ring tests) without forgetting a
    // boundary hit.
    void reset_count() { count_ = 0; }

    // Each returns true when the point was found on the segment's boundary.
    bool process_segment(const Segment& segment);
    // The straight segment from start to end, read from coordinates.
    bool process_line(const Point_2D& start, const Point_2D& end);

    bool is_on_boundary() const { return on_boundary_; }
    // Parity (0 or 1) or winding number.
    int get_count() const { return count_; }
    // -1 on the boundary, 1 inside (a non-zero count), 0 outside.
    int result() const { return on_boundary_ ? -1 : (count_ != 0 ? 1 : 0); }

private:
    // The nearness test of a segment whose box reaches the band.
    bool is_near(const Segment& segment);
    bool count_part(const Segment& part);
    bool count_line_part(const Segment& part);
    bool count_curve_part(const Segment& curve);
    // The part's end, or under the odd-even rule its start, is the point.
    bool is_end_point(const Segment& part) const;
    bool boundary_hit();
    // A crossing of the ray, by a part running downward (y decreasing) or not.
    void add_crossing(bool downward) { count_ = odd_even_ ? (count_ ^ 1) : count_ + (downward ? 1 : -1); }

    double x_;
    double y_;
    int count_ = 0;
    // The y-monotone parts of a curve, made on the first curve met.
    Inline_array<Segment_buffer, 3> parts_;
    // Where a curve meets the line of the ray: x values, and their
    // parameters beside them.
    Inline_array<double, 10> crossings_;
    Inline_array<double, 10> crossing_parameters_;
    double tolerance_;
    double tolerance_sq_;
    double band_low_;
    double band_high_;
    bool odd_even_;
    bool boundary_test_;
    bool on_boundary_ = false;
    // The segment process_line works on.
    Line line_;
};

} // namespace Vexa_runtimecore::Geometry
