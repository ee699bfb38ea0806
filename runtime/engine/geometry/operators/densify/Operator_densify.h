#pragma once

#include "geometry/model/Shared_callback_ref.h"
#include "geometry/operators/Operator.h"

#include <memory>

namespace Vexa_runtimecore::Geometry {

class Geometry;
class Geometry_cursor;

// Inserts vertices into lines, polygons, envelopes and lone segments so that
// no piece is longer than max_segment_length and no piece of a curve strays
// more than max_deviation from it or turns by more than max_angle. Each limit
// is off when it is not positive or is NaN.
class Operator_densify : public Operator
{
public:
    // The densified geometry; points, multipoints and empty geometries come
    // back as the very object given. No limit is checked: all three may be
    // off.
    virtual std::shared_ptr<Geometry> execute(std::shared_ptr<Geometry> geometry, double max_segment_length,
        double max_deviation, double max_angle, Progress_tracker* progress_tracker) const = 0;
    // A cursor densifying each geometry of the input; max_segment_length <= 0
    // throws Invalid_argument (NaN passes).
    virtual std::shared_ptr<Geometry_cursor> execute(std::shared_ptr<Geometry_cursor> input_cursor,
        double max_segment_length, double max_deviation, double max_angle,
        Progress_tracker* progress_tracker) const = 0;

    // The process-wide instance.
    static std::shared_ptr<Operator_densify> local();

protected:
    using Operator::Operator;
};

} // namespace Vexa_runtimecore::Geometry
