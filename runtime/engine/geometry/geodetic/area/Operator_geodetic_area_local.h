/*
 * Declares the concrete geodetic area operator, which hands shape-preserving measures to their own
 * operator and gives every other curve type a new calculator per call.
 */
#pragma once

#include "geometry/geodetic/area/Operator_geodetic_area.h"

namespace Vexa_runtimecore::Geometry {

class Operator_geodetic_area_local final : public Operator_geodetic_area
{
public:
    explicit Operator_geodetic_area_local(Operator_factory* factory);

    Operator_type get_type() const override;
    double execute(const Geometry& geometry, const std::shared_ptr<Spatial_reference>& spatial_reference,
        int curve_type, Progress_tracker* progress_tracker) const override;
};

} // namespace Vexa_runtimecore::Geometry
