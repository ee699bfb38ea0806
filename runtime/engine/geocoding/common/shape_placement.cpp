#include "geocoding/common/shape_placement.h"

#include "geometry/base/Geometry_type.h"
#include "geometry/base/vertex_semantics.h"
#include "geometry/model/Point.h"
#include "geometry/multi_vertex/Multi_path.h"
#include "geometry/multi_vertex/Multi_vertex_geometry_impl.h"
#include "geometry/storage/Attribute_stream_of_int32.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdlib>
#include <limits>
#include <vector>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace Vexa_runtimecore::Geocoding {
namespace {

using Geometry::Point_2D;

constexpr double radians_per_degree = 0.017453292519943295;

bool is_line(const Geometry::Geometry& shape)
{
    return (shape.get_type() & Geometry::Geometry_kind::multi_path) != 0;
}

bool is_point(const Geometry::Geometry& shape)
{
    return shape.get_type() == Geometry::Geometry_type::Point;
}

// A line's storage read in place: one call finds it, and its vertex count,
// path starts, positions and whether it has z are then plain members. A
// placement reads every vertex of a short street, and a call into the
// geometry for each would cost more than the arithmetic.
class Line_storage
{
public:
    explicit Line_storage(const Geometry::Multi_path& path)
        : impl_(static_cast<const Geometry::Multi_path_impl&>(*path.get_impl()))
        , positions_(impl_.get_point_count() > 0 ? &impl_.get_position_array() : nullptr)
        , path_starts_(impl_.path_starts_in_place())
    { }

