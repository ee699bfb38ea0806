#pragma once

#include "geometry/model/Shared_callback_ref.h"
#include "geometry/operators/Operator.h"

#include <memory>

namespace Vexa_runtimecore::Geometry {

class Geometry;
class Geometry_cursor;

// Thins polylines and polygons by Douglas-Peucker so that no removed vertex
// lies farther than the maximum deviation from the result; curves are first
// replaced by chords.
class Operator_generalize : public Operator
{
public:
    // The factory's instance.
    static std::shared_ptr<Operator_generalize> local();

    // The generalization of one geometry, which is itself the result where
    // nothing is to be done (points, empty multipaths). A null geometry throws
    // Invalid_argument.
    virtual std::shared_ptr<Geometry> execute(std::shared_ptr<Geometry> geometry, double max_deviation,
        bool remove_degenerate_parts, Progress_tracker* progress_tracker) const = 0;
    // A cursor over the generalizations of the input's geometries; a null
    // input throws Invalid_argument. The tracker is borrowed: it must outlive
    // the cursor.
    virtual std::shared_ptr<Geometry_cursor> execute(std::shared_ptr<Geometry_cursor> geometries, double max_deviation,
        bool remove_degenerate_parts, Progress_tracker* progress_tracker) const = 0;

protected:
    using Operator::Operator;
};

} // namespace Vexa_runtimecore::Geometry
