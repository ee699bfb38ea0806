/*
 * Declares the operator that offsets geometries by a distance, in a single call or through a
 * cursor over many inputs.
 */
#pragma once

#include "geometry/topology_operators/edit/Operator_offset.h"

namespace Vexa_runtimecore::Geometry {

class Operator_factory;

// The engine's offset operator over the offset body of construction.
class Operator_offset_local final : public Operator_offset
{
public:
    explicit Operator_offset_local(Operator_factory* factory);

    Operator_type get_type() const override;
    // Throws for a null geometry. The tracker is handed to the offset body and not called per
    // geometry.
    std::shared_ptr<Geometry> execute(const std::shared_ptr<Geometry>& geometry,
        const std::shared_ptr<Spatial_reference>& spatial_reference, double distance, int join_type, double bevel_ratio,
        double flatten_error, Progress_tracker* progress_tracker) const override;
    // Throws for a null input; the offsets are computed later, as the returned cursor is read.
    std::shared_ptr<Geometry_cursor> execute(std::shared_ptr<Geometry_cursor> input,
        const std::shared_ptr<Spatial_reference>& spatial_reference, double distance, int join_type, double bevel_ratio,
        double flatten_error, Progress_tracker* progress_tracker) const override;
};

} // namespace Vexa_runtimecore::Geometry
