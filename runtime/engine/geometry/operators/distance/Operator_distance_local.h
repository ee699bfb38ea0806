/*
 * Declares the concrete distance operator that measures through Distance_calculator. It adds no
 * data members and both execute overloads are const, so it carries no search state from one call
 * to the next.
 */
#pragma once

#include "geometry/operators/distance/Operator_distance.h"

namespace Vexa_runtimecore::Geometry {

class Operator_distance_local final : public Operator_distance
{
public:
    explicit Operator_distance_local(Operator_factory* factory);

    Operator_type get_type() const override;
    double execute(const Geometry& geometry1, const Geometry& geometry2, Progress_tracker* progress_tracker,
        Closest_point_info* nearest1, Closest_point_info* nearest2, double max_distance) const override;
    double execute(
        const Geometry& geometry1, const Geometry& geometry2, Progress_tracker* progress_tracker) const override;
};

} // namespace Vexa_runtimecore::Geometry
