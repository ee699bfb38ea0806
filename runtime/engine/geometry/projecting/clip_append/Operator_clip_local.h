/*
 * Declares the concrete clip operator, which adds no data members to its base.
 */
#pragma once

#include "geometry/projecting/clip_append/Operator_clip.h"

namespace Vexa_runtimecore::Geometry {

class Operator_factory;

// The engine's clip operator over clip_to_envelope.
class Operator_clip_local final : public Operator_clip
{
public:
    explicit Operator_clip_local(Operator_factory* factory);
    Operator_type get_type() const override;
    // Clips at once, so an error in the clip reaches the caller from this call.
    std::shared_ptr<Geometry> execute(const std::shared_ptr<Geometry>& geometry, const Envelope_2D& extent,
        const std::shared_ptr<Spatial_reference>& spatial_reference,
        Progress_tracker* progress_tracker) const override;
    // Clips nothing itself: errors in a geometry surface from the returned cursor's next().
    std::shared_ptr<Geometry_cursor> execute(std::shared_ptr<Geometry_cursor> geometries, const Envelope_2D& extent,
        const std::shared_ptr<Spatial_reference>& spatial_reference,
        Progress_tracker* progress_tracker) const override;
};

} // namespace Vexa_runtimecore::Geometry
