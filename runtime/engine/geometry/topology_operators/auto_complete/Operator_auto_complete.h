#pragma once

#include "geometry/model/Shared_callback_ref.h"
#include "geometry/operators/Operator.h"

#include <memory>

namespace Vexa_runtimecore::Geometry {

class Geometry_cursor;

// Completes a polygon coverage: the new polygons of every region that
// sketched polylines, with the boundaries of the existing polygons, close
// off outside all existing polygons.
class Operator_auto_complete : public Operator
{
public:
    // A cursor over the new polygons; both inputs are read on its first
    // next(), the polygons (dissolved first) only when a polyline was
    // given. Geometries of other types in either input are skipped. A null
    // input throws Invalid_argument.
    virtual std::shared_ptr<Geometry_cursor> execute(std::shared_ptr<Geometry_cursor> polygons,
        std::shared_ptr<Geometry_cursor> polylines, const std::shared_ptr<Spatial_reference>& spatial_reference,
        Progress_tracker* progress_tracker) const = 0;

protected:
    using Operator::Operator;
};

} // namespace Vexa_runtimecore::Geometry
