/*
 * Declares the multipoint's implementation, which inherits streams, growth, envelope cache and
 * equality from the shared base. Points have no segments, rings or parts, so the hooks the base
 * calls for such extras have empty or constant answers here.
 */
#pragma once

#include "geometry/multi_vertex/Multi_vertex_geometry_impl.h"

namespace Vexa_runtimecore::Geometry {

// The multipoint's storage: the vertices and nothing else.
class Multi_point_impl final : public Multi_vertex_geometry_impl
{
public:
    Multi_point_impl();
    explicit Multi_point_impl(const Vertex_description* desc);

    using Multi_vertex_geometry_impl::add_xy;
    // The using declaration above is needed: this overload would otherwise hide the inherited
    // ones, and the call with two doubles would not compile.
    void add_xy(const Point_2D& xy) { add_xy(xy.x, xy.y); }

    int get_type() const override;
    int get_dimension() const override { return 0; }
    // Drops every stream.
    void set_empty() override;
    // Adds z (0) first; an empty multipoint is left alone.
    void apply_transformation(const Transformation_3D& transformation) override;
    void apply_transformation(const Transformation_2D& transformation) override;
    std::unique_ptr<Geometry> create_instance() const override;
    double calculate_area_2D() const override { return 0.0; }
    double calculate_length_2D() const override { return 0.0; }
    // Callers must be ready for null here.
    std::unique_ptr<Geometry> get_boundary() const override { return nullptr; }

    bool build_raster_accelerator(double, int) override { return false; }
    bool build_segment_quad_tree() override { return false; }
    // The base's hash XORs this in, so changing it changes the hash of every multipoint.
    int get_type_hash() const override { return 534326; }
    // Reached only after all streams compared equal, and a multipoint has nothing further to
    // compare.
    bool equals_extra(const Multi_vertex_geometry_impl&) const override { return true; }
    bool equals_extra(const Multi_vertex_geometry_impl&, double) const override { return true; }
    // Called when the layout changes; point_count is not derived from anything else here, so there
    // is nothing to recount.
    void recount_points() override { }
    void on_streams_grown() override { }
    void copy_extra_to(Multi_vertex_geometry_impl&) const override { }
};

} // namespace Vexa_runtimecore::Geometry