    int point_count() const { return impl_.get_point_count(); }
    int path_count() const { return path_starts_ ? path_starts_->get_size() - 1 : 0; }
    int path_start(int p) const { return path_starts_->read(p); }
    int path_end(int p) const { return path_starts_->read(p + 1); }
    bool has_z() const { return impl_.get_description()->has_attribute(Geometry::Semantics::z); }
    // x and y interleaved in blocks of plain memory; only with vertices.
    const Geometry::Block_array<double>& positions() const { return *positions_; }
    Point_2D xy(int i) const { return Point_2D((*positions_)[2 * i], (*positions_)[2 * i + 1]); }
    double z(int i) const { return impl_.get_xyz(i).z; }

private:
    const Geometry::Multi_path_impl& impl_;
    const Geometry::Block_array<double>* positions_;
    const Geometry::Attribute_stream_of_int32* path_starts_;
};

// Calls visit(i, a, b) for each segment from vertex i (at a) to i + 1 (at
// b) of the line, part by part, until visit returns false.
template <typename Visit>
void for_each_segment(const Line_storage& line, Visit&& visit)
{
    if (line.point_count() == 0)
        return;
    const Geometry::Block_array<double>& xy = line.positions();
    const int path_count = line.path_count();
    for (int p = 0; p < path_count; ++p) {
        const int end = line.path_end(p);
        int i = line.path_start(p);
        if (i >= end)
            continue;
        Point_2D a(xy[2 * i], xy[2 * i + 1]);
        for (++i; i < end;) {
            // Blocks hold an even count of numbers: x and y of a vertex
            // always share one.
            const double* run = &xy[2 * i];
            const int run_end = std::min(end, ((2 * i) | xy.mask()) / 2 + 1);
            for (; i < run_end; ++i, run += 2) {
                const Point_2D b(run[0], run[1]);
                if (!visit(i - 1, a, b))
                    return;
                a = b;
            }
        }
    }
}

// The square root as the processor gives it: the C library's sqrt is the
// same instruction behind a branch that sets errno for a negative argument,
// and that branch's call makes every loop around it keep its numbers in
// memory. A sum of squares is never negative.
double root(double square)
{
#if defined(__SSE2__)
    return _mm_cvtsd_f64(_mm_sqrt_sd(_mm_setzero_pd(), _mm_set_sd(square)));
#else
    return std::sqrt(square);
#endif
}

double scaled_square(double dx, double dy, double x_scale)
{
    return x_scale * dx * x_scale * dx + dy * dy;
}

double scaled_length(double dx, double dy, double x_scale)
{
    return root(scaled_square(dx, dy, x_scale));
}

double x_scale_of(const Line_storage& line, bool geographic)
{
    if (!geographic)
        return 1;
    const int count = line.point_count();
    if (count == 0)
        return 1;
    return std::cos((line.xy(count - 1).y + line.xy(0).y) / 2 * radians_per_degree);
}

// The position along a line of length `length` of a fraction of its usable
// stretch; beyond the end, or not a number, the end of the line.
double target_along(double fraction, double length, const Shape_offsets& offsets)
{
    double f = fraction;
    if (offsets.end > 0) {
        if (offsets.end_is_fraction)
            f = (1 - 2 * offsets.end) * f + offsets.end;
        else if (length <= 2 * offsets.end)
            f = 0.5;
        else
            f = ((length - 2 * offsets.end) * f + offsets.end) / length;
    }
    const double target = length * f;
    return !(target <= length) ? length : target;
}

std::shared_ptr<Geometry::Point> make_point(const Line_storage& line, double x, double y, double z)
{
    return line.has_z() ? std::make_shared<Geometry::Point>(x, y, z) : std::make_shared<Geometry::Point>(x, y);
}

// What a placement makes of its coordinates: every point, or only one whose
// x and y are both finite (null otherwise).
enum class Placed_points { any, finite };

bool stands(Placed_points wanted, double x, double y)
{
    return wanted == Placed_points::any || (std::isfinite(x) && std::isfinite(y));
}

// The point at `target` on the segment from vertex i (at a) to i + 1 (at
// b), of scaled length `length`, whose end lies `walked` along the line;
// moved by the side offset.
std::shared_ptr<Geometry::Point> point_on_segment(const Line_storage& line, int i, const Point_2D& a, const Point_2D& b,
    double length, double walked, double target, double side, double x_scale, Placed_points wanted)
{
    const double t = (walked - target) / length;
    const double dx = b.x - a.x;
    const double dy = b.y - a.y;
    double x = b.x - t * dx;
    double y = b.y - t * dy;
    if (side != 0) {
        x -= dy * side / length / x_scale;
        y += dx * side / length * x_scale;
    }
    if (!stands(wanted, x, y))
        return nullptr;
    // z is read only where there is one: two more calls into the geometry.
    if (!line.has_z())
        return std::make_shared<Geometry::Point>(x, y);
    const double za = line.z(i);
    const double zb = line.z(i + 1);
    return std::make_shared<Geometry::Point>(x, y, zb - t * (zb - za));
}

std::shared_ptr<Geometry::Point> point_on_segment(const Line_storage& line, int i, double length, double walked,
    double target, double side, double x_scale, Placed_points wanted = Placed_points::any)
{
    return point_on_segment(line, i, line.xy(i), line.xy(i + 1), length, walked, target, side, x_scale, wanted);
}

// The segments of a line in walking order with their lengths and the
// length walked to the end of each. A line of up to 64 vertices
// keeps them on the stack: placing on a street of a few vertices allocates
// nothing.
class Segment_lengths
{
public:
    struct Segment
    {
        int first_vertex;
        double length;
        double walked;
    };

    // Room for the segments of a line of `vertex_count` vertices.
    explicit Segment_lengths(int vertex_count)
    {
        if (vertex_count > inline_count)
            heap_.resize(static_cast<std::size_t>(vertex_count));
        segments_ = heap_.empty() ? inline_.data() : heap_.data();
    }
    Segment_lengths(const Segment_lengths&) = delete;
    Segment_lengths& operator=(const Segment_lengths&) = delete;

    // Where the segments are written, in order. The writer keeps its
    // position and the length walked in locals of its own, which stay in
    // registers through the walk, and ends with `close`.
    Segment* data() { return segments_; }
    void close(const Segment* end) { count_ = static_cast<int>(end - segments_); }

