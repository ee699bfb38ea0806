/*
 * Moves points between a coordinate system and the geographic system beneath it, and finds the
 * grid convergence at a point by the same route. The two point methods share one private routine,
 * which copies for a geographic system, refuses a local one and otherwise runs a transformation
 * built for that call. Points that cannot be converted drop out, so the returned count tells a
 * caller whether the result still matches its input.
 */
#include "geometry/spatial_reference/Spatial_reference_impl.h"

#include "geometry/errors/geometry_errors.h"
#include "geometry/spatial_reference/Composite_geographic_transformation.h"
#include "geometry/spatial_reference/PE_coord_sys_value.h"
#include "geometry/spatial_reference/Projection_transformation.h"
#include "geometry/spatial_reference/project_point_run.h"
#include "projection/objects/pe_projcs.h"
#include "projection/projecting/pe_projcs_convergence.h"

#include <algorithm>
#include <limits>

// The way between a spatial reference and its geographic system: the two
// transformations, the point runs through the project operator and the grid
// convergence found there.
namespace Vexa_runtimecore::Geometry {

// shared_from_this needs an object already held by a shared_ptr, as the factories leave it; on any
// other it throws std::bad_weak_ptr. In a const method it gives a pointer to const, hence the
// cast.
std::shared_ptr<Projection_transformation> Spatial_reference_impl::get_transformation_to_gcs() const
{
    // A new transformation each time, outside the transformation cache, with
    // no datum shift: the two systems share their datum.
    return Projection_transformation::create_with_geographic_transformation(
        std::const_pointer_cast<Spatial_reference>(shared_from_this()), get_gcs(),
        Composite_geographic_transformation::create(), nullptr);
}

std::shared_ptr<Projection_transformation> Spatial_reference_impl::get_transformation_from_gcs() const
{
    // Source and target change places; the composite again carries no datum shift.
    return Projection_transformation::create_with_geographic_transformation(get_gcs(),
        std::const_pointer_cast<Spatial_reference>(shared_from_this()), Composite_geographic_transformation::create(),
        nullptr);
}

int Spatial_reference_impl::convert_gcs_points(
    const std::vector<Point_2D>& source, std::vector<Point_2D>& destination, bool to_gcs) const
{
    // Empty input returns 0 before the system type is looked at, so here even a local system does
    // not throw.
    if (source.empty())
        return 0;
    // destination is not resized here: the caller sizes it first, and reads back no more slots
    // than the returned count.
    if (destination.size() < source.size())
        throw_invalid_argument("coordsSrc.size() > coordsDst.size()");
    switch (get_coordinate_system_type()) {
    case local:
        throw_invalid_call();
    case geographic:
        std::copy(source.begin(), source.end(), destination.begin());
        return static_cast<int>(source.size());
    default:
        return project_point_run(to_gcs ? get_transformation_to_gcs() : get_transformation_from_gcs(), source.data(),
            static_cast<int>(source.size()), destination.data());
    }
}

int Spatial_reference_impl::to_gcs_points(const std::vector<Point_2D>& source, std::vector<Point_2D>& destination) const
{
    return convert_gcs_points(source, destination, true);
}

int Spatial_reference_impl::from_gcs_points(
    const std::vector<Point_2D>& source, std::vector<Point_2D>& destination) const
{
    return convert_gcs_points(source, destination, false);
}

double Spatial_reference_impl::convergence_angle(const Point_2D& point) const
{
    switch (get_coordinate_system_type()) {
    case geographic:
        return 0;
    case local:
        throw_invalid_argument("convergence_angle for local CS");
    default:
        break;
    }
    Point_2D geographic;
    // A run of one point: any count but 1 means it has no geographic position, and the answer is
    // then NaN, not an exception.
    if (project_point_run(get_transformation_to_gcs(), &point, 1, &geographic) != 1)
        return std::numeric_limits<double>::quiet_NaN();
    // Geographic and local systems have left in the switch, so the object is cast to a projected
    // one without a further check.
    auto* projcs = static_cast<pe_projcs*>(const_cast<pe_object*>(coord_sys_->get_pe_coordsys()));
    return pe_projcs_convergence_angle(projcs, geographic.x, geographic.y);
}

} // namespace Vexa_runtimecore::Geometry
