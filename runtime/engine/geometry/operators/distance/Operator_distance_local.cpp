/*
 * Settles the inputs that need no search, runs each remaining call through a Distance_calculator
 * of its own, and turns a distance that the cap rules out into NaN.
 */
#include "geometry/operators/distance/Operator_distance_local.h"

#include "geometry/model/Geometry.h"
#include "geometry/operators/distance/Distance_calculator.h"

#include <cmath>
#include <limits>

namespace Vexa_runtimecore::Geometry {

Operator_distance_local::Operator_distance_local(Operator_factory* factory)
    : Operator_distance(factory)
{ }

Operator_type Operator_distance_local::get_type() const
{
    return Operator_type::Distance;
}

double Operator_distance_local::execute(const Geometry& geometry1, const Geometry& geometry2,
    Progress_tracker* progress_tracker, Closest_point_info* nearest1, Closest_point_info* nearest2,
    double max_distance) const
{
    if (geometry1.is_empty() || geometry2.is_empty())
        return std::numeric_limits<double>::quiet_NaN();
    // A NaN cap must not reach the calculator: best_ would be NaN, no distance would compare below
    // it, and nothing would be found.
    if (std::isnan(max_distance))
        max_distance = std::numeric_limits<double>::infinity();
    Distance_calculator calculator(progress_tracker, max_distance);
    // Infinity means nothing was found: with a cap of 10 it becomes NaN, without one it is
    // returned.
    const double distance = calculator.calculate(geometry1, geometry2, nearest1, nearest2);
    // A distance at the cap is not below it; a negative cap is below any.
    return max_distance >= distance ? distance : std::numeric_limits<double>::quiet_NaN();
}

double Operator_distance_local::execute(
    const Geometry& geometry1, const Geometry& geometry2, Progress_tracker* progress_tracker) const
{
    return execute(geometry1, geometry2, progress_tracker, nullptr, nullptr, std::numeric_limits<double>::quiet_NaN());
}

} // namespace Vexa_runtimecore::Geometry
