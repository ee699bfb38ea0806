#pragma once

#include "geometry/multi_vertex/Multi_vertex_geometry.h"

#include <memory>

namespace Vexa_runtimecore::Geometry {

class Multi_point_impl;

// A set of points: the public handle over a Multi_point_impl.
class Multi_point final : public Multi_vertex_geometry
{
public:
    Multi_point();
    explicit Multi_point(const Vertex_description* description);
    ~Multi_point() override;

    int get_type() const override;
    int get_dimension() const override { return 0; }
    std::unique_ptr<Geometry> create_instance() const override;
    // The destination's implementation must be a multipoint's.
    void copy_to(Geometry& destination) const override;
    // Only another multipoint can be equal; implementations compared.
    bool equals(const Geometry& other, double tolerance) const override;
    bool equals(const Geometry& other) const override;
    // Exchanges the implementations with another public multipoint.
    void swap(Geometry& other) override;
    Multi_vertex_geometry_impl* get_impl() override;
    const Multi_vertex_geometry_impl* get_impl() const override;
    void reserve(int n) override;

    // Appends p; an empty p throws Invalid_argument and adds nothing.
    void add(const Point& p);
    // Before vertex i (i < 0 appends); attributes p lacks take their defaults.
    void insert_point(int i, const Point& p);
    void remove_point(int i);
    // Vertices [from, to) of src (to < 0: its end), descriptions merged.
    void add_points(const Multi_vertex_geometry& src, int from, int to);

private:
    std::unique_ptr<Multi_point_impl> impl_;
};

} // namespace Vexa_runtimecore::Geometry