    int size() const { return count_; }
    const Segment* begin() const { return segments_; }
    const Segment* end() const { return segments_ + count_; }

private:
    static constexpr int inline_count = 64;
    std::array<Segment, inline_count> inline_;
    std::vector<Segment> heap_;
    Segment* segments_ = nullptr;
    int count_ = 0;
};

// Turns each segment's square of its length into the length and sets the
// length walked to its end, summed from the start in walking order; answers
// the line's length. The roots are taken two at a time: a street's walk
// waits on its square roots, and the processor gives two in the time of
// one. Each is the same correctly rounded root.
double take_roots_and_walk(Segment_lengths& segments)
{
    Segment_lengths::Segment* s = segments.data();
    Segment_lengths::Segment* const end = s + segments.size();
    double walked = 0;
#if defined(__SSE2__)
    for (; end - s >= 2; s += 2) {
        const __m128d roots = _mm_sqrt_pd(_mm_set_pd(s[1].length, s[0].length));
        s[0].length = _mm_cvtsd_f64(roots);
        s[1].length = _mm_cvtsd_f64(_mm_unpackhi_pd(roots, roots));
        walked += s[0].length;
        s[0].walked = walked;
        walked += s[1].length;
        s[1].walked = walked;
    }
#endif
    for (; s != end; ++s) {
        s->length = root(s->length);
        walked += s->length;
        s->walked = walked;
    }
    return walked;
}

// The point at `target` on a measured segment.
std::shared_ptr<Geometry::Point> point_on_segment(const Line_storage& line, const Segment_lengths::Segment& segment,
    double target, double side, double x_scale, Placed_points wanted)
{
    return point_on_segment(line, segment.first_vertex, segment.length, segment.walked, target, side, x_scale, wanted);
}

std::shared_ptr<Geometry::Point> first_vertex_of(const Line_storage& line, Placed_points wanted = Placed_points::any)
{
    const Point_2D first = line.xy(0);
    if (!stands(wanted, first.x, first.y))
        return nullptr;
    return make_point(line, first.x, first.y, line.has_z() ? line.z(0) : 0);
}

// The segments of a line that have a length, with the length walked up to
// the end of each, so that a position along the line finds its segment by
// bisection and gives exactly what a walk from the start gives.
class Shape_walk
{
public:
    Shape_walk(const Geometry::Multi_path& path, bool geographic)
        : line_(path)
        , x_scale_(x_scale_of(line_, geographic))
    {
        for_each_segment(line_, [&](int i, const Point_2D& a, const Point_2D& b) {
            const double k = scaled_length(b.x - a.x, b.y - a.y, x_scale_);
            length_ += k;
            if (k != 0)
                segments_.push_back({ i, k, length_ });
            return true;
        });
    }

    double length() const { return length_; }
    double x_scale() const { return x_scale_; }

    std::shared_ptr<Geometry::Point> place(double target, double side) const
    {
        if (segments_.empty())
            return first_vertex_of(line_);
        auto segment = std::lower_bound(segments_.begin(), segments_.end(), target,
            [](const Segment& s, double value) { return s.walked < value; });
        if (segment == segments_.end())
            return point_on_segment(line_, segments_.back().first_vertex, segments_.back().length,
                segments_.back().walked, segments_.back().walked, side, x_scale_);
        return point_on_segment(line_, segment->first_vertex, segment->length, segment->walked, target, side, x_scale_);
    }

    // For each segment: its first vertex, length and the length walked to its end.
    struct Segment
    {
        int first_vertex;
        double length;
        double walked;
    };
    const std::vector<Segment>& segments() const { return segments_; }
    const Line_storage& line() const { return line_; }

private:
    Line_storage line_;
    double x_scale_;
    double length_ = 0;
    std::vector<Segment> segments_;
};

// The houses of a range by their index k from 0 (the from-number) to count.
struct House_walk
{
    std::int64_t from;
    std::int64_t to;
    std::int64_t step;
    std::int64_t count;

    House_walk(std::int64_t from_number, std::int64_t to_number)
        : from(from_number)
        , to(to_number)
        , step((from_number - to_number) % 2 == 0 ? 2 : 1)
        , count(std::llabs(to_number - from_number) / step)
    { }

