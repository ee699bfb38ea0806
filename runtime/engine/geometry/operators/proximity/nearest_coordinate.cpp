#include "geometry/operators/proximity/nearest_coordinate.h"

#include "geometry/base/vertex_semantics.h"
#include "geometry/multi_vertex/Multi_path_impl.h"
#include "geometry/segments/Line.h"
#include "geometry/segments/Segment_buffer.h"
#include "geometry/storage/Attribute_stream_of_dbl.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace Vexa_runtimecore::Geometry {

namespace {

double squared_distance(const Point_2D& a, const Point_2D& b)
{
    const double dx = a.x - b.x;
    const double dy = a.y - b.y;
    return dx * dx + dy * dy;
}

// The squared distance from the point to the rectangle of the segment a-b.
double squared_gap(const Point_2D& a, const Point_2D& b, const Point_2D& point)
{
    const double x = std::max({ 0.0, std::min(a.x, b.x) - point.x, point.x - std::max(a.x, b.x) });
    const double y = std::max({ 0.0, std::min(a.y, b.y) - point.y, point.y - std::max(a.y, b.y) });
    return x * x + y * y;
}

double cross(const Point_2D& a, const Point_2D& b)
{
    return a.x * b.y - a.y * b.x;
}

struct Walk_result
{
    double squared_distance = std::numeric_limits<double>::max();
    Point_2D coordinate { std::numeric_limits<double>::quiet_NaN(), std::numeric_limits<double>::quiet_NaN() };
    int vertex = -1;
    int path = -1;
    int ties = 0;
};

// Every segment in walk order. Straight segments are read from the position
// stream, each vertex once; only curves are loaded as segments.
Walk_result walk_segments(const Multi_path_impl& multipath, const Point_2D& point)
{
    const Block_array<double>& xy
        = static_cast<const Attribute_stream_of_dbl&>(*multipath.get_attribute_stream(Semantics::position))
              .get_block_array();
    const auto vertex = [&xy](int v) { return Point_2D(xy[2 * v], xy[2 * v + 1]); };
    const bool has_curves = multipath.get_curve_count() > 0;
    Segment_buffer curve;
    Walk_result best;
    const int paths = multipath.get_path_count();
    for (int p = 0; p < paths; ++p) {
        const int start = multipath.get_path_start(p);
        const int last = multipath.get_path_end(p) - 1;
        const int end = start + std::max(0, multipath.get_path_segment_count(p));
        if (end == start)
            continue;
        Point_2D a = vertex(start);
        for (int v = start; v < end; ++v) {
            const Point_2D b = vertex(v == last ? start : v + 1);
            Point_2D q;
            if (has_curves && multipath.is_curve_segment(v)) {
                multipath.get_segment(v, curve);
                const Segment& s = *curve.get();
                q = s.get_coord_2D(s.get_closest_coordinate(point, false));
            } else {
                // The nearest point lies in the segment's rectangle, so no
                // distance computed to it is below the rectangle's, computed
                // alike: a segment whose rectangle lies farther than the best
                // can neither win nor tie. Far from the query, which side of
                // it the rectangles lie on changes seldom along a path, and
                // the test is cheaper than a division.
                if (squared_gap(a, b, point) > best.squared_distance) {
                    a = b;
                    continue;
                }
                q = Line::coordinate_at(a, b, Line::closest_parameter(a, b, point, false));
            }
            a = b;
            const double d2 = squared_distance(q, point);
            if (d2 < best.squared_distance) {
                best.squared_distance = d2;
                best.coordinate = q;
                best.vertex = v;
                best.path = p;
                best.ties = 1;
            } else if (d2 == best.squared_distance) {
                ++best.ties;
            }
        }
    }
    return best;
}

// One segment as the tie rule sees it.
struct Measured_segment
{
    double squared_distance;
    // (q - start) x (query - start) < 0, q the segment's nearest point: 0,
    // and so false, when q is the start.
    bool right;
    Point_2D tangent_at_start;
    Point_2D tangent_at_end;
};

// The segments of one path by their index within it. A closed path is walked
// round, so that its first vertex has a segment on either side like every
// other vertex of the ring.
class Path_segments
{
public:
    Path_segments(const Multi_path_impl& multipath, int path)
        : multipath_(multipath)
        , start_(multipath.get_path_start(path))
        , count_(std::max(0, multipath.get_path_segment_count(path)))
        , closed_(multipath.has_closed_flag(path))
    { }

