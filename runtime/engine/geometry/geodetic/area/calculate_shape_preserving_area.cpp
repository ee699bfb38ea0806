#include "geometry/geodetic/area/calculate_shape_preserving_area.h"

#include "geometry/base/Geometry_type.h"
#include "geometry/base/Vertex_description.h"
#include "geometry/containers/Unowned_shared_ptr.h"
#include "geometry/errors/geometry_errors.h"
#include "geometry/geodetic/area/non_pannable_band_area.h"
#include "geometry/geodetic/area/pannable_band_area.h"
#include "geometry/geodetic/area/unclipped_transformation.h"
#include "geometry/model/Envelope.h"
#include "geometry/multi_vertex/Multi_vertex_geometry_impl.h"
#include "geometry/multi_vertex/Polygon.h"
#include "geometry/operators/densify/Operator_densify.h"
#include "geometry/simplify/Operator_simplify.h"
#include "geometry/spatial_reference/Spatial_reference.h"

namespace Vexa_runtimecore::Geometry {

double calculate_shape_preserving_area(const Geometry& geometry,
    const std::shared_ptr<Spatial_reference>& spatial_reference, Progress_tracker* progress_tracker,
    Shape_preserving_area_counts* counts)
{
    if (spatial_reference == nullptr || spatial_reference->get_coordinate_system_type() == Spatial_reference::local)
        throw_invalid_argument();
    if (geometry.is_empty() || geometry.get_dimension() < 2)
        return 0.0;
    if (geometry.get_type() == Geometry_type::Envelope) {
        Polygon ring;
        ring.add_envelope(static_cast<const Envelope&>(geometry), false);
        return calculate_shape_preserving_area(ring, spatial_reference, progress_tracker, counts);
    }
    // Refused here by name: the simplify step would refuse a NaN without a
    // word, and an infinite vertex has no area to refine towards.
    if (geometry.get_impl()->has_non_finite_xy())
        throw_invalid_argument("shape-preserving area: a vertex is NaN or infinite");

    // Measured without a copy when it has positions only: the densify and
    // simplify steps hand back new geometries or the very input, which is
    // cloned before anything changes pieces in place.
    Unowned_shared_ptr<Geometry> borrowed(const_cast<Geometry&>(geometry));
    std::shared_ptr<Geometry> work = borrowed.shared();
    if (geometry.get_description()->get_attribute_count() > 1) {
        work = geometry.clone();
        work->drop_all_attributes();
    }
    work = Operator_densify::local()->execute(work, 0.0, spatial_reference->get_tolerance(0), 0.0, progress_tracker);

    Shape_preserving_area_context context;
    context.spatial_reference = spatial_reference;
    context.gcs = spatial_reference->get_gcs();
    if (context.gcs != spatial_reference)
        context.transformation = unclipped_transformation(spatial_reference, context.gcs);
    context.progress_tracker = progress_tracker;
    context.counts = counts;

    std::shared_ptr<Geometry> simple
        = Operator_simplify::local()->execute(work, spatial_reference, false, progress_tracker);
    if (simple->is_empty())
        return 0.0;
    if (simple.get() == &geometry)
        simple = geometry.clone();
    if (spatial_reference->is_pannable())
        return calculate_pannable_area(simple, context);
    return calculate_non_pannable_area(simple, context);
}

} // namespace Vexa_runtimecore::Geometry
