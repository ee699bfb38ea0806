#pragma once

#include "geometry/GeodesicParameters.h"

namespace VexaRuntimeQt {

class Geodesic_sector_parameters_impl;

// What a geodesic sector is built from: the ellipse's fields plus the start
// direction and the angle of the arc (degrees). The unit is metres at first,
// so a new value is not empty.
class GeodesicSectorParameters : public GeodesicParameters
{
public:
    GeodesicSectorParameters();

    double startDirection() const;
    double sectorAngle() const;

    void setStartDirection(double direction);
    void setSectorAngle(double angle);

    // No centre, no semi-axis, no segment length and no unit (false for a
    // moved-from value).
    bool isEmpty() const;

    // For the geometry engine; null for a moved-from value.
    const Geodesic_sector_parameters_impl* get_impl() const;

private:
    Geodesic_sector_parameters_impl* own_sector();
};

} // namespace VexaRuntimeQt
