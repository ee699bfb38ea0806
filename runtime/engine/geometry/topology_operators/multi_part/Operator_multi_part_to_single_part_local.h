/*
 * Declares the concrete splitter, which adds no state to its abstract base.
 */
#pragma once

#include "geometry/topology_operators/multi_part/Operator_multi_part_to_single_part.h"

namespace Vexa_runtimecore::Geometry {

class Operator_factory;

// The engine's multi-part splitter: its work is done by
// Operator_multi_part_to_single_part_cursor.
class Operator_multi_part_to_single_part_local final : public Operator_multi_part_to_single_part
{
public:
    // The factory is only passed on to the base class.
    explicit Operator_multi_part_to_single_part_local(Operator_factory* factory);

    Operator_type get_type() const override;
    // Takes the input by value and moves it into the cursor, which then shares its ownership.
    std::shared_ptr<Geometry_cursor> execute(std::shared_ptr<Geometry_cursor> input,
        const std::shared_ptr<Spatial_reference>& spatial_reference, Progress_tracker* progress_tracker) const override;
};

} // namespace Vexa_runtimecore::Geometry
