/*
 * Declares the general densify operator. It keeps nothing between calls: each execution makes a
 * fresh cursor that holds the limits and the scratch storage.
 */
#pragma once

#include "geometry/operators/densify/Operator_densify.h"

namespace Vexa_runtimecore::Geometry {

class Operator_factory;

// The densify operator: each execution runs an Operator_densify_local_cursor.
class Operator_densify_local final : public Operator_densify
{
public:
    explicit Operator_densify_local(Operator_factory* factory);

    Operator_type get_type() const override;
    std::shared_ptr<Geometry> execute(std::shared_ptr<Geometry> geometry, double max_segment_length,
        double max_deviation, double max_angle, Progress_tracker* progress_tracker) const override;
    // Needs a positive or NaN length limit, while the single form accepts any value.
    std::shared_ptr<Geometry_cursor> execute(std::shared_ptr<Geometry_cursor> input_cursor,
        double max_segment_length, double max_deviation, double max_angle,
        Progress_tracker* progress_tracker) const override;
};

} // namespace Vexa_runtimecore::Geometry
