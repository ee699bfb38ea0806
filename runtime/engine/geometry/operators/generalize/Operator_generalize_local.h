/*
 * The geometry form runs the thinning before it returns, while the cursor form only checks its
 * input and sets up a cursor that works as it is read.
 */
#pragma once

#include "geometry/operators/generalize/Operator_generalize.h"

namespace Vexa_runtimecore::Geometry {

class Operator_factory;

// The engine's generalize operator: its work is done by
// OperatorGeneralizeCursor.
class Operator_generalize_local final : public Operator_generalize
{
public:
    explicit Operator_generalize_local(Operator_factory* factory);

    // Must stay the type by which local() looks the operator up.
    Operator_type get_type() const override;
    std::shared_ptr<Geometry> execute(std::shared_ptr<Geometry> geometry, double max_deviation,
        bool remove_degenerate_parts, Progress_tracker* progress_tracker) const override;
    std::shared_ptr<Geometry_cursor> execute(std::shared_ptr<Geometry_cursor> geometries, double max_deviation,
        bool remove_degenerate_parts, Progress_tracker* progress_tracker) const override;
};

} // namespace Vexa_runtimecore::Geometry
