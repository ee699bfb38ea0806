#pragma once

#include "geometry/base/Point_2D.h"
#include "geometry/base/Point_3D.h"
#include "geometry/model/Shared_callback_ref.h"
#include "geometry/operators/Operator.h"

#include <memory>

namespace Vexa_runtimecore::Geometry {

class Geometry;
class Geometry_cursor;
class Projection_transformation;
class Spatial_reference;

// Moves geometries between spatial references: out of the input's
// projection, through the datum change, into the output's longitude range
// and projection, clipped to the horizons on the way. Also folds geometries
// of a wrapping coordinate system into its principal range.
class Operator_project : public Operator
{
public:
    // The factory's instance.
    static std::shared_ptr<Operator_project> local();

    // The geometry in the transformation's output reference; the input
    // itself for an identity or an empty geometry. A null transformation
    // throws Invalid_argument.
    virtual std::shared_ptr<Geometry> execute(const std::shared_ptr<Geometry>& geometry,
        const std::shared_ptr<Projection_transformation>& transformation, Progress_tracker* progress_tracker) const = 0;
    // A cursor projecting the input's geometries one per next(); the input
    // cursor itself for an identity. A null cursor or transformation throws
    // Invalid_argument.
    virtual std::shared_ptr<Geometry_cursor> execute(std::shared_ptr<Geometry_cursor> geometries,
        const std::shared_ptr<Projection_transformation>& transformation, Progress_tracker* progress_tracker) const = 0;

    // count points projected from input into output. Points lost at a
    // horizon are dropped and the survivors packed at the front: the return
    // is their number. z passes unchanged (scaled with x and y between two
    // local references).
    virtual int transform(const std::shared_ptr<Projection_transformation>& transformation, const Point_3D* input,
        int count, Point_3D* output) const = 0;
    virtual int transform(const std::shared_ptr<Projection_transformation>& transformation, const Point_2D* input,
        int count, Point_2D* output) const = 0;

    // The geometry cut to the latitudes of the reference's pannable extent
    // and folded into its x range. A null argument or a reference that does
    // not pan throws Invalid_argument.
    virtual std::shared_ptr<Geometry> fold_into_range(const std::shared_ptr<Geometry>& geometry,
        const std::shared_ptr<Spatial_reference>& spatial_reference) const = 0;
    // As fold_into_range, after cutting lines and rings at every seam they
    // cross, along the given geodetic curve type (1 loxodrome, 2 great
    // elliptic, 3 normal section, any other the geodesic).
    virtual std::shared_ptr<Geometry> cut_and_fold_into_range(const std::shared_ptr<Geometry>& geometry,
        const std::shared_ptr<Spatial_reference>& spatial_reference, int curve_type) const = 0;
    // The geometry moved by whole turns (or unwrapped vertex by vertex when
    // it spans half a turn or more) so that it lies near the longitude x; a
    // NaN x keeps the first vertex where it is.
    virtual std::shared_ptr<Geometry> shift_near_longitude(const std::shared_ptr<Geometry>& geometry,
        const std::shared_ptr<Spatial_reference>& spatial_reference, double x) const = 0;

protected:
    using Operator::Operator;
};

} // namespace Vexa_runtimecore::Geometry
