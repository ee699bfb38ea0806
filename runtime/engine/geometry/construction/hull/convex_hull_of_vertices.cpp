/*
 * Seeds a Convex_hull_builder with two vertex indices, feeds it the later vertices through
 * insert_point and lets build copy the surviving ones into a polygon.
 */
#include "geometry/construction/hull/convex_hull_of_vertices.h"

#include "geometry/construction/hull/Convex_hull_builder.h"
#include "geometry/multi_vertex/Multi_vertex_geometry_impl.h"
#include "geometry/multi_vertex/Polygon.h"

#include <cmath>

namespace Vexa_runtimecore::Geometry {

std::shared_ptr<Polygon> convex_hull_of_vertices(const Geometry& geometry)
{
    const Multi_vertex_geometry_impl& impl = *geometry.get_impl();
    Convex_hull_builder builder(impl);
    const int count = impl.get_point_count();
    if (count > 0) {
        // The second node is the first vertex apart from the first one,
        // or the last vertex when all coincide.
        constexpr double same_point = 2.220446049250313e-16;
        const Point_2D origin = impl.get_xy(0);
        int second = count - 1;
        for (int i = 1; i < count; ++i) {
            const Point_2D p = impl.get_xy_unchecked(i);
            if (std::fabs(p.x - origin.x) > same_point || std::fabs(p.y - origin.y) > same_point) {
                second = i;
                break;
            }
        }
        builder.hull_.add_biggest_element(0);
        // With a single vertex, second is 0 and the hull holds one node.
        if (second > 0)
            builder.hull_.add_biggest_element(second);
        // Vertices between 0 and second coincide with vertex 0 and are skipped. For (1,1), (1,1),
        // (3,1), (2,5), second is 2 and just vertex 3 is inserted.
        for (int j = second + 1; j < count; ++j)
            builder.insert_point(impl.get_xy_unchecked(j), j);
    }
    return builder.build(&geometry);
}

} // namespace Vexa_runtimecore::Geometry
