#pragma once

#include "geometry/segments/Segment.h"

#include <algorithm>
#include <limits>
#include <utility>

namespace Vexa_runtimecore::Geometry {

// The straight segment; t is proportional to length. Interpolation is
// a + (b - a) t up to t = 0.5 and b - (b - a)(1 - t) beyond, so both ends are
// reproduced exactly.
class Line final : public Segment
{
public:
    Line() = default;
    explicit Line(const Vertex_description* description)
        : Segment(description)
    { }
    Line(double start_x, double start_y, double end_x, double end_y);

    int get_type() const override;
    void query_envelope_3D(Envelope_3D& box) const override;
    void query_envelope_2D(Envelope_2D& rectangle) const override;
    void query_loose_envelope_3D(Envelope_3D& box) const override { query_envelope_3D(box); }
    void query_loose_envelope_2D(Envelope_2D& rectangle) const override { query_envelope_2D(rectangle); }
    void apply_transformation(const Transformation_3D& transformation) override;
    void apply_transformation(const Transformation_2D& transformation) override;
    std::unique_ptr<Geometry> create_instance() const override;
    double calculate_length_2D() const override { return calculate_chord_length_2D(); }

    void query_coord_2D(double t, Point_2D& point) const override;
    double get_coord_x(double t) const override;
    double get_coord_y(double t) const override;
    void cut(double t0, double t1, Segment_buffer& buffer) const override;
    using Segment::cut;
    // The piece from t0 to t1 written into a line the caller keeps, so that
    // cutting many lines reuses one piece instead of allocating each.
    void cut_into(double t0, double t1, Line& piece) const;
    double get_attribute_at(double t, int semantics, int ordinate) const override;
    double get_closest_coordinate(const Point_2D& point, bool extrapolate) const override;
    bool is_line() const override { return true; }
    double x_at_y(double y, double x_if_horizontal) const override;
    bool is_curve() const override { return false; }
    bool is_degenerate(double tolerance) const override { return calculate_length_2D() <= tolerance; }
    using Segment::intersection_with_axis;
    int intersection_with_axis(bool horizontal, double value, double* other, double* t) const override;
    int get_y_monotonic_parts(Segment_buffer*, int) const override { return 0; }
    double t_to_length(double t) const override { return calculate_length_2D() * t; }
    double length_to_t(double length) const override { return length / calculate_length_2D(); }
    int estimate_extra_memory_size() const override { return 0; }
    bool is_intersecting_point(const Point_2D& point, double tolerance, bool exclude_ends) const override;
    int intersection_with_point(const Point_2D& point, double* t, int t_capacity, double tolerance) const override;
    Point_2D get_tangent(double) const override { return end_ - start_; }
    double calculate_area_term() const override;
    void copy_curve_to(Segment&) const override { }
    bool equals_curve(const Segment&, double) const override { return true; }
    bool equals_curve(const Segment&) const override { return true; }
    void reverse_curve() override { }
    int hash_curve() const override { return 962078803; }
    void swap_curve(Segment&) override { }

    // The parameter of a point on the line within the tolerance, snapped to
    // an end within the tolerance of it; NaN when the point is off the line
    // (or, with exclude_ends, exactly an end).
    double line_point_parameter(const Point_2D& point, double tolerance, bool exclude_ends) const;

    // The parameters, clamped to [0, 1], at which the lines through as-ae
    // and bs-be cross, false when they are parallel or cross beyond an end
    // by more than rounding: lines_interior_intersection's first try, on end
    // points for callers that hold no Line.
    static bool crossing_parameters(
        const Point_2D& as, const Point_2D& ae, const Point_2D& bs, const Point_2D& be, double& ta, double& tb);
    // (ta, tb) of the crossing of two line interiors, or (NaN, NaN).
    static std::pair<double, double> lines_interior_intersection(const Line& a, const Line& b, double tolerance);
    // 0 none, 1 a shared end point, 2 both ends of a shared with b, 4 any
    // other intersection.
    static int lines_intersection_class(const Line& a, const Line& b, double tolerance, bool exclude_touching);
    // Up to two intersections ordered by ta (two: the ends of a collinear
    // overlap); each output (room for two) may be null. Returns their count.
    // With tolerance 0 whether and where the lines meet is decided exactly;
    // only the crossing point of two interiors is rounded.
    static int intersect_lines(
        const Line& a, const Line& b, Point_2D* points, double* ta, double* tb, double tolerance);
    // Both must be Lines, else Internal_error.
    static int intersect(
        const Segment& a, const Segment& b, Point_2D* points, double* ta, double* tb, double tolerance);
    // Makes the line run upwards (or rightwards when horizontal), its end
    // values following their ends.
    static void orient_bottom_up(Line& line);

    // The arithmetic of get_closest_coordinate and query_coord_2D on a line
    // from a to b, for loops over stored vertices that load no Line. A line
    // of length 0 answers 0.5.
    static double closest_parameter(const Point_2D& a, const Point_2D& b, const Point_2D& point, bool extrapolate)
    {
        const Point_2D d = b - a;
        const double dd = d.x * d.x + d.y * d.y;
        if (dd == 0.0)
            return 0.5;
        const double t = ((point.x - a.x) * d.x + (point.y - a.y) * d.y) / dd;
        return extrapolate ? t : std::clamp(t, 0.0, 1.0);
    }
    static Point_2D coordinate_at(const Point_2D& a, const Point_2D& b, double t)
    {
        return { interpolate(a.x, b.x, t), interpolate(a.y, b.y, t) };
    }
    // x_at_y of the line from a to b.
    static double line_x_at_y(const Point_2D& a, const Point_2D& b, double y, double x_if_horizontal)
    {
        if (a.y == b.y)
            return y == a.y ? x_if_horizontal : std::numeric_limits<double>::quiet_NaN();
        if (y == a.y)
            return a.x;
        if (y == b.y)
            return b.x;
        // A y the line does not reach has no x.
        const double u = (y - a.y) / (b.y - a.y);
        return u >= 0.0 && u <= 1.0 ? interpolate(a.x, b.x, u) : std::numeric_limits<double>::quiet_NaN();
    }

private:
    static double interpolate(double a, double b, double t)
    {
        return t <= 0.5 ? a + (b - a) * t : b - (b - a) * (1.0 - t);
    }
};

} // namespace Vexa_runtimecore::Geometry
