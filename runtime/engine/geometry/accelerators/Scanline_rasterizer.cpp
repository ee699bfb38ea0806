/*
 * Turns polygon edges into horizontal spans by sweeping the grid row by row. add_edge transforms
 * and clips an edge, and store_edge puts it into the bucket of its first row; render then keeps
 * the edges crossing the current row in a list sorted by x and pairs neighbours into spans. Edges
 * are indices into parallel arrays, and next_ and prev_ link both the buckets and the active list,
 * as an edge is in only one of them at a time. Call init first, then for each shape reset_edges,
 * its edges and render; flush delivers what is left in the buffer.
 */
#include "geometry/accelerators/Scanline_rasterizer.h"

#include "geometry/base/Geometry_type.h"
#include "geometry/errors/geometry_errors.h"
#include "geometry/multi_vertex/Multi_path_impl_Segment_iterator_impl.h"
#include "geometry/segments/Segment.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace Vexa_runtimecore::Geometry {

namespace {

constexpr double fixed_one = 2147483648.0; // 2^31
// Half a cell in the same scale, unsigned so that adding it wraps instead of overflowing.
constexpr std::uint64_t fixed_half = std::uint64_t(1) << 30;

// Cuts the segment p1-p2 to low <= v <= high on one axis (the other axis
// interpolated); false when nothing is left. An end exactly on a bound stays.
bool clip_to_band(Point_2D& p1, Point_2D& p2, double low, double high, bool on_y)
{
    const auto value = [on_y](const Point_2D& p) { return on_y ? p.y : p.x; };
    const double v1 = value(p1);
    const double v2 = value(p2);
    if ((v1 < low && v2 < low) || (v1 > high && v2 > high))
        return false;
    // The divisor cannot be zero: this runs only when one end lies beyond a bound that the other
    // end does not also lie beyond. From y = -2.5 to 1.5 with the bound -0.5, t is 2 / 4 = 0.5.
    const auto move = [&](Point_2D& p, double bound) {
        const double t = (bound - v1) / (v2 - v1);
        if (on_y)
            p = Point_2D(p1.x + (p2.x - p1.x) * t, bound);
        else
            p = Point_2D(bound, p1.y + (p2.y - p1.y) * t);
    };
    // Both cuts are computed from the original ends, so moving one does not disturb the other.
    Point_2D a = p1;
    Point_2D b = p2;
    if (v1 < low)
        move(a, low);
    else if (v1 > high)
        move(a, high);
    if (v2 < low)
        move(b, low);
    else if (v2 > high)
        move(b, high);
    p1 = a;
    p2 = b;
    return true;
}

int row_of(double y)
{
    return int(std::floor(y + 0.5));
}

// floor(x + 0.5) of a fixed-point x, the low 32 bits kept.
int column_of(std::int64_t x)
{
    // The arithmetic shift rounds down for negative values too: 2.5 gives column 3 and -1.5 gives
    // -1.
    const auto shifted = static_cast<std::int64_t>(static_cast<std::uint64_t>(x) + fixed_half) >> 31;
    return static_cast<int>(static_cast<std::int32_t>(static_cast<std::uint32_t>(shifted)));
}

} // namespace

std::int64_t to_fixed_point(double x)
{
    const double scaled = std::floor(x * fixed_one + 0.5);
    // 2^63 itself does not fit; NaN fails both tests.
    constexpr double limit = 9223372036854775808.0;
    if (!(scaled >= -limit && scaled < limit))
        return std::numeric_limits<std::int64_t>::min();
    return static_cast<std::int64_t>(scaled);
}

// The height must be set before the first edge is stored, because the row buckets are sized once,
// at that moment.
void Scanline_rasterizer::init(int width, int height, Scan_callback& receiver)
{
    width_ = width;
    height_ = height;
    receiver_ = &receiver;
}

void Scanline_rasterizer::set_transformation(const Transformation_2D& transformation)
{
    mapping_ = transformation;
    // Only an exact identity lets add_edge skip the transformation.
    identity_ = transformation.xx == 1.0 && transformation.yy == 1.0 && transformation.xy == 0.0
        && transformation.xd == 0.0 && transformation.yx == 0.0 && transformation.yd == 0.0;
}

