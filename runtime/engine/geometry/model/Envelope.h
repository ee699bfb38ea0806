#pragma once

#include "geometry/base/state_flag.h"
#include "geometry/model/Description_reference.h"
#include "geometry/model/Geometry.h"

#include <cstdint>
#include <vector>

namespace Vexa_runtimecore::Geometry {

class Point;

// The axis-aligned rectangle geometry: bounds in x and y plus, for every other
// component of its description, the interval it covers. Empty when xmin is NaN.
class Envelope final : public Geometry
{
public:
    Envelope();
    explicit Envelope(const Envelope_2D& bounds);
    Envelope(double xmin, double ymin, double xmax, double ymax);
    // Null throws Invalid_argument.
    explicit Envelope(const Vertex_description* description);
    Envelope(const Envelope& other);

    // Each modifying operation touches the envelope.
    void set_coords(double xmin, double ymin, double xmax, double ymax);
    void set_envelope_2D(const Envelope_2D& bounds);
    void set_envelope_3D(const Envelope_3D& box);
    // which 0 minimum, 1 maximum.
    double query_interval_bound(int which, int semantics, int ordinate) const;
    // Stored as given.
    void set_interval(int semantics, int ordinate, const Envelope_1D& interval);
    // Normalised first.
    void set_interval(int semantics, int ordinate, double vmin, double vmax);
    void merge(const Point& point);
    void merge(const Envelope& other);
    void inflate(double dx, double dy);
    void center_at(const Point_2D& center);
    bool contains(const Point& point) const;
    void query_center(Point& center) const;
    // 0 (xmin, ymin), 1 (xmin, ymax), 2 (xmax, ymax), 3 (xmax, ymin).
    void query_corner(int index, Point& corner) const;

    int get_type() const override;
    int get_dimension() const override { return 2; }
    const Vertex_description* get_description() const override { return description_.get(); }
    void assign_vertex_description(const Vertex_description* description) override;
    void merge_vertex_description(const Vertex_description* description) override;
    bool has_attribute(int semantics) const override;
    void add_attribute(int semantics) override;
    void drop_attribute(int semantics) override;
    void drop_all_attributes() override;
    Envelope_1D query_interval(int semantics, int ordinate) const override;
    void query_envelope_3D(Envelope_3D& box) const override;
    void query_envelope_2D(Envelope_2D& rectangle) const override { rectangle = bounds_; }
    void query_envelope(Envelope& envelope) const override { copy_to(envelope); }
    void query_loose_envelope_3D(Envelope_3D& box) const override { query_envelope_3D(box); }
    void query_loose_envelope_2D(Envelope_2D& rectangle) const override { rectangle = bounds_; }
    bool is_empty() const override { return bounds_.is_empty(); }
    void set_empty() override;
    void apply_transformation(const Transformation_3D& transformation) override;
    void apply_transformation(const Transformation_2D& transformation) override;
    std::unique_ptr<Geometry> create_instance() const override;
    void copy_to(Geometry& destination) const override;
    double calculate_area_2D() const override;
    double calculate_length_2D() const override;
    // The closed polyline around the rectangle; empty for an empty envelope.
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

    // All minima of the non-position components in description order, then
    // all maxima (empty while the description has only position).
    const std::vector<double>& interval_values() const { return intervals_; }

private:
    int component_count() const { return description_->get_total_component_count() - 2; }
    // Position of ordinate of semantics among the minima (-1 when absent).
    int minimum_index(int semantics, int ordinate) const;

    Description_reference description_;
    Envelope_2D bounds_;
    std::vector<double> intervals_;
    std::uint32_t state_flag_ = 0;
};

} // namespace Vexa_runtimecore::Geometry
