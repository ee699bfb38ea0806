#pragma once

#include "geometry/model/Shared_callback_ref.h"
#include "geometry/operators/Operator.h"

#include <memory>

namespace Vexa_runtimecore::Geometry {

class Geometry;
class Geometry_cursor;

// The smallest convex geometry holding the input: of one geometry at a
// time, or of all geometries of a cursor merged into one hull. Geometries
// that are their own hull come back as the same object.
class Operator_convex_hull : public Operator
{
public:
    // The factory's instance.
    static std::shared_ptr<Operator_convex_hull> local();

    // A convex input itself; a lone segment or a two-point multipoint as a
    // polyline; else the hull polygon. The tracker is not used.
    virtual std::shared_ptr<Geometry> execute(
        const std::shared_ptr<Geometry>& geometry, Progress_tracker* progress_tracker) const = 0;
    // The hulls of the input's geometries one per next(), or with merge one
    // hull of them all. A null input throws Invalid_argument.
    virtual std::shared_ptr<Geometry_cursor> execute(
        std::shared_ptr<Geometry_cursor> geometries, bool merge, Progress_tracker* progress_tracker) const = 0;
    // Empty geometries, points, envelopes, one point, a single path of up to
    // two vertices and a polygon of one strictly convex clockwise ring.
    virtual bool is_convex(const Geometry& geometry, Progress_tracker* progress_tracker) const = 0;

protected:
    using Operator::Operator;
};

} // namespace Vexa_runtimecore::Geometry
