#pragma once

#include "geometry/segments/Segment.h"

#include <memory>
#include <vector>

namespace Vexa_runtimecore::Geometry {

// Derived data of a Bezier curve, shared through the curve cache: the
// parameters between which the curve is monotone in x and in y (0 first, 1
// last), and the whole length, NaN until computed.
struct Cubic_bezier_cache
{
    std::vector<double> split_parameters;
    double length;
};

// The cubic Bezier segment P0 (start), P1, P2, P3 (end). Outside [0, 1] it
// goes on along straight lines tangent at its ends. Lengths are Romberg
// integrals of the speed over its monotone pieces.
class Cubic_bezier final : public Segment
{
public:
    static constexpr int stored_form_size = 4;

    Cubic_bezier();
    explicit Cubic_bezier(const Vertex_description* description);
    ~Cubic_bezier() override;

    void set_control_points(const Point_2D& p1, const Point_2D& p2);
    const Point_2D& get_control_point_1() const { return p1_; }
    const Point_2D& get_control_point_2() const { return p2_; }
    // P1 x, P1 y, P2 x, P2 y.
    void write_stored_form(double* numbers) const;
    void read_stored_form(const double* numbers);

    // De Casteljau at t; either output may be null, neither may be this curve.
    void split_bezier_ignore_attributes(double t, Cubic_bezier* left, Cubic_bezier* right) const;
    void cut_bezier_ignore_attributes(double t0, double t1, Cubic_bezier& out) const;
    // NaN outside [0, 1]; Invalid_argument "calculate_sub_length" for t0 > t1.
    double calculate_sub_length(double t0, double t1) const;
    // Orders 1 to 3 of the polynomial; (0, 0) for any other order.
    Point_2D derivative(double t, int order) const;
    // The parameter of least speed among the critical points inside [0, 1]
    // (t -2 first; false when there is none).
    bool get_min_speed_parameter(double& t) const;
    std::shared_ptr<Cubic_bezier_cache> get_cached_curve_data() const;
    double control_polygon_length() const;

    int get_type() const override;
    void query_envelope_3D(Envelope_3D& box) const override;
    void query_envelope_2D(Envelope_2D& rectangle) const override;
    void query_loose_envelope_3D(Envelope_3D& box) const override;
    void query_loose_envelope_2D(Envelope_2D& rectangle) const override;
    // Not_implemented.
    void apply_transformation(const Transformation_3D& transformation) override;
    void apply_transformation(const Transformation_2D& transformation) override;
    std::unique_ptr<Geometry> create_instance() const override;
    double calculate_length_2D() const override { return calculate_sub_length(0.0, 1.0); }

    void query_coord_2D(double t, Point_2D& point) const override;
    double get_coord_x(double t) const override { return get_coord_2D(t).x; }
    double get_coord_y(double t) const override { return get_coord_2D(t).y; }
    void cut(double t0, double t1, Segment_buffer& buffer) const override;
    using Segment::cut;
    double get_attribute_at(double t, int semantics, int ordinate) const override;
    double get_closest_coordinate(const Point_2D& point, bool extrapolate) const override;
    bool is_line() const override { return false; }
    double x_at_y(double y, double x_if_horizontal) const override;
    bool is_curve() const override { return true; }
    bool is_degenerate(double tolerance) const override { return tolerance >= control_polygon_length(); }
    double calculate_upper_length_2D() const override { return control_polygon_length(); }
    using Segment::intersection_with_axis;
    int intersection_with_axis(bool horizontal, double value, double* other, double* t) const override;
    int get_y_monotonic_parts(Segment_buffer* parts, int capacity) const override;
    double t_to_length(double t) const override;
    double length_to_t(double length) const override;
    int estimate_extra_memory_size() const override;
    bool is_intersecting_point(const Point_2D& point, double tolerance, bool exclude_ends) const override;
    int intersection_with_point(const Point_2D& point, double* t, int t_capacity, double tolerance) const override;
    Point_2D get_tangent(double t) const override;
    double calculate_area_term() const override;
    void copy_curve_to(Segment& destination) const override;
    bool equals_curve(const Segment& other, double tolerance) const override;
    bool equals_curve(const Segment& other) const override;
    void reverse_curve() override;
    int hash_curve() const override;
    void swap_curve(Segment& other) override;

private:
    Point_2D polynomial_point(double t) const;
    bool is_straight() const;
    Point_2D unit_tangent(int end) const;
    void drop_cached_data();
    // Parameter, distance and point of the nearest point on [ta, tb].
    double nearest_on_interval(double ta, double tb, const Point_2D& q, double& distance) const;
    Envelope_2D control_box() const;

    Point_2D p1_;
    Point_2D p2_;
    mutable std::shared_ptr<Cubic_bezier_cache> cached_;
};

} // namespace Vexa_runtimecore::Geometry
