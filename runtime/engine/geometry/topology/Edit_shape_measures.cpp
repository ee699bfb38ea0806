#include "geometry/topology/Edit_shape.h"

#include "geometry/segments/Segment.h"

#include <algorithm>
#include <vector>

namespace Vexa_runtimecore::Geometry {

double Edit_shape::get_path_area(int path)
{
    const int index = get_path_index(path);
    const int flags = get_path_flags(path);
    if ((flags & area_valid) != 0)
        return path_areas_[std::size_t(index)];
    double area = 0.0;
    int v = get_first_vertex(path);
    if (v != -1) {
        // Measured from the first vertex's height, which keeps the terms small.
        const double y_ref = get_xy(v).y;
        for (int i = 0, n = get_path_size(path); i < n; ++i) {
            const int next = get_next_vertex(v);
            if (next == -1)
                break;
            const Point_2D a = get_xy(v);
            const Point_2D b = get_xy(next);
            const std::shared_ptr<Segment> curve = get_segment(v);
            const double own = curve ? curve->calculate_area_term() : (b.x - a.x) * (b.y - a.y) / 2.0;
            area += own + (b.x - a.x) * (a.y - y_ref);
            v = next;
        }
    }
    path_areas_[std::size_t(index)] = area;
    set_field_of_path(path, path_flags, flags | area_valid);
    return area;
}

void Edit_shape::sort_vertices_by_y(int* vertices, int count)
{
    if (count <= 0)
        return;
    const std::size_t n = std::size_t(count);
    // Grown, never shrunk: what is in them is written before it is read.
    Vertex_sort_key* keys = sort_keys_.reserve(n);
    double min_y = get_xy(vertices[0]).y;
    double max_y = min_y;
    for (int i = 0; i < count; ++i) {
        const Point_2D xy = get_xy(vertices[i]);
        keys[i] = { xy.y, xy.x, get_path_from_vertex(vertices[i]), vertices[i] };
        min_y = std::min(min_y, xy.y);
        max_y = std::max(max_y, xy.y);
    }
    const double width = (max_y - min_y) / count;
    if (count <= 31 || !(width > 0.0)) {
        std::sort(keys, keys + count);
        for (int i = 0; i < count; ++i)
            vertices[i] = keys[i].vertex;
        return;
    }
    // As many buckets as handles over the y range: vertices spread evenly
    // land a few per bucket, and sorting the buckets is cheap. Each key's
    // bucket is computed once; after the scatter ends[b] is the end of
    // bucket b and the start of bucket b + 1. Most buckets hold one key or
    // none: only those that receive a second are listed to be sorted, so
    // the final pass visits keys, not buckets.
    int* buckets = sort_buckets_.reserve(n);
    int* ends = sort_ends_.reserve(n);
    int* crowded = sort_crowded_.reserve(n / 2);
    int crowded_count = 0;
    std::fill(ends, ends + count, 0);
    for (int i = 0; i < count; ++i) {
        const int b = std::min(int((keys[i].y - min_y) / width), count - 1);
        buckets[i] = b;
        if (++ends[b] == 2)
            crowded[crowded_count++] = b;
    }
    int sum = 0;
    for (int b = 0; b < count; ++b) {
        const int size = ends[b];
        ends[b] = sum;
        sum += size;
    }
    Vertex_sort_key* grouped = sort_grouped_.reserve(n);
    for (int i = 0; i < count; ++i)
        grouped[ends[buckets[i]]++] = keys[i];
    for (int k = 0; k < crowded_count; ++k) {
        const int b = crowded[k];
        const int first = b == 0 ? 0 : ends[b - 1];
        // std::sort would order two by the same single comparison.
        if (ends[b] - first == 2) {
            if (grouped[first + 1] < grouped[first])
                std::swap(grouped[first], grouped[first + 1]);
        } else {
            std::sort(grouped + first, grouped + ends[b]);
        }
    }
    for (int i = 0; i < count; ++i)
        vertices[i] = grouped[i].vertex;
}

} // namespace Vexa_runtimecore::Geometry
