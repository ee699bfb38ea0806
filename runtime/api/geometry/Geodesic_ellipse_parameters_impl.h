#pragma once

#include "geometry/GeometryType.h"
#include "geometry/Point.h"

#include "core/Object_impl.h"
#include "core/Shared_impl.h"

#include <limits>

namespace VexaRuntimeQt {

class Unit;

// The fields of a GeodesicEllipseParameters value, and those a sector's
// share (the base of Geodesic_sector_parameters_impl). The unit is always
// this object's own (its Qt child): the metre it starts with, a clone of a
// unit it is given, or none.
class Geodesic_ellipse_parameters_impl : public Object_impl, public Shared_impl
{
    Q_OBJECT

public:
    Geodesic_ellipse_parameters_impl();
    ~Geodesic_ellipse_parameters_impl() override;

    // A copy with a clone of the unit, of the same kind as this one.
    virtual Geodesic_ellipse_parameters_impl* clone() const;

    Unit* unit() const { return unit_; }
    // Holds a clone of `unit` (none for null) from now on.
    void set_unit(const Unit* unit);

    Point center;
    double semi_axis_1_length = std::numeric_limits<double>::quiet_NaN();
    double semi_axis_2_length = std::numeric_limits<double>::quiet_NaN();
    double axis_direction = std::numeric_limits<double>::quiet_NaN();
    double max_segment_length = std::numeric_limits<double>::quiet_NaN();
    int geometry_type = GeometryTypePolygon;

protected:
    // Gives `copy` these fields and a clone of the unit.
    void copy_fields_to(Geodesic_ellipse_parameters_impl& copy) const;

private:
    Unit* unit_ = nullptr;
};

} // namespace VexaRuntimeQt
