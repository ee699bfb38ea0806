#pragma once

#include "geometry/segments/Segment.h"

#include <cstdint>
#include <memory>

namespace Vexa_runtimecore::Geometry {

// Derived data of an arc's ellipse, shared through the curve cache:
// m = 1 - r^2 and the complete elliptic integral E(m).
struct Ellipse_cached_value
{
    double m = 0.0;
    double complete_e = 0.0;
};

// An arc of an ellipse or circle. At parameter t the angle is
// theta = theta0 + sweep t and the point center + R(phi) (a cos theta,
// b sin theta) with b = a r; the stored ends are returned exactly at t = 0
// and 1. A NaN center marks the line form, which behaves as the straight
// segment between the ends.
class Elliptic_arc final : public Segment
{
public:
    // Flag bits.
    static constexpr int counterclockwise = 1;
    static constexpr int major = 2;
    static constexpr int elliptic_form = 4;
    static constexpr int stored_form_size = 10;

    Elliptic_arc();
    explicit Elliptic_arc(const Vertex_description* description);
    ~Elliptic_arc() override;

    // True when the arc had to be adjusted (radii grown, or the line form).
    bool construct_from_endpoints(const Point_2D& start, const Point_2D& end, bool is_major, bool is_ccw,
        const Point_2D& center, double semi_major, double ratio, double rotation);
    void construct_from_center_angles(
        double semi_major, double ratio, const Point_2D& center, double start_angle, double sweep, double rotation);
    // The circular arc through three points; clears the elliptic-form flag.
    void construct_three_point(const Point_2D& start, const Point_2D& end, const Point_2D& interior);

    double get_semi_major_axis() const { return a_; }
    double get_axis_ratio() const { return r_; }
    double get_rotation() const { return phi_; }
    Point_2D get_center() const { return center_; }
    double get_sweep_angle() const { return sweep_; }
    double get_start_angle() const { return theta0_; }
    Point_2D get_mid_point() const { return mid_; }
    int get_flags() const { return flags_; }
    bool is_line_form() const { return center_.is_NaN(); }
    std::shared_ptr<const Ellipse_cached_value> get_cached_ellipse_data() const;

    // flags, a, r, phi, center x, center y, sweep, theta0, mid x, mid y.
    void write_stored_form(double* numbers) const;
    // cos phi and sin phi are recomputed and cached data dropped.
    void read_stored_form(const double* numbers);

    // The representative of angle + 2 pi k inside the arc's angular range,
    // else the one nearest it.
    double map_angle_to_arc(double angle) const;
    double elliptic_length_at(double t) const;
    double sub_length(double t1, double t2) const;

    int get_type() const override;
    void query_envelope_3D(Envelope_3D& box) const override;
    void query_envelope_2D(Envelope_2D& rectangle) const override;
    void query_loose_envelope_3D(Envelope_3D& box) const override { query_envelope_3D(box); }
    void query_loose_envelope_2D(Envelope_2D& rectangle) const override;
    // Not_implemented.
    void apply_transformation(const Transformation_3D& transformation) override;
    void apply_transformation(const Transformation_2D& transformation) override;
    std::unique_ptr<Geometry> create_instance() const override;
    double calculate_length_2D() const override { return sub_length(0.0, 1.0); }

    void query_coord_2D(double t, Point_2D& point) const override;
    double get_coord_x(double t) const override;
    double get_coord_y(double t) const override;
    void cut(double t0, double t1, Segment_buffer& buffer) const override;
    using Segment::cut;
    double get_attribute_at(double t, int semantics, int ordinate) const override;
    double get_closest_coordinate(const Point_2D& point, bool extrapolate) const override;
    bool is_line() const override { return false; }
    double x_at_y(double y, double x_if_horizontal) const override;
    bool is_curve() const override { return true; }
    bool is_degenerate(double tolerance) const override { return tolerance >= sub_length(0.0, 1.0); }
    using Segment::intersection_with_axis;
    int intersection_with_axis(bool horizontal, double value, double* other, double* t) const override;
    int get_y_monotonic_parts(Segment_buffer* parts, int capacity) const override;
    double t_to_length(double t) const override;
    double length_to_t(double length) const override;
    int estimate_extra_memory_size() const override { return 104; }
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
    Point_2D point_at_angle(double theta) const;
    double parameter_of_angle(double angle) const;
    void set_rotation(double rotation);
    void drop_cached_data();
    // Whether the point lies within the tolerance of the arc.
    bool passes_near(const Point_2D& point, double tolerance, double* t) const;

    double a_ = 0.0;
    double r_ = 1.0;
    double phi_ = 0.0;
    double cos_phi_ = 1.0;
    double sin_phi_ = 0.0;
    Point_2D center_;
    double sweep_ = 0.0;
    double theta0_ = 0.0;
    Point_2D mid_;
    std::int32_t flags_ = 0;
    mutable std::shared_ptr<const Ellipse_cached_value> cached_;
};

} // namespace Vexa_runtimecore::Geometry
