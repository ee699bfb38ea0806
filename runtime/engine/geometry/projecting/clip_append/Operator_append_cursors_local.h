/*
 * Declares the concrete append operator, which adds no data members to its base.
 */
#pragma once

#include "geometry/projecting/clip_append/Operator_append_cursors.h"

namespace Vexa_runtimecore::Geometry {

class Operator_factory;

// The engine's append-cursors operator.
class Operator_append_cursors_local final : public Operator_append_cursors
{
public:
    explicit Operator_append_cursors_local(Operator_factory* factory);
    // Has to match the key that Operator_append_cursors::local() asks the factory for, since the
    // cast there is unchecked.
    Operator_type get_type() const override;
    std::shared_ptr<Geometry_cursor> execute(std::shared_ptr<Geometry_cursor> first,
        std::shared_ptr<Geometry_cursor> second, Progress_tracker* progress_tracker) const override;
};

} // namespace Vexa_runtimecore::Geometry
