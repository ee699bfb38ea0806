#pragma once

#include "geometry/base/Point_2D.h"
#include "geometry/base/Proximity_2D_result.h"
#include "geometry/operators/Operator.h"

#include <memory>
#include <vector>

namespace Vexa_runtimecore::Geometry {

// Nearest points of a geometry to a query point in the plane (x and y only;
// no spatial reference): the nearest coordinate, with the side of the
// geometry the query lies on; the nearest vertex; the vertices within a
// radius, nearest first. Each call answers one geometry; no cursor. Points,
// multipoints, polylines and polygons are answered; an envelope or a lone
// segment throws Not_implemented. A NaN in the query point throws
// Invalid_argument "NAN xy coordinates are not allowed" (infinities pass).
class Operator_proximity_2D : public Operator
{
public:
    // The nearest point of the geometry. A polygon containing the query (or
    // within the operation tolerance of it) answers the query itself when
    // test_polygon_interior is set; calculate_left_right_side fills the side
    // flag. On a multipath the vertex index is the start of the segment that
    // holds the coordinate.
    virtual Proximity_2D_result get_nearest_coordinate(const Geometry& geometry, const Point_2D& point,
        bool test_polygon_interior, bool calculate_left_right_side) const = 0;
    // The nearest vertex; the lowest index among equally near ones.
    virtual Proximity_2D_result get_nearest_vertex(const Geometry& geometry, const Point_2D& point) const = 0;
    // At most max_vertex_count vertices within |search_radius| (on the circle
    // counts), nearest first. A count below 1, or one whose list of count + 1
    // would not fit an int, throws Invalid_argument before the point is
    // examined.
    virtual std::vector<Proximity_2D_result> get_nearest_vertices(
        const Geometry& geometry, const Point_2D& point, double search_radius, int max_vertex_count) const = 0;

    // The factory's operator.
    static std::shared_ptr<Operator_proximity_2D> local();

protected:
    using Operator::Operator;
};

} // namespace Vexa_runtimecore::Geometry
