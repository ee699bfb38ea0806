/*
 * Copies a path's coordinates out of the polygon's position stream in a single read. The form that
 * returns a vector wraps the one that fills the caller's buffer.
 */
#include "geometry/overlay/ring_vertices.h"

#include "geometry/base/vertex_semantics.h"
#include "geometry/multi_vertex/Multi_path_impl.h"
#include "geometry/storage/Attribute_stream_of_dbl.h"

namespace Vexa_runtimecore::Geometry {

std::vector<Point_2D> ring_vertices(const Multi_path_impl& polygon, int path)
{
    std::vector<Point_2D> ring;
    ring_vertices(polygon, path, ring);
    return ring;
}

void ring_vertices(const Multi_path_impl& polygon, int path, std::vector<Point_2D>& ring)
{
    const int start = polygon.get_path_start(path);
    const int size = polygon.get_path_size(path);
    ring.resize(static_cast<std::size_t>(size));
    // The resize above has already dropped what an earlier call left, so an empty path gives an
    // empty ring.
    if (size == 0)
        return;
    // Read in one copy from the position stream, not vertex by vertex.
    const auto& positions
        = static_cast<const Attribute_stream_of_dbl&>(*polygon.get_attribute_stream(Semantics::position));
    // The stream counts doubles, two to a vertex: a path of 4 vertices starting at vertex 5 reads
    // 8 doubles from offset 10. The cast needs Point_2D to be exactly two packed doubles.
    positions.read_range_to_buffer(2 * start, 2 * size, reinterpret_cast<double*>(ring.data()));
}

} // namespace Vexa_runtimecore::Geometry
