#pragma once

#include "geometry/operators/Operator.h"

#include <memory>

namespace Vexa_runtimecore::Geometry {

class Geometry;

// The part of a polyline, or of a polygon's boundary, between two distances
// measured along it from its first vertex through its paths in order: linear
// referencing, such as the stretch of a route between two measures. Cut
// segments keep their kind, so arcs and Beziers stay curves.
class Operator_sub_curve : public Operator
{
public:
    // The factory's instance (Operator_type::Sub_curve).
    static std::shared_ptr<Operator_sub_curve> local();

    // The stretch from from_distance to to_distance as a polyline; with
    // as_ratio both are fractions of the planar length. A range that covers
    // the whole of a polyline gives the polyline itself back, which is why
    // the input is shared. A start before the curve is its first vertex; a
    // start at or past its end gives an empty polyline. from_distance above
    // to_distance throws Invalid_argument "fromDistance is greater than
    // toDistance"; a null input, a NaN distance or an input that is neither
    // a polyline nor a polygon throws Invalid_argument.
    virtual std::shared_ptr<Geometry> execute(
        std::shared_ptr<Geometry> geometry, double from_distance, double to_distance, bool as_ratio) const = 0;

protected:
    using Operator::Operator;
};

} // namespace Vexa_runtimecore::Geometry
