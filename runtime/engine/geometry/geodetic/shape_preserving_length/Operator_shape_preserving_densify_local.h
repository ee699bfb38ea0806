/*
 * Declares the concrete densify operator, which keeps no data of its own: all limits arrive with
 * each call, and both execute overloads lead to the same geodetic cursor.
 */
#pragma once

#include "geometry/geodetic/shape_preserving_length/Operator_shape_preserving_densify.h"

namespace Vexa_runtimecore::Geometry {

class Operator_shape_preserving_densify_local final : public Operator_shape_preserving_densify
{
public:
    // The factory is only passed on to the base class.
    explicit Operator_shape_preserving_densify_local(Operator_factory* factory);

    Operator_type get_type() const override;
    std::shared_ptr<Geometry> execute(const std::shared_ptr<Geometry>& geometry,
        const std::shared_ptr<Spatial_reference>& spatial_reference, double max_segment_length, double max_deviation,
        double max_angle, Progress_tracker* progress_tracker) const override;
    // Takes over the caller's reference to the input; a null input throws Invalid_argument.
    std::shared_ptr<Geometry_cursor> execute(std::shared_ptr<Geometry_cursor> input,
        const std::shared_ptr<Spatial_reference>& spatial_reference, double max_segment_length, double max_deviation,
        double max_angle, Progress_tracker* progress_tracker) const override;
};

} // namespace Vexa_runtimecore::Geometry