    int start() const { return start_; }
    bool closed() const { return closed_; }

    // The first segment of non-zero 2D length met stepping from j in
    // direction step (1 or -1), j itself included when include_j; -1 when
    // there is none before the end of an open path or before the walk comes
    // round to j.
    int find_non_degenerate(int j, int step, bool include_j)
    {
        for (int k = include_j ? j : next(j, step), walked = 0; k >= 0 && walked < count_;
             k = next(k, step), ++walked) {
            if (k == j && !include_j)
                break;
            if (load(k).calculate_length_2D() != 0.0)
                return k;
        }
        return -1;
    }

    Measured_segment measure(int j, const Point_2D& point)
    {
        const Segment& s = load(j);
        const Point_2D q = s.get_coord_2D(s.get_closest_coordinate(point, false));
        const Point_2D& a = s.get_start_xy();
        return { squared_distance(q, point), cross(q - a, point - a) < 0.0, s.get_tangent(0.0), s.get_tangent(1.0) };
    }

private:
    int next(int j, int step) const
    {
        const int k = j + step;
        if (k >= 0 && k < count_)
            return k;
        if (!closed_ || count_ == 0)
            return -1;
        return k < 0 ? count_ - 1 : 0;
    }

    const Segment& load(int j)
    {
        multipath_.get_segment(start_ + j, buffer_);
        return *buffer_.get();
    }

    const Multi_path_impl& multipath_;
    Segment_buffer buffer_;
    int start_;
    int count_;
    bool closed_;
};

// The side where the nearest point is shared by several segments: the first
// non-degenerate segment A from the best vertex and its neighbour that comes
// as near; when their sides differ, a left turn (or none) from the first of
// the pair to the second puts the query on the right.
bool side_at_shared_point(
    const Multi_path_impl& multipath, const Walk_result& best, const Point_2D& point, bool side_of_best_segment)
{
    Path_segments path(multipath, best.path);
    const int from = best.vertex - path.start();
    int a = path.find_non_degenerate(from, 1, true);
    if (a < 0 && !path.closed())
        a = path.find_non_degenerate(from, -1, false);
    if (a < 0)
        return side_of_best_segment;
    const Measured_segment first_a = path.measure(a, point);
    Measured_segment first = first_a;
    Measured_segment second = first_a;
    bool pair = false;
    const int b = path.find_non_degenerate(a, 1, false);
    if (b >= 0) {
        const Measured_segment mb = path.measure(b, point);
        if (mb.squared_distance <= first_a.squared_distance) {
            second = mb;
            pair = true;
        }
    }
    if (!pair) {
        const int p = path.find_non_degenerate(a, -1, false);
        if (p >= 0) {
            const Measured_segment mp = path.measure(p, point);
            if (mp.squared_distance <= first_a.squared_distance) {
                first = mp;
                pair = true;
            }
        }
    }
    if (!pair || first.right == second.right)
        return first.right;
    // A NaN turn compares false.
    return cross(first.tangent_at_end, second.tangent_at_start) >= 0.0;
}

} // namespace

Proximity_2D_result nearest_coordinate(const Multi_path_impl& multipath, const Point_2D& point, bool calculate_side)
{
    const Walk_result best = walk_segments(multipath, point);
    Proximity_2D_result result(best.coordinate, best.vertex, std::sqrt(best.squared_distance));
    if (!calculate_side || best.vertex < 0)
        return result;
    Segment_buffer buffer;
    multipath.get_segment(best.vertex, buffer);
    const Segment& s = *buffer.get();
    bool right = Point_2D::orientation_2D(point, s.get_start_xy(), s.get_end_xy()) < 0;
    if (best.ties >= 2)
        right = side_at_shared_point(multipath, best, point, right);
    if (right)
        result.set_flags(Proximity_2D_result::right_side_flag);
    return result;
}

} // namespace Vexa_runtimecore::Geometry
