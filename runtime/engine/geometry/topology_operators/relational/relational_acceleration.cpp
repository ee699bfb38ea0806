#include "geometry/topology_operators/relational/relational_acceleration.h"

#include "geometry/base/Envelope_2D.h"
#include "geometry/base/Geometry_type.h"
#include "geometry/errors/geometry_errors.h"
#include "geometry/model/Geometry.h"
#include "geometry/multi_vertex/Multi_path_impl.h"
#include "geometry/topology/calculate_tolerance.h"

namespace Vexa_runtimecore::Geometry {

namespace {

// Below this many vertices a segment walk costs less than a tree.
constexpr int quad_tree_threshold = 20;

} // namespace

bool can_accelerate_for_relations(const Geometry& geometry)
{
    const int type = geometry.get_type();
    return !geometry.is_empty() && (type == Geometry_type::Polyline || type == Geometry_type::Polygon);
}

bool accelerate_for_relations(
    Geometry& geometry, const std::shared_ptr<Spatial_reference>& spatial_reference, Acceleration_degree degree)
{
    if (!can_accelerate_for_relations(geometry))
        return false;
    // The raster's scanlines and the trees sort coordinates.
    if (geometry.get_impl()->has_non_finite_xy())
        throw_invalid_argument("non-finite coordinate");
    Envelope_2D envelope;
    geometry.query_envelope_2D(envelope);
    // The relations' own tolerance rule, not the widened one of the
    // operations that build vertices: a raster made for a smaller tolerance
    // would never be trusted by them.
    const double tolerance = calculate_tolerance(spatial_reference, envelope, false);
    auto& impl = static_cast<Multi_path_impl&>(*geometry.get_impl());
    bool result = impl.build_raster_accelerator(tolerance, degree);
    if (impl.get_point_count() >= quad_tree_threshold && degree != 0) {
        result = impl.build_segment_quad_tree() || result;
        result = impl.build_path_quad_tree() || result;
    }
    return result;
}

} // namespace Vexa_runtimecore::Geometry
