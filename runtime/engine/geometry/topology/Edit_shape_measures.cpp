/*
 * Computes a path's signed area by summing, edge by edge, the area between the edge and a
 * horizontal line, then caches it under a flag in the path.
 */
#include "geometry/topology/Edit_shape.h"

#include "geometry/segments/Segment.h"

namespace Vexa_runtimecore::Geometry {

double Edit_shape::get_path_area(int path)
{
    const int index = get_path_index(path);
    const int flags = get_path_flags(path);
    if ((flags & area_valid) != 0)
        return path_areas_[std::size_t(index)];
    double area = 0.0;
    int v = get_first_vertex(path);
    // Measured from the first vertex's height, which keeps the terms small.
    if (v != -1 && !has_segment_store()) {
        // Every segment straight: the sum below, term for term, without a
        // look for a curve at every vertex.
        const double y_ref = get_xy(v).y;
        Point_2D a = get_xy(v);
        for (int i = 0, n = get_path_size(path); i < n; ++i) {
            const int next = get_next_vertex(v);
            // An open path ends here with no closing edge added.
            if (next == -1)
                break;
            const Point_2D b = get_xy(next);
            const double own = (b.x - a.x) * (b.y - a.y) / 2.0;
            // Triangle plus the rectangle beneath it: (0,0), (0,2), (2,2), (2,0) sums 0 + 4 + 0 +
            // 0 = 4, and the reverse order gives -4.
            area += own + (b.x - a.x) * (a.y - y_ref);
            v = next;
            a = b;
        }
    } else if (v != -1) {
        const double y_ref = get_xy(v).y;
        for (int i = 0, n = get_path_size(path); i < n; ++i) {
            const int next = get_next_vertex(v);
            if (next == -1)
                break;
            const Point_2D a = get_xy(v);
            const Point_2D b = get_xy(next);
            const std::shared_ptr<Segment> curve = get_segment(v);
            // A curve's term replaces only the triangle, so it must be relative to the height of
            // the segment's start.
            const double own = curve ? curve->calculate_area_term() : (b.x - a.x) * (b.y - a.y) / 2.0;
            area += own + (b.x - a.x) * (a.y - y_ref);
            v = next;
        }
    }
    path_areas_[std::size_t(index)] = area;
    // Later calls return the stored value until this bit is cleared.
    set_field_of_path(path, path_flags, flags | area_valid);
    return area;
}

} // namespace Vexa_runtimecore::Geometry
