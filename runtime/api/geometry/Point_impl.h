#pragma once

#include "geometry/Geometry_impl.h"

namespace VexaRuntimeQt {

// The implementation of a Point: an engine point. Without one (a converted
// value of another class) the coordinates read NaN and the setters do nothing.
class Point_impl final : public Geometry_impl
{
public:
    Point_impl();
    explicit Point_impl(const SpatialReference& spatial_reference);
    Point_impl(double x, double y, const SpatialReference& spatial_reference);
    Point_impl(double x, double y, double z, const SpatialReference& spatial_reference);
    // Shares the engine point.
    Point_impl(
        std::shared_ptr<Vexa_runtimecore::Geometry::Geometry> geometry, const SpatialReference& spatial_reference);

    // impl when it is one, else null.
    static const Point_impl* of(const Geometry_impl* impl) { return exact_impl<Point_impl>(impl); }

    Point_impl* clone() const override;
    GeometryType type() const override { return GeometryTypePoint; }
    int dimension() const override { return 0; }
    Envelope query_envelope() const override;

    // NaN when the point is empty.
    double x() const;
    double y() const;
    // The attribute's value, or its default (z 0, m NaN) where the point
    // lacks it; NaN for an empty point.
    double z() const;
    double m() const;
    bool has_z() const;
    bool has_m() const;
    void set_x(double x);
    void set_y(double y);
    void set_xy(double x, double y);
    // Adds z.
    void set_xyz(double x, double y, double z);
    // Add the attribute where the point lacks it.
    void set_z(double z);
    void set_m(double m);
    // The same description and values, and equal spatial references.
    bool equals(const Point_impl& other) const;
};

} // namespace VexaRuntimeQt
