#include "geometry/overlay/ring_vertices.h"

#include "geometry/multi_vertex/Multi_path_impl.h"

namespace Vexa_runtimecore::Geometry {

std::vector<Point_2D> ring_vertices(const Multi_path_impl& polygon, int path)
{
    const int start = polygon.get_path_start(path);
    const int size = polygon.get_path_size(path);
    std::vector<Point_2D> ring(static_cast<std::size_t>(size));
    polygon.query_coordinates_2D(ring.data(), size, start, start + size);
    return ring;
}

} // namespace Vexa_runtimecore::Geometry
