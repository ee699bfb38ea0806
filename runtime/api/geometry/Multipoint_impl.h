#pragma once

#include "geometry/Geometry_impl.h"

namespace VexaRuntimeQt {

class Point;

// The implementation of a MultiPoint: an engine multipoint. Its edits drop
// the engine's errors (a bad index or an empty point changes nothing); an
// index beyond the last point answers a default without asking the engine.
class Multipoint_impl final : public Geometry_impl
{
public:
    Multipoint_impl();
    // Shares the engine multipoint.
    Multipoint_impl(
        std::shared_ptr<Vexa_runtimecore::Geometry::Geometry> geometry, const SpatialReference& spatial_reference);

    // impl when it is one, else null.
    static const Multipoint_impl* of(const Geometry_impl* impl) { return exact_impl<Multipoint_impl>(impl); }

    Multipoint_impl* clone() const override;
    GeometryType type() const override { return GeometryTypeMultiPoint; }
    int dimension() const override;
    Envelope query_envelope() const override;

    // -1 without an engine multipoint.
    int point_count() const;
    // x and y, with z and m where the multipoint has them; a default Point
    // past the end or when the engine refuses.
    Point point(int i) const;
    // Nothing for an empty point.
    void add(const Point& p);
    // Vertices from..to of a multi-vertex engine geometry (to < 0: to its end).
    void add_points(const Geometry_impl& source, int from, int to);
    void insert_point(int i, const Point& p);
    void set_point(int i, const Point& p);
    void set_xy(int i, double x, double y);
    void remove_point(int i);

private:
    bool past_end(int i) const { return i > point_count() - 1; }
};

} // namespace VexaRuntimeQt
