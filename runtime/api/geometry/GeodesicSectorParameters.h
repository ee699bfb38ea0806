#pragma once

#include "geometry/Point.h"

#include "core/Impl_handle.h"

namespace VexaRuntimeQt {

class Geodesic_sector_parameters_impl;
class Unit;

// What a geodesic sector is built from: the ellipse's fields plus the start
// direction and the angle of the arc (degrees). The unit is metres at first,
// so a new value is not empty. A value shares its fields with its copies
// until one changes.
class GeodesicSectorParameters
{
public:
    GeodesicSectorParameters();
    GeodesicSectorParameters(const GeodesicSectorParameters& other);
    GeodesicSectorParameters(GeodesicSectorParameters&& other) noexcept;
    GeodesicSectorParameters& operator=(const GeodesicSectorParameters& other);
    GeodesicSectorParameters& operator=(GeodesicSectorParameters&& other) noexcept;
    ~GeodesicSectorParameters();

    Point center() const;
    double semiAxis1Length() const;
    double semiAxis2Length() const;
    double axisDirection() const;
    double startDirection() const;
    double sectorAngle() const;
    double maxSegmentLength() const;
    int geometryType() const;
    // Owned by the value; null when none is set.
    Unit* unit() const;

    void setCenter(const Point& center);
    void setSemiAxis1Length(double length);
    void setSemiAxis2Length(double length);
    void setAxisDirection(double direction);
    void setStartDirection(double direction);
    void setSectorAngle(double angle);
    void setMaxSegmentLength(double length);
    void setGeometryType(int type);
    // Keeps a clone: the caller's unit may go at any time.
    void setUnit(const Unit* unit);

    // No centre, no semi-axis, no segment length and no unit (false for a
    // moved-from value).
    bool isEmpty() const;

    // For the geometry engine; null for a moved-from value.
    const Geodesic_sector_parameters_impl* get_impl() const { return m_handle.get(); }

private:
    Geodesic_sector_parameters_impl* own();

    Impl_handle<Geodesic_sector_parameters_impl> m_handle;
};

} // namespace VexaRuntimeQt
