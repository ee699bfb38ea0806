/*
 * Declares the by-length densify operator.
 */
#pragma once

#include "geometry/operators/densify/Operator_densify_by_length.h"

namespace Vexa_runtimecore::Geometry {

class Operator_factory;

// Densification by length: an Operator_densify_local_cursor with the
// deviation and angle limits off.
class Operator_densify_by_length_local final : public Operator_densify_by_length
{
public:
    explicit Operator_densify_by_length_local(Operator_factory* factory);

    Operator_type get_type() const override;
    // Throws on a non-positive limit even for a geometry that would come back unchanged.
    std::shared_ptr<Geometry> execute(std::shared_ptr<Geometry> geometry, double max_segment_length,
        Progress_tracker* progress_tracker) const override;
    // The limit is checked during the call, but nothing is densified until the returned cursor is
    // asked for its first geometry.
    std::shared_ptr<Geometry_cursor> execute(std::shared_ptr<Geometry_cursor> input_cursor,
        double max_segment_length, Progress_tracker* progress_tracker) const override;
};

} // namespace Vexa_runtimecore::Geometry
