#pragma once

#include "geometry/operators/proximity/Operator_proximity_2D.h"

namespace Vexa_runtimecore::Geometry {

class Operator_proximity_2D_local final : public Operator_proximity_2D
{
public:
    explicit Operator_proximity_2D_local(Operator_factory* factory);

    Operator_type get_type() const override;
    Proximity_2D_result get_nearest_coordinate(const Geometry& geometry, const Point_2D& point,
        bool test_polygon_interior, bool calculate_left_right_side) const override;
    Proximity_2D_result get_nearest_vertex(const Geometry& geometry, const Point_2D& point) const override;
    std::vector<Proximity_2D_result> get_nearest_vertices(
        const Geometry& geometry, const Point_2D& point, double search_radius, int max_vertex_count) const override;

private:
    // (NaN, NaN), index -1, distance NaN, no flags: the answer for an empty
    // geometry, handed out by copy.
    const Proximity_2D_result empty_result_;
};

} // namespace Vexa_runtimecore::Geometry
