/*
 * Turns projection requests into work for cursors and free functions, keeping no state of its own.
 * The two execute overloads reject null arguments and pass an identity's input straight back;
 * otherwise they build a projecting cursor, which the single-geometry form reads once and the
 * stream form hands to the caller. Point arrays and the three longitude operations are forwarded
 * unchanged to functions declared elsewhere.
 */
#include "geometry/projecting/project/Operator_project_local.h"

#include "geometry/containers/Static_shared_ptr.h"
#include "geometry/errors/geometry_errors.h"
#include "geometry/model/Simple_geometry_cursor.h"
#include "geometry/projecting/project/OperatorProjectCursor.h"
#include "geometry/projecting/project/longitude_folding.h"
#include "geometry/projecting/project/project_point_arrays.h"
#include "geometry/spatial_reference/Projection_transformation.h"

#include <utility>

namespace Vexa_runtimecore::Geometry {

Operator_project_local::Operator_project_local(Operator_factory* factory)
    : Operator_project(factory)
{ }

Operator_type Operator_project_local::get_type() const
{
    return Operator_type::Project;
}

std::shared_ptr<Geometry> Operator_project_local::execute(const std::shared_ptr<Geometry>& geometry,
    const std::shared_ptr<Projection_transformation>& transformation, Progress_tracker* progress_tracker) const
{
    // The null test has to come before is_identity, which dereferences the pointer.
    if (transformation == nullptr)
        throw_invalid_argument();
    // An identity gives back the caller's own object, not a copy, so a later change to the result
    // also changes the input.
    if (transformation->is_identity())
        return geometry;
    // The one-geometry cursor lives in the holder's bytes: projecting a
    // single geometry allocates nothing for the stream around it.
    Static_shared_ptr<Simple_geometry_cursor> input(geometry);
    // The cursor reads from input, which lives on this stack frame. Declared second, it is
    // destroyed first, so its source is still there when it goes.
    OperatorProjectCursor cursor(input.shared(), transformation, progress_tracker);
    return cursor.next();
}

std::shared_ptr<Geometry_cursor> Operator_project_local::execute(std::shared_ptr<Geometry_cursor> geometries,
    const std::shared_ptr<Projection_transformation>& transformation, Progress_tracker* progress_tracker) const
{
    if (geometries == nullptr || transformation == nullptr)
        throw_invalid_argument();
    // The same stream comes back, so reading the result advances the cursor the caller passed in.
    if (transformation->is_identity())
        return geometries;
    return std::make_shared<OperatorProjectCursor>(std::move(geometries), transformation, progress_tracker);
}

int Operator_project_local::transform(const std::shared_ptr<Projection_transformation>& transformation,
    const Point_3D* input, int count, Point_3D* output) const
{
    // Neither a null nor an identity transformation is tested here, unlike in execute: both reach
    // project_point_array as they are.
    return project_point_array(*this, transformation, input, count, output);
}

int Operator_project_local::transform(const std::shared_ptr<Projection_transformation>& transformation,
    const Point_2D* input, int count, Point_2D* output) const
{
    return project_point_array(*this, transformation, input, count, output);
}

std::shared_ptr<Geometry> Operator_project_local::fold_into_range(
    const std::shared_ptr<Geometry>& geometry, const std::shared_ptr<Spatial_reference>& spatial_reference) const
{
    return fold_into_pannable_principal_range(geometry, spatial_reference);
}

std::shared_ptr<Geometry> Operator_project_local::cut_and_fold_into_range(const std::shared_ptr<Geometry>& geometry,
    const std::shared_ptr<Spatial_reference>& spatial_reference, int curve_type) const
{
    return cut_and_fold_into_pannable_range(geometry, spatial_reference, curve_type);
}

std::shared_ptr<Geometry> Operator_project_local::shift_near_longitude(const std::shared_ptr<Geometry>& geometry,
    const std::shared_ptr<Spatial_reference>& spatial_reference, double x) const
{
    return shift_geometry_near_longitude(geometry, spatial_reference, x);
}

} // namespace Vexa_runtimecore::Geometry
