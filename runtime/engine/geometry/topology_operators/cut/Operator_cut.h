#pragma once

#include "geometry/model/Shared_callback_ref.h"
#include "geometry/operators/Operator.h"

#include <memory>

namespace Vexa_runtimecore::Geometry {

class Geometry;
class Geometry_cursor;

// Splits a polyline or polygon by a polyline into the parts left of it,
// right of it, those whose side cannot be told, and the rest it does not
// reach.
class Operator_cut : public Operator
{
public:
    // A cursor over [left, right, undetermined parts..., uncut part]; empty
    // when nothing was cut or the cuttee is neither a polyline nor a
    // polygon. Every part is made before this returns: the cuttee and the
    // cutter are only borrowed. consider_touch lets a cutter that only
    // touches a polyline split it there. The tracker is not used.
    virtual std::shared_ptr<Geometry_cursor> execute(bool consider_touch, const Geometry& cuttee,
        const Geometry& cutter, const std::shared_ptr<Spatial_reference>& spatial_reference,
        Progress_tracker* progress_tracker) const = 0;

protected:
    using Operator::Operator;
};

} // namespace Vexa_runtimecore::Geometry
