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
    struct Key
    {
        double y;
        double x;
        int path;
        int vertex;
        bool operator<(const Key& other) const
        {
            if (y != other.y)
                return y < other.y;
            if (x != other.x)
                return x < other.x;
            return path < other.path;
        }
    };
    std::vector<Key> keys(std::size_t(std::max(count, 0)));
    for (int i = 0; i < count; ++i) {
        const Point_2D xy = get_xy(vertices[i]);
        keys[std::size_t(i)] = { xy.y, xy.x, get_path_from_vertex(vertices[i]), vertices[i] };
    }
    double min_y = 0.0;
    double max_y = 0.0;
    if (count > 0) {
        const auto [low, high]
            = std::minmax_element(keys.begin(), keys.end(), [](const Key& a, const Key& b) { return a.y < b.y; });
        min_y = low->y;
        max_y = high->y;
    }
    const double width = (max_y - min_y) / count;
    if (count <= 31 || !(width > 0.0)) {
        std::sort(keys.begin(), keys.end());
    } else {
        // As many buckets as handles over the y range: vertices spread
        // evenly land a few per bucket, and sorting the buckets is cheap.
        std::vector<int> starts(std::size_t(count) + 1, 0);
        const auto bucket_of = [&](double y) { return std::min(int((y - min_y) / width), count - 1); };
        for (const Key& key : keys)
            ++starts[std::size_t(bucket_of(key.y)) + 1];
        for (int b = 0; b < count; ++b)
            starts[std::size_t(b) + 1] += starts[std::size_t(b)];
        std::vector<Key> grouped(keys.size());
        std::vector<int> fill(starts.begin(), starts.end() - 1);
        for (const Key& key : keys)
            grouped[std::size_t(fill[std::size_t(bucket_of(key.y))]++)] = key;
        for (int b = 0; b < count; ++b)
            std::sort(grouped.begin() + starts[std::size_t(b)], grouped.begin() + starts[std::size_t(b) + 1]);
        keys.swap(grouped);
    }
    for (int i = 0; i < count; ++i)
        vertices[i] = keys[std::size_t(i)].vertex;
}

} // namespace Vexa_runtimecore::Geometry
