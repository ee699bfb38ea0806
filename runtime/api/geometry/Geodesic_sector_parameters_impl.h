#pragma once

#include "geometry/GeometryType.h"
#include "geometry/Point.h"

#include "core/Object_impl.h"
#include "core/Shared_impl.h"

#include <limits>

namespace VexaRuntimeQt {

class Unit;

// The fields of a GeodesicSectorParameters value; the unit is this object's
// own, as the ellipse parameters' is.
class Geodesic_sector_parameters_impl : public Object_impl, public Shared_impl
{
    Q_OBJECT

public:
    Geodesic_sector_parameters_impl();
    ~Geodesic_sector_parameters_impl() override;

    // A copy with a clone of the unit.
    Geodesic_sector_parameters_impl* clone() const;

    Unit* unit() const { return unit_; }
    // Holds a clone of `unit` (none for null) from now on.
    void set_unit(const Unit* unit);

    Point center;
    double semi_axis_1_length = std::numeric_limits<double>::quiet_NaN();
    double semi_axis_2_length = std::numeric_limits<double>::quiet_NaN();
    double axis_direction = std::numeric_limits<double>::quiet_NaN();
    double start_direction = std::numeric_limits<double>::quiet_NaN();
    double sector_angle = std::numeric_limits<double>::quiet_NaN();
    double max_segment_length = std::numeric_limits<double>::quiet_NaN();
    int geometry_type = GeometryTypePolygon;

private:
    Unit* unit_ = nullptr;
};

} // namespace VexaRuntimeQt
