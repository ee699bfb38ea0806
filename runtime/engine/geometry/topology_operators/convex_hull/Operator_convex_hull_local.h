#pragma once

#include "geometry/topology_operators/convex_hull/Operator_convex_hull.h"

namespace Vexa_runtimecore::Geometry {

class Operator_factory;

// The engine's convex hull operator over the hull bodies of construction.
class Operator_convex_hull_local final : public Operator_convex_hull
{
public:
    explicit Operator_convex_hull_local(Operator_factory* factory);
    Operator_type get_type() const override;
    std::shared_ptr<Geometry> execute(
        const std::shared_ptr<Geometry>& geometry, Progress_tracker* progress_tracker) const override;
    std::shared_ptr<Geometry_cursor> execute(
        std::shared_ptr<Geometry_cursor> geometries, bool merge, Progress_tracker* progress_tracker) const override;
    bool is_convex(const Geometry& geometry, Progress_tracker* progress_tracker) const override;

    // The hull of one geometry, shared with the cursor.
    static std::shared_ptr<Geometry> hull_of(const std::shared_ptr<Geometry>& geometry);
    static bool is_convex(const Geometry& geometry);
};

} // namespace Vexa_runtimecore::Geometry
