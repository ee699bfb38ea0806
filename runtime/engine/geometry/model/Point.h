#pragma once

#include "geometry/base/Point_2D.h"
#include "geometry/base/Point_3D.h"
#include "geometry/base/state_flag.h"
#include "geometry/model/Description_reference.h"
#include "geometry/model/Geometry.h"

#include <cstdint>
#include <vector>

namespace Vexa_runtimecore::Geometry {

// The single-vertex geometry: x, y and a value for every other component of
// its description. Empty when x or y is NaN; a NaN written into a coordinate
// keeps the attribute values, set_empty resets them.
class Point final : public Geometry
{
public:
    Point();
    // Null throws Invalid_argument "null argument".
    explicit Point(const Vertex_description* description);
    explicit Point(const Point_2D& xy);
    Point(double x, double y);
    Point(double x, double y, double z);
    Point(const Point& other);

    // Each getter throws Empty_geometry on an empty point; each setter touches.
    const Point_2D& get_xy() const;
    void set_xy(double x, double y);
    void set_xy(const Point_2D& xy) { set_xy(xy.x, xy.y); }
    void set_x(double x);
    void set_y(double y);
    Point_3D get_xyz() const;
    void set_xyz(const Point_3D& xyz);
    double get_x() const { return get_xy().x; }
    double get_y() const { return get_xy().y; }
    double get_z() const;
    double get_m() const;
    // The stored value truncated toward zero.
    int get_id() const;
    void set_z(double z);
    void set_m(double m);
    void set_id(int id);
    double get_attribute_as_dbl(int semantics, int ordinate) const;
    // Allowed on an empty point, which stays empty.
    void set_attribute(int semantics, int ordinate, double value);
    void reset_attributes_to_default();

    int get_type() const override;
    int get_dimension() const override { return 0; }
    const Vertex_description* get_description() const override { return description_.get(); }
    void assign_vertex_description(const Vertex_description* description) override;
    void merge_vertex_description(const Vertex_description* description) override;
    bool has_attribute(int semantics) const override;
    void add_attribute(int semantics) override;
    void drop_attribute(int semantics) override;
    void drop_all_attributes() override;
    Envelope_1D query_interval(int semantics, int ordinate) const override;
    void query_envelope_3D(Envelope_3D& box) const override;
    void query_envelope_2D(Envelope_2D& rectangle) const override;
    void query_envelope(Envelope& envelope) const override;
    void query_loose_envelope_3D(Envelope_3D& box) const override { query_envelope_3D(box); }
    void query_loose_envelope_2D(Envelope_2D& rectangle) const override { query_envelope_2D(rectangle); }
    bool is_empty() const override { return xy_.is_NaN(); }
    void set_empty() override;
    void apply_transformation(const Transformation_3D& transformation) override;
    void apply_transformation(const Transformation_2D& transformation) override;
    std::unique_ptr<Geometry> create_instance() const override;
    void copy_to(Geometry& destination) const override;
    double calculate_area_2D() const override { return 0.0; }
    double calculate_length_2D() const override { return 0.0; }
    std::unique_ptr<Geometry> get_boundary() const override { return nullptr; }
    bool equals(const Geometry& other, double tolerance) const override;
    bool equals(const Geometry& other) const override;
    void swap(Geometry& other) override;
    int estimate_memory_size() const override;
    int get_state_flag() override { return read_state_flag(state_flag_); }
    int touch() override { return touch_state_flag(state_flag_); }
    int hash() const override;
    Multi_vertex_geometry_impl* get_impl() override { return nullptr; }
    const Multi_vertex_geometry_impl* get_impl() const override { return nullptr; }

    // The stored non-position components in description order (empty while
    // the description has only position).
    const std::vector<double>& attribute_values() const { return values_; }

private:
    void check_not_empty() const;
    // Index of a component in values_, the semantics added when asked to.
    int value_index(int semantics, int ordinate) const;
    double stored_or_default(int semantics) const;

    Description_reference description_;
    Point_2D xy_;
    std::vector<double> values_;
    std::uint32_t state_flag_ = 0;
};

} // namespace Vexa_runtimecore::Geometry
