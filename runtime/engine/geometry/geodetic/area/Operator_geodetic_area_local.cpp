#include "geometry/geodetic/area/Operator_geodetic_area_local.h"

#include "geometry/geodetic/area/Geodetic_area_calculator.h"
#include "geometry/geodetic/area/Operator_shape_preserving_area.h"

namespace Vexa_runtimecore::Geometry {

namespace {

constexpr int area_shape_preserving = 4;

} // namespace

Operator_geodetic_area_local::Operator_geodetic_area_local(Operator_factory* factory)
    : Operator_geodetic_area(factory)
{ }

Operator_type Operator_geodetic_area_local::get_type() const
{
    return Operator_type::Geodetic_area;
}

double Operator_geodetic_area_local::execute(const Geometry& geometry,
    const std::shared_ptr<Spatial_reference>& spatial_reference, int curve_type,
    Progress_tracker* progress_tracker) const
{
    // Straight segments of the coordinate space are no curve the calculator
    // can solve between two points: their own operator measures them.
    if (curve_type == area_shape_preserving)
        return Operator_shape_preserving_area::local()->execute(geometry, spatial_reference, progress_tracker);
    Geodetic_area_calculator calculator(spatial_reference, curve_type, progress_tracker);
    return calculator.calculate(geometry);
}

} // namespace Vexa_runtimecore::Geometry
