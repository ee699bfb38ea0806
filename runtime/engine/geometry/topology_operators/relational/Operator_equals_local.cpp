/*
 * Answers the equals relation by forwarding to code shared with other relations: the test goes to
 * the relate predicate, the acceleration to the common relational helpers.
 */
#include "geometry/topology_operators/relational/Operator_equals_local.h"

#include "geometry/relations/Relation.h"
#include "geometry/relations/mirrored_envelope_relation.h"
#include "geometry/topology_operators/relational/relational_acceleration.h"

namespace Vexa_runtimecore::Geometry {

Operator_equals_local::Operator_equals_local(Operator_factory* factory)
    : Operator_equals(factory)
{ }

Operator_type Operator_equals_local::get_type() const
{
    return Operator_type::Equals;
}

// Takes the geometry as non-const because the raster and trees are built on its own implementation
// object. Returns false for an empty geometry or one that is neither polyline nor polygon.
bool Operator_equals_local::accelerate_geometry(
    Geometry& geometry, const std::shared_ptr<Spatial_reference>& spatial_reference, Acceleration_degree degree) const
{
    return accelerate_for_relations(geometry, spatial_reference, degree);
}

bool Operator_equals_local::can_accelerate_geometry(const Geometry& geometry) const
{
    return can_accelerate_for_relations(geometry);
}

bool Operator_equals_local::execute(const Geometry& geometry_a, const Geometry& geometry_b,
    const std::shared_ptr<Spatial_reference>& spatial_reference, Progress_tracker* progress_tracker) const
{
    // The relation is a template argument, so it is fixed at compile time.
    return relate_predicate_of<Relation::equals>(geometry_a, geometry_b, spatial_reference, progress_tracker);
}

} // namespace Vexa_runtimecore::Geometry