// The row buckets are not cleared here. render empties each one as it merges it, so a shape with
// stored edges has to be rendered before the next reset.
void Scanline_rasterizer::reset_edges()
{
    edge_count_ = 0;
    active_head_ = -1;
    // These bounds make render a loop over no rows when no edge gets stored.
    first_row_ = std::numeric_limits<int>::max();
    last_row_ = -1;
}

void Scanline_rasterizer::add_edge(const Point_2D& from, const Point_2D& to)
{
    Point_2D p1 = identity_ ? from : mapping_.transform_xy(from.x, from.y);
    Point_2D p2 = identity_ ? to : mapping_.transform_xy(to.x, to.y);
    if (!clip_to_band(p1, p2, -0.5, height_ - 0.5, true))
        return;
    // An edge enters the rows from that of its upper end up to, but not including, that of its
    // lower end, so with both ends in one row it contributes nothing.
    if (row_of(p1.y) == row_of(p2.y))
        return;
    // The direction of an edge can be dropped because the even-odd rule only counts crossings.
    if (p2.y < p1.y)
        std::swap(p1, p2);
    // Edges wholly beside the grid become vertical edges just outside it:
    // they keep the parity of the rows they cross and write nothing.
    if (p1.x < -0.5 && p2.x < -0.5)
        p1.x = p2.x = -1.5;
    else if (p1.x > width_ - 0.5 && p2.x > width_ - 0.5)
        p1.x = p2.x = width_ + 0.5;
    constexpr double limit = coordinate_limit;
    if (std::fabs(p1.x) > limit || std::fabs(p2.x) > limit) {
        if (!clip_to_band(p1, p2, -limit, limit, false))
            return;
        // Cutting in x also moves the y of the cut end, so the edge may now begin and end in the
        // same row.
        if (row_of(p1.y) == row_of(p2.y))
            return;
    }
    store_edge(p1, p2, row_of(p1.y), row_of(p2.y));
}

void Scanline_rasterizer::store_edge(const Point_2D& upper, const Point_2D& lower, int first_row, int end_row)
{
    if (row_buckets_.empty()) {
        constexpr int reserved_edges = 256;
        x_.reserve(reserved_edges);
        slope_.reserve(reserved_edges);
        prev_.reserve(reserved_edges);
        next_.reserve(reserved_edges);
        rows_.reserve(reserved_edges);
        row_buckets_.assign(std::size_t(std::max(height_, 0)), -1);
    }
    const int e = edge_count_++;
    // The arrays keep their size across reset_edges, so they grow only when a shape has more edges
    // than any before it.
    if (std::size_t(e) == x_.size()) {
        x_.push_back(0);
        slope_.push_back(0);
        prev_.push_back(-1);
        next_.push_back(-1);
        rows_.push_back(0);
    }
    x_[e] = to_fixed_point(upper.x);
    // The ends lie in different rows, so the divisor is positive. An edge of a single row may be
    // nearly flat and its slope clamped, but it is removed before the slope is ever added.
    slope_[e] = to_fixed_point((lower.x - upper.x) / (lower.y - upper.y));
    // From y = 1.2 to 4.0 the rows are 1 and 4: the edge counts for three rows, 1 to 3, and is
    // dropped on reaching row 4.
    rows_[e] = end_row - first_row;
    first_row_ = std::clamp(std::min(first_row_, first_row), 0, height_ - 1);
    // The end row equals the height when the lower end sits on the clipping bound height - 0.5.
    last_row_ = std::clamp(std::max(last_row_, end_row), 0, height_ - 1);
    // Clipping to the row band keeps first_row within [0, height - 1].
    int& head = row_buckets_[std::size_t(first_row)];
    prev_[e] = -1;
    next_[e] = head;
    if (head != -1)
        prev_[head] = e;
    head = e;
}

void Scanline_rasterizer::add_quad(const Point_2D* p)
{
    reset_edges();
    for (int i = 0; i < 4; ++i)
        add_edge(p[i], p[(i + 1) % 4]);
}

// All paths share one edge set, so a ring within another cuts a hole whatever its direction.
void Scanline_rasterizer::add_multi_path(const Multi_path_impl& multipath)
{
    reset_edges();
    Multi_path_impl::Segment_iterator_impl segments(multipath);
    while (segments.next_path()) {
        while (const Segment* segment = segments.next_segment()) {
            if (segment->get_type() != Geometry_type::Line)
                throw_internal_error();
            add_edge(segment->get_start_xy(), segment->get_end_xy());
        }
    }
}

