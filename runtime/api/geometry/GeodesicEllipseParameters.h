#pragma once

#include "geometry/Point.h"

#include "core/Impl_handle.h"

namespace VexaRuntimeQt {

class Geodesic_ellipse_parameters_impl;
class Unit;

// What a geodesic ellipse is built from: its centre, two semi-axes, the
// direction of the first (degrees), the longest segment, the output type
// (multipoint, polyline or polygon) and the unit of the lengths (metres at
// first). A value shares its fields with its copies until one changes.
class GeodesicEllipseParameters
{
public:
    GeodesicEllipseParameters();
    GeodesicEllipseParameters(const GeodesicEllipseParameters& other);
    GeodesicEllipseParameters(GeodesicEllipseParameters&& other) noexcept;
    GeodesicEllipseParameters& operator=(const GeodesicEllipseParameters& other);
    GeodesicEllipseParameters& operator=(GeodesicEllipseParameters&& other) noexcept;
    ~GeodesicEllipseParameters();

    Point center() const;
    double semiAxis1Length() const;
    double semiAxis2Length() const;
    double axisDirection() const;
    double maxSegmentLength() const;
    int geometryType() const;
    // Owned by the value; null when none is set.
    Unit* unit() const;

    void setCenter(const Point& center);
    void setSemiAxis1Length(double length);
    void setSemiAxis2Length(double length);
    void setAxisDirection(double direction);
    void setMaxSegmentLength(double length);
    void setGeometryType(int type);
    // Keeps a clone: the caller's unit may go at any time.
    void setUnit(const Unit* unit);

    // No centre, no semi-axis and no direction given (false for a moved-from
    // value).
    bool isEmpty() const;

    // For the geometry engine; null for a moved-from value.
    const Geodesic_ellipse_parameters_impl* get_impl() const { return m_handle.get(); }

private:
    Geodesic_ellipse_parameters_impl* own();

    Impl_handle<Geodesic_ellipse_parameters_impl> m_handle;
};

} // namespace VexaRuntimeQt
