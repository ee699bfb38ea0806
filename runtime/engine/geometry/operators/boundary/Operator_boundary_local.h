#pragma once

#include "geometry/operators/boundary/Operator_boundary.h"

namespace Vexa_runtimecore::Geometry {

class Operator_boundary_local final : public Operator_boundary
{
public:
    explicit Operator_boundary_local(Operator_factory* factory);

    Operator_type get_type() const override;
    std::shared_ptr<Geometry> execute(const Geometry& geometry, Progress_tracker* progress_tracker) const override;
    std::shared_ptr<Geometry_cursor> execute(std::shared_ptr<Geometry_cursor> input,
        Progress_tracker* progress_tracker) const override;

    // The boundary of g, or an empty point with g's description when g is
    // point-like.
    static std::shared_ptr<Geometry> boundary_of(const Geometry& g);
};

} // namespace Vexa_runtimecore::Geometry