    std::int64_t house(std::int64_t k) const { return from + (to >= from ? k : -k) * step; }
    double fraction(std::int64_t k) const
    {
        return to == from ? 0.5 : static_cast<double>(house(k) - from) / static_cast<double>(to - from);
    }
};

double location_distance(const Point_2D& location, const Geometry::Point& point, bool geographic)
{
    return geographic ? distance_geographic(location, point.get_xy()) : distance_planar(location, point.get_xy());
}

// The house indexes worth placing: on each segment, the houses beside the
// location's projection onto the segment as moved by the side offset, and
// the houses beside the segment's two ends. Along one straight stretch the
// distance has one minimum, so the nearest house of the segment is among
// them.
std::vector<std::int64_t> houses_to_place(
    const Shape_walk& walk, const House_walk& houses, const Point_2D& location, const Shape_offsets& offsets)
{
    std::vector<std::int64_t> ks { 0 };
    // Fraction of the line as a function of the range fraction: alpha f + beta.
    double alpha = 1;
    double beta = 0;
    const double length = walk.length();
    if (offsets.end > 0) {
        if (offsets.end_is_fraction) {
            alpha = 1 - 2 * offsets.end;
            beta = offsets.end;
        } else if (length <= 2 * offsets.end) {
            alpha = 0;
        } else {
            alpha = (length - 2 * offsets.end) / length;
            beta = offsets.end / length;
        }
    }
    if (houses.count == 0 || alpha == 0 || !(length > 0))
        return ks;
    const double count = static_cast<double>(houses.count);
    // The range fraction of house k is k / count (the from-number at 0).
    const auto add_around = [&](double walked, std::int64_t reach) {
        double k = ((walked / length) - beta) / alpha * count;
        if (!std::isfinite(k))
            return;
        k = std::clamp(k, -1.0, count + 1);
        const auto low = static_cast<std::int64_t>(std::floor(k)) - reach;
        const auto high = static_cast<std::int64_t>(std::ceil(k)) + reach;
        for (std::int64_t i = std::max<std::int64_t>(low, 0); i <= std::min(high, houses.count); ++i)
            ks.push_back(i);
    };
    const double location_scale = offsets.geographic ? std::cos(location.y * radians_per_degree) : 1.0;
    const double s = walk.x_scale();
    for (const auto& segment : walk.segments()) {
        const Point_2D a = walk.line().xy(segment.first_vertex);
        const Point_2D b = walk.line().xy(segment.first_vertex + 1);
        const double dx = b.x - a.x;
        const double dy = b.y - a.y;
        const double start = segment.walked - segment.length;
        add_around(start, 1);
        add_around(segment.walked, 1);
        const double ox = -dy * offsets.side / segment.length / s;
        const double oy = dx * offsets.side / segment.length * s;
        const double px = (location.x - (a.x + ox)) * location_scale;
        const double py = location.y - (a.y + oy);
        const double sx = dx * location_scale;
        const double square = sx * sx + dy * dy;
        if (!(square > 0))
            continue;
        const double u = std::clamp((px * sx + py * dy) / square, 0.0, 1.0);
        add_around(start + u * segment.length, 2);
    }
    std::sort(ks.begin(), ks.end());
    ks.erase(std::unique(ks.begin(), ks.end()), ks.end());
    return ks;
}

std::shared_ptr<Geometry::Point> place_along_shape(
    const Geometry::Geometry& shape, double fraction, const Shape_offsets& offsets, Placed_points wanted)
{
    const int type = shape.get_type();
    if (type == Geometry::Geometry_type::Point) {
        if (shape.is_empty())
            return nullptr;
        const auto& point = static_cast<const Geometry::Point&>(shape);
        const Point_2D xy = point.get_xy();
        return stands(wanted, xy.x, xy.y) ? std::make_shared<Geometry::Point>(point) : nullptr;
    }
    if ((type & Geometry::Geometry_kind::multi_path) == 0)
        return nullptr;
    const Line_storage line(static_cast<const Geometry::Multi_path&>(shape));
    if (line.point_count() == 0)
        return nullptr;
    // One walk over the vertices measures every segment and sums the
    // lengths walked in the order a walk from the start takes; the target's
    // segment is then found among them without reading a vertex again.
    const double x_scale = x_scale_of(line, offsets.geographic);
    Segment_lengths segments(line.point_count());
    Segment_lengths::Segment* next = segments.data();
    for_each_segment(line, [&](int i, const Point_2D& a, const Point_2D& b) {
        *next++ = { i, scaled_square(b.x - a.x, b.y - a.y, x_scale), 0 };
        return true;
    });
    segments.close(next);
    const double length = take_roots_and_walk(segments);
    const double target = target_along(fraction, length, offsets);
    // The walked lengths never fall, so the target lies on the first segment
    // with a length whose walk reaches it. The segments short of it are
    // counted without a branch: the stop of a walk towards a target that
    // differs from call to call is a guess the processor misses. A target
    // that is not a number takes the walk below.
    if (!std::isnan(target)) {
        std::ptrdiff_t short_of_target = 0;
        for (const Segment_lengths::Segment& segment : segments)
            short_of_target += segment.walked < target;
        for (auto segment = segments.begin() + short_of_target; segment != segments.end(); ++segment)
            if (segment->length != 0)
                return point_on_segment(line, *segment, target, offsets.side, x_scale, wanted);
    }
    const Segment_lengths::Segment* last = nullptr;
    for (const Segment_lengths::Segment& segment : segments) {
        if (segment.length == 0)
            continue;
        last = &segment;
        if (segment.walked >= target)
            return point_on_segment(line, segment, target, offsets.side, x_scale, wanted);
    }
    if (!last)
        return first_vertex_of(line, wanted);
    // Rounding left the target past the last length: the line's end.
    Segment_lengths::Segment end = *last;
    end.walked = length;
    return point_on_segment(line, end, length, offsets.side, x_scale, wanted);
}

} // namespace

