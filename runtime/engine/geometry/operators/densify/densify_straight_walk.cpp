#include "geometry/operators/densify/densify_straight_walk.h"

#include "geometry/base/Point_2D.h"
#include "geometry/base/vertex_semantics.h"
#include "geometry/multi_vertex/Multi_path.h"
#include "geometry/multi_vertex/Multi_path_impl.h"
#include "geometry/operators/densify/densify_output_size.h"
#include "geometry/operators/densify/densify_steps.h"
#include "geometry/storage/Attribute_stream_of_dbl.h"

#include <cmath>
#include <cstdint>

namespace Vexa_runtimecore::Geometry {

namespace {

// The positions of a multipath, x and y interleaved; a vertex never
// straddles two blocks.
class Positions
{
public:
    explicit Positions(const Multi_path_impl& impl)
        : stream_(std::static_pointer_cast<Attribute_stream_of_dbl>(impl.get_attribute_stream(Semantics::position)))
        , xy_(stream_->get_block_array())
    { }

    Point_2D operator[](int v) const { return { xy_[2 * v], xy_[2 * v + 1] }; }

private:
    std::shared_ptr<Attribute_stream_of_dbl> stream_;
    const Block_array<double>& xy_;
};

double walk_length_of(const Point_2D& a, const Point_2D& b)
{
    const double dx = b.x - a.x;
    const double dy = b.y - a.y;
    return std::sqrt(dx * dx + dy * dy);
}

// The point at s = j / n of the segment from its lower end p to q, taken
// from the nearer end so that both ends are reproduced exactly. The same
// formula as Line's parameter points.
Point_2D point_between(const Point_2D& p, const Point_2D& q, double s)
{
    if (s <= 0.5)
        return { p.x + (q.x - p.x) * s, p.y + (q.y - p.y) * s };
    const double r = 1.0 - s;
    return { q.x - (q.x - p.x) * r, q.y - (q.y - p.y) * r };
}

// The inner points of the segment a -> b, in its direction, each computed
// from its lower end: a segment gets the same points whichever way it runs.
void insert_points(const Point_2D& a, const Point_2D& b, double max_segment_length, Multi_path_impl& output,
    Progress_tracker* progress_tracker)
{
    const std::int64_t n = piece_count_for_length(walk_length_of(a, b), max_segment_length);
    if (n == 1)
        return;
    const double step = 1.0 / double(n);
    const bool a_is_lower = Point_2D::compare(a, b) <= 0;
    const Point_2D& p = a_is_lower ? a : b;
    const Point_2D& q = a_is_lower ? b : a;
    for (std::int64_t k = 1; k < n; ++k) {
        report_progress(progress_tracker);
        const std::int64_t j = a_is_lower ? k : n - k;
        const Point_2D point = point_between(p, q, double(j) * step);
        output.line_to(point.x, point.y);
    }
}

std::int64_t count_output(const Multi_path_impl& input, const Positions& xy, double max_segment_length)
{
    std::int64_t total = 0;
    for (int p = 0; p < input.get_path_count(); ++p) {
        const int first = input.get_path_start(p);
        const int end = input.get_path_end(p);
        if (end - first < 2)
            continue;
        total += end - first;
        Point_2D previous = xy[first];
        for (int v = first + 1; v < end; ++v) {
            const Point_2D current = xy[v];
            total += piece_count_for_length(walk_length_of(previous, current), max_segment_length) - 1;
            previous = current;
        }
        if (input.has_closed_flag(p))
            total += piece_count_for_length(walk_length_of(previous, xy[first]), max_segment_length) - 1;
        // A path adds fewer than 2^31 segments of fewer than 2^31 vertices
        // each: the total cannot overflow before it is checked.
        if (total > max_densified_vertices)
            break;
    }
    return total;
}

} // namespace

std::shared_ptr<Geometry> densify_straight_walk(
    const Multi_path& input, double max_segment_length, Progress_tracker* progress_tracker)
{
    const auto& source = static_cast<const Multi_path_impl&>(*input.get_impl());
    const Positions xy(source);
    const std::int64_t count = count_output(source, xy, max_segment_length);
    check_densified_vertex_count(count);

    std::shared_ptr<Geometry> result = input.create_instance();
    auto& output = static_cast<Multi_path_impl&>(*result->get_impl());
    output.reserve(int(count));
    for (int p = 0; p < source.get_path_count(); ++p) {
        const int first = source.get_path_start(p);
        const int end = source.get_path_end(p);
        if (end - first < 2)
            continue;
        const Point_2D start = xy[first];
        output.start_path(start.x, start.y);
        Point_2D previous = start;
        for (int v = first + 1; v < end; ++v) {
            const Point_2D current = xy[v];
            insert_points(previous, current, max_segment_length, output, progress_tracker);
            output.line_to(current.x, current.y);
            previous = current;
        }
        if (source.has_closed_flag(p)) {
            // The closing segment's end is the path's start: the closed mark
            // stands for it.
            insert_points(previous, start, max_segment_length, output, progress_tracker);
            output.close_path(output.get_path_count() - 1);
        }
    }
    return result;
}

} // namespace Vexa_runtimecore::Geometry
