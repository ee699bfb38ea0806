#pragma once

#include "geometry/model/Shared_callback_ref.h"
#include "geometry/operators/Operator.h"

#include <memory>

namespace Vexa_runtimecore::Geometry {

class Geometry_cursor;

// Joins two geometry streams into one: the first, then the second.
class Operator_append_cursors : public Operator
{
public:
    // The factory's instance.
    static std::shared_ptr<Operator_append_cursors> local();

    // A cursor over the first stream and then the second; ids are those the
    // two streams report, not renumbered. A null cursor throws
    // Invalid_argument. The tracker is not used.
    virtual std::shared_ptr<Geometry_cursor> execute(std::shared_ptr<Geometry_cursor> first,
        std::shared_ptr<Geometry_cursor> second, Progress_tracker* progress_tracker) const = 0;

protected:
    using Operator::Operator;
};

} // namespace Vexa_runtimecore::Geometry
