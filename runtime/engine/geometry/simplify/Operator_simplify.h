#pragma once

#include "geometry/model/Shared_callback_ref.h"
#include "geometry/operators/Operator.h"
#include "geometry/topology/Non_simple_result.h"

#include <memory>

namespace Vexa_runtimecore::Geometry {

class Geometry;
class Geometry_cursor;
class Spatial_reference;

// Tests whether geometries can be stored as features and repairs those that
// cannot: exact duplicates leave multipoints, too short segments leave
// polylines, polygons are cracked, clustered and re-oriented. A geometry
// remembers the verdict with its tolerance, so a second test or repair of
// an unchanged geometry costs nothing; force ignores what it remembers.
class Operator_simplify : public Operator
{
public:
    // The factory's instance.
    static std::shared_ptr<Operator_simplify> local();

    // The full test with force false and no report.
    virtual bool is_simple(const Geometry& geometry, const std::shared_ptr<Spatial_reference>& sr,
        Progress_tracker* progress_tracker) const = 0;
    // Fit to be stored as a feature (a polyline may cross itself); reads and
    // records the remembered verdict. The report may be null.
    virtual bool is_simple(const Geometry& geometry, const std::shared_ptr<Spatial_reference>& sr, bool force_test,
        Non_simple_result* result, Progress_tracker* progress_tracker) const = 0;
    // Simple in the plane by every rule; nothing remembered is read.
    virtual bool is_simple_strict(const Geometry& geometry, const std::shared_ptr<Spatial_reference>& sr,
        bool force_test, Non_simple_result* result, Progress_tracker* progress_tracker) const = 0;
    // The repaired geometry, or the input itself where nothing is to be
    // done. The tracker is called once for it.
    virtual std::shared_ptr<Geometry> execute(const std::shared_ptr<Geometry>& geometry,
        const std::shared_ptr<Spatial_reference>& sr, bool force_simplify,
        Progress_tracker* progress_tracker) const = 0;
    // A cursor repairing the input's geometries one per next(); a null input
    // throws Invalid_argument. The cursor keeps its own copy of the tracker.
    virtual std::shared_ptr<Geometry_cursor> execute(std::shared_ptr<Geometry_cursor> geometries,
        const std::shared_ptr<Spatial_reference>& sr, bool force_simplify,
        Progress_tracker* progress_tracker) const = 0;

protected:
    using Operator::Operator;
};

} // namespace Vexa_runtimecore::Geometry
