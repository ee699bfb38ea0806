/*
 * Decides whether results must move between two spatial references and applies that decision to
 * single geometries. The setter builds a forward and an inverse transformation once, and the
 * projecting method then picks one of them by direction. An empty forward_ means that geometries
 * pass through unchanged, so the setter must run before a projection can take effect.
 */
#include "geocoding/common/Output_projection.h"

#include "geocoding/common/Geocode_exceptions.h"

#include "geometry/operators/Operator_factory_local.h"
#include "geometry/projecting/project/Operator_project.h"
#include "geometry/spatial_reference/Projection_transformation.h"

#include <stdexcept>

namespace Vexa_runtimecore::Geocoding {

void Output_projection::set_spatial_references(const std::shared_ptr<Geometry::Spatial_reference>& requested,
    const std::shared_ptr<Geometry::Spatial_reference>& locator)
{
    // Emptied first, so that an early return or an exception leaves no projection from a previous
    // call in force.
    forward_.reset();
    inverse_.reset();
    project_.reset();
    if (!requested || !locator)
        return;
    auto transformation = Geometry::Projection_transformation::create(locator, requested);
    if (!transformation)
        throw Unsupported_projection_transformation_exception();
    if (transformation->is_identity())
        return;
    if (!transformation->get_input_spatial_reference() || !transformation->get_output_spatial_reference())
        throw Unsupported_projection_transformation_exception();
    auto project = std::dynamic_pointer_cast<Geometry::Operator_project>(
        Geometry::Operator_factory_local::get_instance()->get_operator(Geometry::Operator_type::Project));
    // The inverse is taken while transformation still holds its object; the move in the next
    // statement empties it.
    inverse_ = transformation->get_inverse();
    forward_ = std::move(transformation);
    project_ = std::move(project);
}

std::shared_ptr<Geometry::Geometry> Output_projection::project(
    const std::shared_ptr<Geometry::Geometry>& geometry, Direction direction) const
{
    if (!geometry)
        throw std::invalid_argument("geometry");
    if (!forward_)
        return geometry;
    return project_->execute(geometry, direction == Direction::forward ? forward_ : inverse_, nullptr);
}

} // namespace Vexa_runtimecore::Geocoding
