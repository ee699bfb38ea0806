#pragma once

#include "geometry/base/Point_2D.h"
#include "geometry/base/Point_3D.h"
#include "geometry/model/Geometry.h"

#include <memory>

namespace Vexa_runtimecore::Geometry {

class Attribute_stream_base;
class Point;

// The public geometries made of a list of vertices: a handle over one owned
// implementation object, which does the work. The handle keeps no state of its
// own (a multipath's handle only a copy of the cached envelope, which its
// implementation keeps current); the bodies here serve every subclass through
// get_impl. Not locked: a handle is edited by one thread at a time, like its
// implementation.
class Multi_vertex_geometry : public Geometry
{
public:
    const Vertex_description* get_description() const override;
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
    void query_loose_envelope_3D(Envelope_3D& box) const override;
    void query_loose_envelope_2D(Envelope_2D& rectangle) const override;
    bool is_empty() const override;
    void set_empty() override;
    void apply_transformation(const Transformation_3D& transformation) override;
    void apply_transformation(const Transformation_2D& transformation) override;
    double calculate_area_2D() const override;
    double calculate_length_2D() const override;
    std::unique_ptr<Geometry> get_boundary() const override;
    // The implementation's estimate and the handle's pointer.
    int estimate_memory_size() const override;
    int get_state_flag() override;
    int touch() override;
    int hash() const override;

    // The multi-vertex slots, in order.
    virtual int get_point_count() const;
    virtual void get_point(int i, Point& out) const;
    virtual void set_point(int i, const Point& p);
    // A copy of the stored pair: a reference into the storage would dangle
    // once the geometry grows. i outside the vertices throws Out_of_range.
    virtual Point_2D get_xy(int i) const;
    virtual void set_xy(int i, double x, double y);
    virtual void set_xy(int i, const Point_2D& xy);
    virtual Point_3D get_xyz(int i) const;
    virtual void set_xyz(int i, const Point_3D& xyz);
    virtual int query_coordinates_3D(Point_3D* out, int out_size, int from, int to) const;
    virtual int query_coordinates_2D(Point_2D* out, int out_size, int from, int to) const;
    virtual double get_attribute_as_dbl(int semantics, int i, int ordinate) const;
    // Truncated toward zero (NaN reads 0, values beyond int saturate).
    virtual int get_attribute_as_int(int semantics, int i, int ordinate) const;
    virtual void set_attribute(int semantics, int i, int ordinate, int value);
    virtual void set_attribute(int semantics, int i, int ordinate, double value);
    // The shared stream itself, not a copy (two entries, as get_impl).
    virtual std::shared_ptr<Attribute_stream_base> get_attribute_stream(int semantics) const;
    virtual std::shared_ptr<Attribute_stream_base> get_attribute_stream(int semantics);
    // Call after writing into a stream obtained from get_attribute_stream.
    virtual void notify_modified();
    // Room for n vertices.
    virtual void reserve(int n) = 0;

protected:
    Multi_vertex_geometry() = default;
    Multi_vertex_geometry(const Multi_vertex_geometry&) = delete;

    // False for an implementation object, which is its own implementation.
    static bool is_public(const Geometry& g);

private:
    Multi_vertex_geometry_impl& impl() { return *get_impl(); }
    const Multi_vertex_geometry_impl& impl() const { return *get_impl(); }
};

} // namespace Vexa_runtimecore::Geometry
