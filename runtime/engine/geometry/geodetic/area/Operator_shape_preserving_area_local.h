/*
 * Declares the concrete shape-preserving operator, which adds no data members: execute is const
 * and passes its arguments on to calculate_shape_preserving_area.
 */
#pragma once

#include "geometry/geodetic/area/Operator_shape_preserving_area.h"

namespace Vexa_runtimecore::Geometry {

class Operator_shape_preserving_area_local final : public Operator_shape_preserving_area
{
public:
    explicit Operator_shape_preserving_area_local(Operator_factory* factory);

    Operator_type get_type() const override;
    double execute(const Geometry& geometry, const std::shared_ptr<Spatial_reference>& spatial_reference,
        Progress_tracker* progress_tracker) const override;
};

} // namespace Vexa_runtimecore::Geometry
