/*
 * Adds no fields to its base: what one call needs is kept in the cursor it returns, so separate
 * calls share nothing through this class.
 */
#pragma once

#include "geometry/topology_operators/auto_complete/Operator_auto_complete.h"

namespace Vexa_runtimecore::Geometry {

class Operator_factory;

// The engine's auto-complete operator: its work is done by
// Operator_auto_complete_cursor.
class Operator_auto_complete_local final : public Operator_auto_complete
{
public:
    explicit Operator_auto_complete_local(Operator_factory* factory);

    Operator_type get_type() const override;
    std::shared_ptr<Geometry_cursor> execute(std::shared_ptr<Geometry_cursor> polygons,
        std::shared_ptr<Geometry_cursor> polylines, const std::shared_ptr<Spatial_reference>& spatial_reference,
        Progress_tracker* progress_tracker) const override;
};

} // namespace Vexa_runtimecore::Geometry
