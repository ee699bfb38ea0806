#pragma once

#include "geometry/Geodesic_ellipse_parameters_impl.h"

#include <limits>

namespace VexaRuntimeQt {

// The fields of a GeodesicSectorParameters value: the ellipse's, whose unit
// is this object's own, plus the start direction and the angle of the arc.
class Geodesic_sector_parameters_impl : public Geodesic_ellipse_parameters_impl
{
    Q_OBJECT

public:
    Geodesic_sector_parameters_impl();
    ~Geodesic_sector_parameters_impl() override;

    // A copy with a clone of the unit.
    Geodesic_sector_parameters_impl* clone() const override;

    double start_direction = std::numeric_limits<double>::quiet_NaN();
    double sector_angle = std::numeric_limits<double>::quiet_NaN();
};

} // namespace VexaRuntimeQt
