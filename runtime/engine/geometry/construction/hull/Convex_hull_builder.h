#pragma once

#include "geometry/base/Point_2D.h"
#include "geometry/index/Treap.h"

#include <memory>

namespace Vexa_runtimecore::Geometry {

class Edit_shape;
class Geometry;
class Multi_vertex_geometry_impl;
class Polygon;

// The convex hull of everything added, grown one point at a time. The hull
// vertices are kept clockwise in a balanced sequence, so a point finds its
// place among them by one descent; the closing edge runs from the last back
// to the first. Vertices of the hull are copies of input vertices, with
// their attributes; curves count by their end points only.
class Convex_hull_builder
{
public:
    // An empty merged hull: every point that enters the hull is copied, with
    // its attributes, into a multipoint of the builder's own.
    Convex_hull_builder();
    ~Convex_hull_builder();
    Convex_hull_builder(const Convex_hull_builder&) = delete;
    Convex_hull_builder& operator=(const Convex_hull_builder&) = delete;

    // Every vertex of a point, multipoint, polyline, polygon, envelope or
    // segment. An empty point: Empty_geometry; another type:
    // Invalid_argument "invalid shape type".
    void add_geometry(const Geometry& geometry);
    // The hull as a polygon of one ring (one or two vertices for a point or
    // two); an empty polygon when nothing was added.
    std::shared_ptr<Polygon> get_hull() const;

private:
    friend std::shared_ptr<Polygon> convex_hull_of_vertices(const Geometry& geometry);

    // A hull over the vertex indices of one geometry.
    explicit Convex_hull_builder(const Multi_vertex_geometry_impl& source);

    Point_2D point_of(int node) const;
    int count() const;
    int orient(const Point_2D& p, const Point_2D& q, const Point_2D& r) const;
    void release(int node);
    // The new node holding value, or -1 when the point is inside the hull.
    int add_point_xy(const Point_2D& xy, int value);
    int insert_point(const Point_2D& p, int value);
    int remove_forward(const Point_2D& p, int start, int limit);
    int remove_backward(const Point_2D& p, int start, int limit);
    void add_vertex(const Geometry& geometry, int index);
    void add_point(const class Point& point);
    std::shared_ptr<Polygon> build(const Geometry* source) const;

    Treap hull_;
    const Multi_vertex_geometry_impl* source_ = nullptr;
    std::shared_ptr<Edit_shape> shape_;
    int points_ = -1;
    int path_ = -1;
};

} // namespace Vexa_runtimecore::Geometry