void Scanline_rasterizer::render()
{
    for (int row = first_row_; row <= last_row_; ++row) {
        // Stepping comes before merging, so that new edges keep the x of their upper end in their
        // first row.
        advance_active_edges();
        if (row_buckets_[std::size_t(row)] != -1)
            merge_row_bucket(row);
        if (active_head_ != -1)
            emit_spans(row);
    }
}

void Scanline_rasterizer::advance_active_edges()
{
    bool out_of_order = false;
    int previous = -1;
    for (int e = active_head_; e != -1;) {
        const int following = next_[e];
        // The row just done was the edge's last, so it is unlinked.
        if (rows_[e] == 1) {
            if (prev_[e] != -1)
                next_[prev_[e]] = following;
            else
                active_head_ = following;
            if (following != -1)
                prev_[following] = prev_[e];
        } else {
            --rows_[e];
            // Wrapping, never undefined: a clamped slope may be the
            // smallest 64-bit value.
            x_[e] = static_cast<std::int64_t>(static_cast<std::uint64_t>(x_[e]) + static_cast<std::uint64_t>(slope_[e]));
            if (previous != -1 && x_[e] < x_[previous])
                out_of_order = true;
            previous = e;
        }
        e = following;
    }
    // The list stays sorted until edges cross, so most of the cost of sorting is avoided on rows
    // without a crossing.
    if (out_of_order)
        sort_active_edges();
}

// Called only after two active edges were found out of order, so the list is not empty.
void Scanline_rasterizer::sort_active_edges()
{
    sort_scratch_.clear();
    for (int e = active_head_; e != -1; e = next_[e])
        sort_scratch_.push_back(e);
    std::sort(sort_scratch_.begin(), sort_scratch_.end(), [this](int a, int b) { return x_[a] < x_[b]; });
    int previous = -1;
    for (const int e : sort_scratch_) {
        prev_[e] = previous;
        if (previous != -1)
            next_[previous] = e;
        previous = e;
    }
    next_[previous] = -1;
    active_head_ = sort_scratch_.front();
}

void Scanline_rasterizer::merge_row_bucket(int row)
{
    // The bucket's links are read out before any are overwritten, since the merge reuses the same
    // arrays.
    sort_scratch_.clear();
    for (int e = row_buckets_[std::size_t(row)]; e != -1; e = next_[e])
        sort_scratch_.push_back(e);
    row_buckets_[std::size_t(row)] = -1;
    std::sort(sort_scratch_.begin(), sort_scratch_.end(), [this](int a, int b) { return x_[a] < x_[b]; });
    // A new edge goes before the first active edge of strictly greater x.
    int before = active_head_;
    int after = -1;
    // As both sequences are sorted, one forward pass is enough: active 2, 5, 9 and new 5, 7 become
    // 2, 5, 5, 7, 9.
    for (const int e : sort_scratch_) {
        while (before != -1 && x_[before] <= x_[e]) {
            after = before;
            before = next_[before];
        }
        prev_[e] = after;
        next_[e] = before;
        if (after != -1)
            next_[after] = e;
        else
            active_head_ = e;
        if (before != -1)
            prev_[before] = e;
        after = e;
    }
}

void Scanline_rasterizer::emit_spans(int row)
{
    for (int left = active_head_; left != -1;) {
        const int right = next_[left];
        if (right == -1)
            return;
        // Clamping brings the edges beside the grid to its bounds: at width 64, edges at 10 and
        // 64.5 give columns 10 and 65, hence the span 10 to 64.
        const int first = std::clamp(column_of(x_[left]), 0, width_);
        const int end = std::clamp(column_of(x_[right]), 0, width_);
        if (first < width_ && first < end)
            append_span(first, end, row);
        left = next_[right];
    }
}

void Scanline_rasterizer::append_span(int first, int end, int row)
{
    int* span = spans_ + 3 * span_count_;
    span[0] = first;
    span[1] = end;
    span[2] = row;
    // Emptying a full buffer at once guarantees room for the next span.
    if (++span_count_ == span_capacity)
        flush();
}

void Scanline_rasterizer::flush()
{
    if (span_count_ == 0)
        return;
    const int count = span_count_;
    // Cleared before the call, so the buffer counts as empty even if the receiver throws.
    span_count_ = 0;
    receiver_->on_spans(spans_, count);
}

} // namespace Vexa_runtimecore::Geometry
