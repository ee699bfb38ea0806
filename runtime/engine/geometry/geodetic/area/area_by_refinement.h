#pragma once

#include "geometry/geodetic/area/Shape_preserving_area_context.h"

#include <functional>
#include <memory>

namespace Vexa_runtimecore::Geometry {

class Geometry;

// A first densification step for a piece, in its spatial reference's
// units, and the number of steps its outline holds.
struct Initial_step
{
    double step = 0.0;
    double count = 0.0;
};

// The shape-preserving area of one piece (in the context's spatial
// reference) by densifying it ever finer and taking the planar area of its
// image in an equal-area projection, until the results settle to 1e-8 or
// the halvings run out: at most eight, or four once the outline holds
// 65000 steps.
double calculate_area_by_refinement(
    const std::shared_ptr<Geometry>& piece, const Shape_preserving_area_context& context);

// The refinement loop both methods share: evaluate at the initial step,
// then at half the step each time, until two halvings in a row change the
// result by about 1e-8 of it or less, or the area is at most 1. The
// halvings are counted from first_halving and end after the eighth, or after
// the fourth once the outline holds 65000 steps; a step below shortest_step
// ends them with the result before it. The result is extrapolated to the
// zero step where the changes shrink as the square of the step.
double halve_until_settled(const Initial_step& initial, int first_halving, double shortest_step,
    const std::function<double(double step)>& evaluate);

// Twice the mean segment, or the planar length that matches 25 km on the
// earth when that is shorter; 1 in place of 0.
Initial_step estimate_initial_step(const Geometry& piece, const std::shared_ptr<Spatial_reference>& spatial_reference,
    Progress_tracker* progress_tracker);

// The planar area in an equal-area projection of the piece densified to
// segments of at most step.
double calculate_area_with_step(
    const std::shared_ptr<Geometry>& piece, const Shape_preserving_area_context& context, double step);

} // namespace Vexa_runtimecore::Geometry
