/*
 * Declares the concrete length operator, which holds no state of its own, so one object can serve
 * calls with different geometries and references.
 */
#pragma once

#include "geometry/geodetic/shape_preserving_length/Operator_shape_preserving_length.h"

namespace Vexa_runtimecore::Geometry {

class Operator_shape_preserving_length_local final : public Operator_shape_preserving_length
{
public:
    explicit Operator_shape_preserving_length_local(Operator_factory* factory);

    Operator_type get_type() const override;
    double execute(const Geometry& geometry, const std::shared_ptr<Spatial_reference>& spatial_reference,
        Progress_tracker* progress_tracker) const override;
};

} // namespace Vexa_runtimecore::Geometry
