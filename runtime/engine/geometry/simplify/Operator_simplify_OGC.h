#pragma once

#include "geometry/model/Shared_callback_ref.h"
#include "geometry/operators/Operator.h"
#include "geometry/topology/Non_simple_result.h"

#include <memory>

namespace Vexa_runtimecore::Geometry {

class Geometry;
class Geometry_cursor;
class Spatial_reference;

// Tests geometries against the OGC simple-feature rules and rebuilds them
// through the topology graph so that they obey them.
class Operator_simplify_OGC : public Operator
{
public:
    // The factory's instance.
    static std::shared_ptr<Operator_simplify_OGC> local();

    // The report may be null; nothing remembered is read or recorded.
    virtual bool is_simple(const Geometry& geometry, const std::shared_ptr<Spatial_reference>& sr, bool force_test,
        Non_simple_result* result, Progress_tracker* progress_tracker) const = 0;
    virtual std::shared_ptr<Geometry> execute(const std::shared_ptr<Geometry>& geometry,
        const std::shared_ptr<Spatial_reference>& sr, bool force_simplify,
        Progress_tracker* progress_tracker) const = 0;
    // A null input throws Invalid_argument.
    virtual std::shared_ptr<Geometry_cursor> execute(std::shared_ptr<Geometry_cursor> geometries,
        const std::shared_ptr<Spatial_reference>& sr, bool force_simplify,
        Progress_tracker* progress_tracker) const = 0;

protected:
    using Operator::Operator;
};

} // namespace Vexa_runtimecore::Geometry
