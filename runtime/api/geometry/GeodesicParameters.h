#pragma once

#include "geometry/Point.h"

#include "core/Impl_handle.h"

namespace VexaRuntimeQt {

class Geodesic_ellipse_parameters_impl;
class Unit;

// The fields geodesic ellipses and sectors are both built from: the centre,
// two semi-axes, the direction of the first (degrees), the longest segment,
// the output type (multipoint, polyline or polygon) and the unit of the
// lengths (metres at first). A value shares its fields with its copies until
// one changes. Made only as a GeodesicEllipseParameters or
// GeodesicSectorParameters value.
class GeodesicParameters
{
public:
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

protected:
    // Makes the fields of the kind of value: its first fields, and new ones
    // for a moved-from value that changes.
    using Make_impl = Geodesic_ellipse_parameters_impl* (*)();

    explicit GeodesicParameters(Make_impl make);
    GeodesicParameters(const GeodesicParameters& other);
    GeodesicParameters(GeodesicParameters&& other) noexcept;
    GeodesicParameters& operator=(const GeodesicParameters& other);
    GeodesicParameters& operator=(GeodesicParameters&& other) noexcept;
    ~GeodesicParameters();

    // Null for a moved-from value.
    const Geodesic_ellipse_parameters_impl* fields() const { return m_handle.get(); }
    // This value's own fields, to change.
    Geodesic_ellipse_parameters_impl* own();

private:
    Make_impl m_make;
    Impl_handle<Geodesic_ellipse_parameters_impl> m_handle;
};

} // namespace VexaRuntimeQt
