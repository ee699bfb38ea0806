/*
 * Declares the concrete geodetic distance operator created with a factory. It adds no fields, so
 * the working state of a calculation stays in a local object of execute().
 */
#pragma once

#include "geometry/geodetic/distance/Operator_geodetic_distance.h"

namespace Vexa_runtimecore::Geometry {

class Operator_geodetic_distance_local final : public Operator_geodetic_distance
{
public:
    explicit Operator_geodetic_distance_local(Operator_factory* factory);

    Operator_type get_type() const override;
    double execute(const Geometry& geometry1, const Geometry& geometry2,
        const std::shared_ptr<Spatial_reference>& spatial_reference, int curve_type,
        Progress_tracker* progress_tracker) const override;
};

} // namespace Vexa_runtimecore::Geometry
