/*
 * Declares the concrete operator behind densifying by segment length: one overload answers with a
 * finished geometry, the other with a cursor over many. The class adds no fields, so the limits
 * and the tracker of a call live in the cursor built for it, not in the operator.
 */
#pragma once

#include "geometry/geodetic/densify/Operator_geodetic_densify_by_length.h"

namespace Vexa_runtimecore::Geometry {

class Operator_geodetic_densify_by_length_local final : public Operator_geodetic_densify_by_length
{
public:
    explicit Operator_geodetic_densify_by_length_local(Operator_factory* factory);

    Operator_type get_type() const override;
    std::shared_ptr<Geometry> execute(const std::shared_ptr<Geometry>& geometry, double max_segment_length,
        const std::shared_ptr<Spatial_reference>& spatial_reference, int curve_type,
        Progress_tracker* progress_tracker) const override;
    std::shared_ptr<Geometry_cursor> execute(std::shared_ptr<Geometry_cursor> input, double max_segment_length,
        const std::shared_ptr<Spatial_reference>& spatial_reference, int curve_type,
        Progress_tracker* progress_tracker) const override;
};

} // namespace Vexa_runtimecore::Geometry
