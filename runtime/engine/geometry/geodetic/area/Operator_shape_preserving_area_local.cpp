/*
 * Connects the operator interface to calculate_shape_preserving_area, which does the measuring.
 */
#include "geometry/geodetic/area/Operator_shape_preserving_area_local.h"

#include "geometry/geodetic/area/calculate_shape_preserving_area.h"

namespace Vexa_runtimecore::Geometry {

Operator_shape_preserving_area_local::Operator_shape_preserving_area_local(Operator_factory* factory)
    : Operator_shape_preserving_area(factory)
{ }

Operator_type Operator_shape_preserving_area_local::get_type() const
{
    // Has to be the same code that Operator_shape_preserving_area::local asks the factory for, as
    // its cast relies on the match.
    return Operator_type::Shape_preserving_area;
}

double Operator_shape_preserving_area_local::execute(const Geometry& geometry,
    const std::shared_ptr<Spatial_reference>& spatial_reference, Progress_tracker* progress_tracker) const
{
    return calculate_shape_preserving_area(geometry, spatial_reference, progress_tracker, nullptr);
}

} // namespace Vexa_runtimecore::Geometry
