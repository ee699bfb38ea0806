/*
 * Closes paths into a polygon along a rectangle's boundary and, on request, puts the rectangle
 * around a result that consists of holes.
 */
#include "geometry/clipping/close_paths_along_envelope.h"

#include "geometry/clipping/Boundary_ring_builder.h"
#include "geometry/errors/geometry_errors.h"
#include "geometry/multi_vertex/Multi_path_impl.h"
#include "geometry/multi_vertex/Polygon.h"
#include "geometry/operators/densify/Operator_densify_by_length.h"

namespace Vexa_runtimecore::Geometry {

std::shared_ptr<Polygon> close_paths_along_envelope(const std::shared_ptr<Multi_path>& source,
    const Envelope_2D& envelope, bool add_envelope_when_negative, double densify_distance)
{
    if (static_cast<const Multi_path_impl&>(*source->get_impl()).get_curve_count() > 0)
        throw_not_implemented();
    Boundary_ring_builder builder(*source, envelope);
    std::shared_ptr<Polygon> result = builder.build(densify_distance);
    // Written as a negated comparison so that a NaN area also returns the result unchanged.
    if (!add_envelope_when_negative || !(result->calculate_area_2D() < 0.0))
        return result;
    std::shared_ptr<Polygon> outer = std::make_shared<Polygon>(source->get_description());
    static_cast<Multi_path_impl&>(*outer->get_impl()).add_envelope(envelope, false);
    // Densified before the holes are added, so only the rectangle's edges are split here; a hole
    // of area 4 in a 10 by 10 rectangle then gives 96.
    if (densify_distance != 0.0)
        outer = std::static_pointer_cast<Polygon>(
            Operator_densify_by_length::local()->execute(outer, densify_distance, nullptr));
    outer->add(*result, false);
    return outer;
}

} // namespace Vexa_runtimecore::Geometry
