#pragma once

#include "geometry/model/Shared_callback_ref.h"
#include "geometry/operators/Operator.h"

#include <memory>

namespace Vexa_runtimecore::Geometry {

class Geometry;
class Geometry_cursor;

// Densification by length alone: the densify operator with its curve limits
// off, so straight segments are split into equal pieces no longer than
// max_segment_length and curves into equal parameter steps.
class Operator_densify_by_length : public Operator
{
public:
    // max_segment_length <= 0 throws Invalid_argument (NaN passes and
    // densifies nothing).
    virtual std::shared_ptr<Geometry> execute(
        std::shared_ptr<Geometry> geometry, double max_segment_length, Progress_tracker* progress_tracker) const = 0;
    virtual std::shared_ptr<Geometry_cursor> execute(std::shared_ptr<Geometry_cursor> input_cursor,
        double max_segment_length, Progress_tracker* progress_tracker) const = 0;

    // The process-wide instance.
    static std::shared_ptr<Operator_densify_by_length> local();

protected:
    using Operator::Operator;
};

} // namespace Vexa_runtimecore::Geometry
