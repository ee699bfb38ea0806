#pragma once

#include "geometry/Geometry_impl.h"

#include "geometry/base/Envelope_2D.h"

#include <QList>
#include <QPointF>

namespace VexaRuntimeQt {

class Point;

// The implementation of a MultiPath: an engine polyline or polygon. Without
// one (a converted value of another class) the counts read -1 (paths 0), the
// vertices default values, and the edits do nothing.
//
// An index past the last vertex, path or point answers the default without
// asking the engine (an engine path query past the end would read past its
// storage); the other engine errors reach the caller unless an operation
// says it drops them.
class Multipath_impl : public Geometry_impl
{
public:
    // A new empty engine polygon for GeometryTypePolygon, else a polyline.
    explicit Multipath_impl(GeometryType type);
    // Shares the engine multipath.
    Multipath_impl(
        std::shared_ptr<Vexa_runtimecore::Geometry::Geometry> geometry, const SpatialReference& spatial_reference);

    // impl when it is one (a Polyline_impl or Polygon_impl too), else null.
    static const Multipath_impl* of(const Geometry_impl* impl) { return impl ? impl->as_multipath() : nullptr; }

    Multipath_impl* clone() const override;
    const Multipath_impl* as_multipath() const override { return this; }
    Envelope query_envelope() const override;

    int point_count() const;
    // Past the end or without an engine multipath: a default Point.
    Point xy(int i) const;
    Point xyz(int i) const;
    QPointF qxy(int i) const;
    // Every vertex with x, y, z, m and the spatial reference.
    QList<Point> points() const;
    // semantics 1 to 7 as the engine numbers them, any other as position;
    // 0 (double) or -1 (int) without an engine multipath.
    double attribute_as_double(int semantics, int vertex, int ordinate) const;
    int attribute_as_int(int semantics, int vertex, int ordinate) const;
    void set_attribute_int(int semantics, int vertex, int ordinate, int value);
    void set_attribute_double(int semantics, int vertex, int ordinate, double value);
    // x, y, z and m (their defaults where absent); a negative i is the
    // engine's out-of-range error.
    Point point(int i) const;
    QPointF qpoint(int i) const { return qxy(i); }
    // Drop the engine's errors.
    void set_qpoint(int i, const QPointF& q);
    void set_point(int i, const Point& p);
    void set_xyz(int i, const Point& p);

    int path_count() const;
    int segment_count() const;
    int path_size(int p) const;
    int path_start(int p) const;
    int path_end(int p) const;
    int path_segment_count(int p) const;
    // -1 for a vertex of no path.
    int path_index_from_point_index(int i) const;
    // The path's closed flag.
    bool is_closed_path(int p) const;

    void start_path(double x, double y);
    void start_path(const Point& p);
    void line_to(double x, double y);
    void line_to(const Point& p);
    void add(const Multipath_impl& other, bool reverse);
    // A path past the end of other adds nothing; a negative path is its last.
    void add_path(const Multipath_impl& other, int path, bool forward);
    void add_envelope(const Vexa_runtimecore::Geometry::Envelope_2D& bounds, bool reverse);
    // Inserts nothing for a path past either end or from this very geometry.
    void insert_path(int before_path, const Multipath_impl& other, int path, bool forward);
    void insert_points(int path, int before_vertex, const Multipath_impl& other, int other_path, int from_vertex,
        int count, bool forward);
    void insert_point(int path, int before_vertex, const Point& p);
    // A negative index is the last; past the end (or without paths) nothing
    // happens.
    void remove_path(int p);
    void remove_point(int path, int vertex);
    void reverse_path(int p);
    void reverse_all_paths();
    void close_all_paths();
    void close_path_with_line();
    // The stored signed area of a ring; 0 for no such ring.
    double calculate_ring_area_2d(int ring) const;
    void set_xy(int i, double x, double y);

private:
    bool has_path(int p) const { return p >= 0 && p < path_count(); }
    bool has_vertex(int i) const { return i >= 0 && i < point_count(); }
};

} // namespace VexaRuntimeQt
