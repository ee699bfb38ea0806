/*
 * Declares the operator's two forms, which differ in when the work happens and so in where its
 * errors surface.
 */
#pragma once

#include "geometry/topology_operators/buffer/Operator_buffer.h"

namespace Vexa_runtimecore::Geometry {

class Operator_factory;

// The engine's planar buffer operator over the buffer body of construction.
class Operator_buffer_local final : public Operator_buffer
{
public:
    explicit Operator_buffer_local(Operator_factory* factory);

    Operator_type get_type() const override;
    // The polygon is finished on return, so a failure in the computation leaves this call.
    std::shared_ptr<Geometry> execute(const std::shared_ptr<Geometry>& geometry,
        const std::shared_ptr<Spatial_reference>& spatial_reference, double distance,
        Progress_tracker* progress_tracker) const override;
    // Failures while buffering a geometry come from the returned cursor's next() when not merging.
    std::shared_ptr<Geometry_cursor> execute(std::shared_ptr<Geometry_cursor> input,
        const std::shared_ptr<Spatial_reference>& spatial_reference, const std::vector<double>& distances, bool merge,
        Progress_tracker* progress_tracker) const override;
};

} // namespace Vexa_runtimecore::Geometry
