/*
 * Declares the operator for what two geometries do not share, offered for one pair or for a cursor
 * of inputs that meet the same second geometry.
 */
#pragma once

#include "geometry/operators/difference/Operator_symmetric_difference.h"

namespace Vexa_runtimecore::Geometry {

class Operator_factory;

// The engine's symmetric difference operator: its work is done by
// Operator_symmetric_difference_cursor.
class Operator_symmetric_difference_local final : public Operator_symmetric_difference
{
public:
    explicit Operator_symmetric_difference_local(Operator_factory* factory);

    Operator_type get_type() const override;
    std::shared_ptr<Geometry> execute(const std::shared_ptr<Geometry>& geometry_a,
        const std::shared_ptr<Geometry>& geometry_b, const std::shared_ptr<Spatial_reference>& spatial_reference,
        Progress_tracker* progress_tracker) const override;
    // The second cursor stands for a single geometry: Operator_symmetric_difference_cursor takes
    // its first and never asks for another.
    std::shared_ptr<Geometry_cursor> execute(std::shared_ptr<Geometry_cursor> input,
        std::shared_ptr<Geometry_cursor> second, const std::shared_ptr<Spatial_reference>& spatial_reference,
        Progress_tracker* progress_tracker) const override;
};

} // namespace Vexa_runtimecore::Geometry
