#pragma once

#include "geometry/base/Point_2D.h"
#include "geometry/base/state_flag.h"
#include "geometry/model/Description_reference.h"
#include "geometry/model/Geometry.h"

#include <cstdint>
#include <memory>
#include <vector>

namespace Vexa_runtimecore::Geometry {

class Point;
class Segment_buffer;

// The parametric segment: t runs from 0 at the start to 1 at the end. The base
// holds both end points, the attribute values of both ends (the start's
// non-position components, then the end's) and the description; each kind
// adds its curve and answers the curve slots. A segment is never empty.
class Segment : public Geometry
{
public:
    ~Segment() override = default;
    Segment& operator=(const Segment&) = delete;

    // Geometry slots the base answers for every kind.
    int get_dimension() const override { return 1; }
    const Vertex_description* get_description() const override { return description_.get(); }
    void assign_vertex_description(const Vertex_description* description) override;
    void merge_vertex_description(const Vertex_description* description) override;
    bool has_attribute(int semantics) const override;
    void add_attribute(int semantics) override;
    void drop_attribute(int semantics) override;
    void drop_all_attributes() override;
    // The interval of one ordinate's two end values.
    Envelope_1D query_interval(int semantics, int ordinate) const override;
    // Empty, the segment's description, the exact rectangle, then the interval
    // of every attribute ordinate.
    void query_envelope(Envelope& envelope) const override;
    bool is_empty() const override { return false; }
    void set_empty() override { }
    void copy_to(Geometry& destination) const override;
    double calculate_area_2D() const override { return 0.0; }
    // The two end points as a multipoint; empty when they coincide.
    // Defined in boundary.cpp, beside the operator it calls.
    std::unique_ptr<Geometry> get_boundary() const override;
    bool equals(const Geometry& other, double tolerance) const override;
    bool equals(const Geometry& other) const override;
    void swap(Geometry& other) override;
    int estimate_memory_size() const override;
    int get_state_flag() override { return read_state_flag(state_flag_); }
    int touch() override { return touch_state_flag(state_flag_); }
    int hash() const override;
    Multi_vertex_geometry_impl* get_impl() override { return nullptr; }
    const Multi_vertex_geometry_impl* get_impl() const override { return nullptr; }

    // The segment slots.
    virtual void query_coord_2D(double t, Point_2D& point) const = 0;
    virtual double get_coord_x(double t) const = 0;
    virtual double get_coord_y(double t) const = 0;
    // The piece between t0 and t1 with interpolated attributes, made current
    // in the buffer.
    virtual void cut(double t0, double t1, Segment_buffer& buffer) const = 0;
    virtual std::shared_ptr<Segment> cut(double t0, double t1) const;
    virtual double get_attribute_at(double t, int semantics, int ordinate) const = 0;
    // Without extrapolate the parameter lies in [0, 1].
    virtual double get_closest_coordinate(const Point_2D& point, bool extrapolate) const = 0;
    virtual bool is_line() const = 0;
    // x where the segment meets the horizontal line y; NaN where it does not.
    virtual double x_at_y(double y, double x_if_horizontal) const = 0;
    virtual bool is_curve() const = 0;
    virtual bool is_degenerate(double tolerance) const = 0;
    virtual double calculate_upper_length_2D() const { return calculate_length_2D(); }
    virtual double calculate_chord_length_2D() const;
    // Crossings with x = value (horizontal false) or y = value (true); -1 when
    // the segment lies on the line. Either output may be null.
    virtual int intersection_with_axis(bool horizontal, double value, double* other, double* t) const = 0;
    // 0: the caller treats the segment as one piece.
    virtual int get_y_monotonic_parts(Segment_buffer* parts, int capacity) const = 0;
    virtual double t_to_length(double t) const = 0;
    virtual double length_to_t(double length) const = 0;
    virtual int estimate_extra_memory_size() const = 0;
    // Within the tolerance and not an end point (ends compared exactly).
    virtual bool is_intersecting_point(const Point_2D& point, double tolerance, bool exclude_ends) const = 0;
    // A non-null t must hold at least one value (else Out_of_range).
    virtual int intersection_with_point(const Point_2D& point, double* t, int t_capacity, double tolerance) const = 0;
    virtual Point_2D get_tangent(double t) const = 0;
    // The signed integral of (y - start y) dx along the segment.
    virtual double calculate_area_term() const = 0;
    // The kind's own fields.
    virtual void copy_curve_to(Segment& destination) const = 0;
    virtual bool equals_curve(const Segment& other, double tolerance) const = 0;
    virtual bool equals_curve(const Segment& other) const = 0;
    virtual void reverse_curve() = 0;
    virtual int hash_curve() const = 0;
    virtual void swap_curve(Segment& other) = 0;

    // Operations of the base.
    const Point_2D& get_start_xy() const { return start_; }
    const Point_2D& get_end_xy() const { return end_; }
    void set_start_xy(double x, double y);
    void set_end_xy(double x, double y);
    void set_start_xyz(double x, double y, double z);
    void query_start(Point& point) const { query_endpoint(0, point); }
    // Index 0 the start, any other the end.
    void query_endpoint(int index, Point& point) const;
    // An empty point throws Empty_geometry; the point's attributes are added.
    void set_endpoint(int index, const Point& point);
    Point_2D get_coord_2D(double t) const;
    void query_coord(double t, Point& point) const;
    void reverse();
    // Both must be Lines (else Internal_error): Line::lines_intersection_class.
    bool is_intersecting(const Segment& other, double tolerance, bool exclude_touching) const;
    double distance(const Segment& other, bool skip_intersection_test, double* t_this, double* t_other) const;
    int intersection_with_axis(
        bool horizontal, double value, std::vector<double>* others, std::vector<double>* ts) const;
    // Start and end equal in x and y (NaN never equal).
    bool is_closed() const { return start_.x == end_.x && start_.y == end_.y; }

    // Ordinate of an end's value: semantics absent from the description give
    // their default; an ordinate beyond the semantics' count throws.
    double get_end_attribute(int end, int semantics, int ordinate) const;
    void set_end_attribute(int end, int semantics, int ordinate, double value);
    // Gives the piece cut from t0 to t1 this segment's attribute values there.
    void set_piece_attributes(Segment& piece, double t0, double t1) const;

protected:
    Segment();
    // Null throws Invalid_argument. Both ends start at the description's
    // default values.
    explicit Segment(const Vertex_description* description);
    Segment(const Segment&) = delete;

    // Value of a non-position ordinate at the fraction f of the segment by its
    // semantics' interpolation, reproducing both ends exactly.
    double interpolate_attribute(double f, int semantics, int ordinate) const;
    int values_per_end() const { return description_->get_total_component_count() - 2; }

    Point_2D start_;
    Point_2D end_;

private:
    std::vector<double> attributes_;
    Description_reference description_;
    std::uint32_t state_flag_ = 0;
};

} // namespace Vexa_runtimecore::Geometry
