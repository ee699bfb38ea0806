#include "geometry/topology/Ring_orientation_fixer.h"

#include "geometry/base/Point_2D.h"
#include "geometry/segments/Line.h"
#include "geometry/topology/Edit_shape.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <vector>

namespace Vexa_runtimecore::Geometry {

bool Ring_orientation_fixer::classify_by_lowest_vertices()
{
    // Every ring's positions in path order and its lowest vertex (y, then
    // x: where the sweep meets it first).
    const int ring_count = shape_.get_path_count(geometry_);
    const int point_count = shape_.get_point_count(geometry_);
    Plain_xy* const points = point_table_.reserve(std::size_t(point_count));
    std::vector<int> ring_begin(static_cast<std::size_t>(ring_count) + 1);
    std::vector<int> paths(static_cast<std::size_t>(ring_count));
    std::vector<int> bottoms(static_cast<std::size_t>(ring_count));
    // Stays zero unless a coordinate is NaN or infinite, which order
    // nothing: the sweep has them.
    double probe = 0.0;
    int n = 0;
    int ring = 0;
    for (int path = shape_.get_first_path(geometry_); path != -1; path = shape_.get_next_path(path), ++ring) {
        const int size = shape_.get_path_size(path);
        if (size < 3 || size > point_count - n)
            return false;
        int bottom = n;
        Point_2D low = shape_.get_xy(shape_.get_first_vertex(path));
        bool tied = false;
        int v = shape_.get_first_vertex(path);
        for (const int end = n + size; n < end; ++n, v = shape_.get_next_vertex(v)) {
            const Point_2D xy = shape_.get_xy(v);
            probe += (xy.x - xy.x) + (xy.y - xy.y);
            points[n] = { xy.x, xy.y };
            if (xy.y <= low.y) {
                if (xy.y < low.y || xy.x < low.x) {
                    bottom = n;
                    low = xy;
                    tied = false;
                } else if (xy.x == low.x && n != bottom) {
                    tied = true;
                }
            }
        }
        // A ring twice at its lowest position meets the sweep there twice.
        if (tied)
            return false;
        paths[std::size_t(ring)] = path;
        bottoms[std::size_t(ring)] = bottom;
        ring_begin[std::size_t(ring) + 1] = n;
    }
    if (n != point_count || probe != 0.0)
        return false;

    // Each ring's leftmost segment at its lowest vertex b: of the two from
    // b, the one to the left a little higher up, as the sweep's comparator
    // has it.
    std::vector<char> leftmost_rises(static_cast<std::size_t>(ring_count));
    double y_low = std::numeric_limits<double>::infinity();
    double y_high = -y_low;
    for (int r = 0; r < ring_count; ++r) {
        const int b = bottoms[std::size_t(r)];
        const int first = ring_begin[std::size_t(r)];
        const int last = ring_begin[std::size_t(r) + 1] - 1;
        const Point_2D at = points[b].xy();
        const Point_2D next = points[b == last ? first : b + 1].xy();
        const Point_2D prev = points[b == first ? last : b - 1].xy();
        if (next.y > at.y && prev.y > at.y) {
            const double upper = std::min(next.y, prev.y);
            double y2 = (at.y + upper) * 0.5;
            if (y2 == at.y)
                y2 = upper;
            const double x_next = Line::line_x_at_y(at, next, y2, 0.0);
            const double x_prev = Line::line_x_at_y(prev, at, y2, 0.0);
            if (!(x_next < x_prev || x_prev < x_next))
                return false;
            leftmost_rises[std::size_t(r)] = x_next < x_prev;
        } else if (next.y > at.y || prev.y > at.y) {
            // The other neighbour is level with b, to its right.
            leftmost_rises[std::size_t(r)] = next.y > at.y;
        } else {
            return false;
        }
        y_low = std::min(y_low, at.y);
        y_high = std::max(y_high, at.y);
    }

    // The lowest vertices by height, in buckets many times their number:
    // a segment reaching a bucket none lies in, nearly every one, is
    // passed over by one look-up.
    const int bucket_count = y_high > y_low ? std::max(1, std::min(16 * ring_count, n)) : 1;
    const double scale = y_high > y_low ? double(bucket_count) / (y_high - y_low) : 0.0;
    // Clamped before the conversion: the rings reach above the highest
    // lowest vertex, by any amount, and a bucket number beyond int would
    // put a segment's upper end in the first bucket.
    const auto bucket_of = [&](double y) {
        const double k = (y - y_low) * scale;
        if (!(k > 0.0))
            return 0;
        return k >= double(bucket_count) ? bucket_count - 1 : int(k);
    };
    std::vector<int> bucket_start(static_cast<std::size_t>(bucket_count) + 1, 0);
    for (int r = 0; r < ring_count; ++r)
        ++bucket_start[std::size_t(bucket_of(points[bottoms[std::size_t(r)]].y)) + 1];
    for (int k = 0; k < bucket_count; ++k)
        bucket_start[std::size_t(k) + 1] += bucket_start[std::size_t(k)];
    // In bucket order, each with what the segments test it by, so that a
    // segment reads its lowest vertices side by side.
    struct Lowest_vertex
    {
        double x;
        double y;
        double size;
        int ring;
    };
    std::vector<Lowest_vertex> by_bucket(static_cast<std::size_t>(ring_count));
    std::vector<int> place_of_ring(static_cast<std::size_t>(ring_count));
    {
        std::vector<int> fill(bucket_start.begin(), bucket_start.end() - 1);
        for (int r = 0; r < ring_count; ++r) {
            const Plain_xy at = points[bottoms[std::size_t(r)]];
            const int place = fill[std::size_t(bucket_of(at.y))]++;
            by_bucket[std::size_t(place)] = { at.x, at.y, std::abs(at.x), r };
            place_of_ring[std::size_t(r)] = place;
        }
    }

    // The segment just left of each lowest vertex b among those the sweep
    // holds at b's height: from below it or from beside it on the left,
    // where a vertex's segment is passed on to the next one at the vertex's
    // height (lower end at or below, upper end above; the sweep holds no
    // level segment). None of b's own ring lies left of b. Two x's closer
    // than a millionth of a millionth of their size may be ordered
    // otherwise by the sweep, which set them in order lower down: the sweep
    // decides then.
    constexpr double closeness = 1e-12;
    struct Neighbour
    {
        double x;
        double second_x;
        // The largest coordinate that went into either.
        double size;
        int ring;
        bool rises;
    };
    // By the lowest vertex's place in by_bucket.
    std::vector<Neighbour> left(static_cast<std::size_t>(ring_count),
        Neighbour {
            -std::numeric_limits<double>::infinity(), -std::numeric_limits<double>::infinity(), 0.0, -1, false });
    const int* const starts = bucket_start.data();
    for (int r = 0; r < ring_count; ++r) {
        const int first = ring_begin[std::size_t(r)];
        const int end = ring_begin[std::size_t(r) + 1];
        Point_2D p = points[end - 1].xy();
        int p_bucket = bucket_of(p.y);
        for (int k = first; k < end; ++k) {
            const Point_2D q = points[k].xy();
            const int q_bucket = bucket_of(q.y);
            const int bottom_bucket = std::min(p_bucket, q_bucket);
            const int top_bucket = std::max(p_bucket, q_bucket);
            if (starts[top_bucket + 1] != starts[bottom_bucket] && p.y != q.y) {
                // The segment from p to q, p the vertex before q.
                const double low = std::min(p.y, q.y);
                const double high = std::max(p.y, q.y);
                const double segment_size = std::max(std::abs(p.x), std::abs(q.x));
                const double segment_left = std::min(p.x, q.x);
                for (int e = starts[bottom_bucket], stop = starts[top_bucket + 1]; e < stop; ++e) {
                    const Lowest_vertex& at = by_bucket[std::size_t(e)];
                    if (!(low <= at.y && at.y < high) || at.ring == r)
                        continue;
                    const double size = std::max(at.size, segment_size);
                    // A segment wholly right of b, clear of it, is passed over
                    // unread.
                    if (segment_left > at.x + closeness * size)
                        continue;
                    const double x = Line::line_x_at_y(p, q, at.y, 0.0);
                    if (!(x < at.x - closeness * size)) {
                        if (!(x > at.x + closeness * size))
                            return false;
                        continue;
                    }
                    Neighbour& found = left[std::size_t(e)];
                    found.size = std::max(found.size, size);
                    if (x > found.x) {
                        found.second_x = found.x;
                        found.x = x;
                        found.ring = r;
                        found.rises = q.y > p.y;
                    } else if (x > found.second_x) {
                        found.second_x = x;
                    }
                }
            }
            p = q;
            p_bucket = q_bucket;
        }
    }

    // After a rising segment the polygon lies to the right: a ring starting
    // there is a hole. The sweep turns a ring whose leftmost segment runs
    // the other way: it decides those.
    for (int r = 0; r < ring_count; ++r) {
        const Neighbour& found = left[std::size_t(place_of_ring[std::size_t(r)])];
        if (found.ring != -1 && !(found.x - found.second_x > closeness * found.size))
            return false;
        const bool exterior_ring = found.ring == -1 || !found.rises;
        if ((leftmost_rises[std::size_t(r)] != 0) != exterior_ring)
            return false;
    }

    // The holes join their chains in the order the sweep meets them, each
    // right after the ring whose segment lies left of it.
    std::vector<int> order(static_cast<std::size_t>(ring_count));
    for (int r = 0; r < ring_count; ++r)
        order[std::size_t(r)] = r;
    std::sort(order.begin(), order.end(), [&](int a, int b) {
        const Plain_xy pa = points[bottoms[std::size_t(a)]];
        const Plain_xy pb = points[bottoms[std::size_t(b)]];
        return pa.y < pb.y || (pa.y == pb.y && pa.x < pb.x);
    });
    for (const int r : order) {
        const Neighbour& found = left[std::size_t(place_of_ring[std::size_t(r)])];
        const int path = paths[std::size_t(r)];
        if (found.ring == -1 || !found.rises) {
            shape_.set_path_user_index(path, classification_, exterior);
            continue;
        }
        shape_.set_path_user_index(path, classification_, hole);
        const int outer = paths[std::size_t(found.ring)];
        shape_.set_path_user_index(path, hole_chain_, shape_.get_path_user_index(outer, hole_chain_));
        shape_.set_path_user_index(outer, hole_chain_, path);
    }
    unclassified_ = 0;
    return true;
}

} // namespace Vexa_runtimecore::Geometry