double distance_planar(const Point_2D& a, const Point_2D& b)
{
    const double dx = a.x - b.x;
    const double dy = a.y - b.y;
    return std::sqrt(dx * dx + dy * dy);
}

double distance_geographic(const Point_2D& a, const Point_2D& b)
{
    const double scale = std::cos((a.y + b.y) / 2 * radians_per_degree);
    return scaled_length(a.x - b.x, a.y - b.y, scale);
}

double shape_length(const Geometry::Geometry& shape, double x_scale)
{
    if (!is_line(shape))
        return 0;
    double length = 0;
    for_each_segment(
        Line_storage(static_cast<const Geometry::Multi_path&>(shape)), [&](int, const Point_2D& a, const Point_2D& b) {
            length += scaled_length(b.x - a.x, b.y - a.y, x_scale);
            return true;
        });
    return length;
}

std::shared_ptr<Geometry::Point> point_along_shape(
    const Geometry::Geometry& shape, double fraction, const Shape_offsets& offsets)
{
    return place_along_shape(shape, fraction, offsets, Placed_points::any);
}

std::shared_ptr<Geometry::Point> finite_point_along_shape(
    const Geometry::Geometry& shape, double fraction, const Shape_offsets& offsets)
{
    return place_along_shape(shape, fraction, offsets, Placed_points::finite);
}

Nearest_house nearest_house_on_shape(std::int64_t from, std::int64_t to, const Point_2D& location,
    const Geometry::Geometry& shape, const Shape_offsets& offsets)
{
    const House_walk houses(from, to);
    Nearest_house nearest;
    nearest.distance = std::numeric_limits<double>::max();
    if (shape.is_empty() || !(is_point(shape) || is_line(shape)))
        return nearest;
    const auto place_house = [&](std::int64_t k, const std::shared_ptr<Geometry::Point>& point) {
        const double distance = location_distance(location, *point, offsets.geographic);
        if (!(distance < nearest.distance))
            return;
        nearest.house = houses.house(k);
        nearest.point = point;
        nearest.fraction = houses.fraction(k);
        nearest.distance = distance;
    };
    if (is_point(shape)) {
        place_house(0, std::make_shared<Geometry::Point>(static_cast<const Geometry::Point&>(shape)));
        return nearest;
    }
    const Shape_walk walk(static_cast<const Geometry::Multi_path&>(shape), offsets.geographic);
    for (const std::int64_t k : houses_to_place(walk, houses, location, offsets))
        place_house(k, walk.place(target_along(houses.fraction(k), walk.length(), offsets), offsets.side));
    return nearest;
}

} // namespace Vexa_runtimecore::Geocoding
