/*
 * Moves a geometry into its geographic system before geodetic work and back afterwards. Whether
 * the spatial reference is projected decides the route: projected input goes through the project
 * operator both ways, while anything else is only cut to its horizon on the way in and returned as
 * it is on the way out. Longitudes that ran past the range during that work are folded back by a
 * separate step.
 */
#include "geometry/construction/geodesic/geographic_round_trip.h"

#include "geometry/base/Envelope_2D.h"
#include "geometry/model/Geometry.h"
#include "geometry/projecting/helpers/coordinate_system_parts.h"
#include "geometry/projecting/helpers/intersect_with_GCS_horizon.h"
#include "geometry/projecting/project/Operator_project.h"
#include "geometry/spatial_reference/Projection_transformation.h"
#include "geometry/spatial_reference/Spatial_reference.h"

namespace Vexa_runtimecore::Geometry {

namespace {

bool is_projected(const Spatial_reference& spatial_reference)
{
    return spatial_reference.get_coordinate_system_type() == Spatial_reference::projected;
}

} // namespace

std::shared_ptr<Geometry> to_geographic_system(const std::shared_ptr<Geometry>& geometry,
    const std::shared_ptr<Spatial_reference>& spatial_reference, Progress_tracker* progress_tracker)
{
    // The reference is dereferenced at once, so it must not be null.
    if (!is_projected(*spatial_reference))
        return intersect_with_GCS_horizon(geometry, spatial_reference);
    const auto to_gcs = Projection_transformation::create(spatial_reference, spatial_reference->get_gcs());
    return Operator_project::local()->execute(geometry, to_gcs, progress_tracker);
}

std::shared_ptr<Geometry> from_geographic_system(const std::shared_ptr<Geometry>& geometry,
    const std::shared_ptr<Spatial_reference>& spatial_reference, Progress_tracker* progress_tracker)
{
    // The caller gets the same shared object back here, not a copy.
    if (!is_projected(*spatial_reference))
        return geometry;
    const auto from_gcs = Projection_transformation::create(spatial_reference->get_gcs(), spatial_reference);
    return Operator_project::local()->execute(geometry, from_gcs, progress_tracker);
}

std::shared_ptr<Geometry> cut_and_fold_into_gcs_range(
    const std::shared_ptr<Geometry>& geometry, const std::shared_ptr<Spatial_reference>& gcs, int curve_type)
{
    if (geometry->is_empty())
        return geometry;
    // Inside the range already: nothing to cut.
    const double half = 180.0 * units_per_degree(geographic_system(*gcs));
    Envelope_2D envelope;
    geometry->query_envelope_2D(envelope);
    // The range is half-open: in degrees, an xmax of 179.9 returns the input, while exactly 180
    // still goes on to be cut and folded.
    if (envelope.xmin >= -half && envelope.xmax < half)
        return geometry;
    return Operator_project::local()->cut_and_fold_into_range(geometry, gcs, curve_type);
}

} // namespace Vexa_runtimecore::Geometry
