/*
 * Screens the arguments of a geodetic distance call and leaves the measuring to a calculator built
 * for that one call. The order of the checks decides the outcome: the reference first, then the
 * geometry types, then emptiness.
 */
#include "geometry/geodetic/distance/Operator_geodetic_distance_local.h"

#include "geometry/base/Geometry_type.h"
#include "geometry/errors/geometry_errors.h"
#include "geometry/geodetic/distance/Geodetic_distance_calculator.h"
#include "geometry/model/Geometry.h"
#include "geometry/spatial_reference/Spatial_reference.h"

namespace Vexa_runtimecore::Geometry {

namespace {

constexpr int geographic = 1;
constexpr int distance_projected = 2;

bool is_point_like(const Geometry& geometry)
{
    return (geometry.get_type() & Geometry_kind::point_like) != 0;
}

} // namespace

Operator_geodetic_distance_local::Operator_geodetic_distance_local(Operator_factory* factory)
    : Operator_geodetic_distance(factory)
{ }

Operator_type Operator_geodetic_distance_local::get_type() const
{
    return Operator_type::Geodetic_distance;
}

double Operator_geodetic_distance_local::execute(const Geometry& geometry1, const Geometry& geometry2,
    const std::shared_ptr<Spatial_reference>& spatial_reference, int curve_type, Progress_tracker*) const
{
    // A null reference is given kind 0, so it fails the same test as a local one.
    const int kind = spatial_reference != nullptr ? spatial_reference->get_coordinate_system_type() : 0;
    if (kind != geographic && kind != distance_projected)
        throw_invalid_argument();
    // One point set is enough to pass; beside a non-empty polygon, the calculator then answers
    // NaN.
    if (!is_point_like(geometry1) && !is_point_like(geometry2))
        throw_invalid_argument("geodetic_distance: Only point and multipoints are presently supported.");
    // This has to come before the calculator, which returns NaN for an empty set. Two empty
    // polygons never get here, as the type check has already thrown.
    if (geometry1.is_empty() || geometry2.is_empty())
        return 0.0;
    Geodetic_distance_calculator calculator(spatial_reference, curve_type);
    return calculator.calculate(geometry1, geometry2);
}

} // namespace Vexa_runtimecore::Geometry
