#include "geometry/operators/generalize/OperatorGeneralizeCursor.h"

#include "geometry/base/Geometry_type.h"
#include "geometry/base/vertex_semantics.h"
#include "geometry/errors/geometry_errors.h"
#include "geometry/model/Envelope.h"
#include "geometry/multi_vertex/Multi_path_impl.h"
#include "geometry/multi_vertex/Polygon.h"
#include "geometry/multi_vertex/Polyline.h"
#include "geometry/operators/densify/Operator_densify.h"
#include "geometry/segments/Segment.h"
#include "geometry/storage/Attribute_stream_of_dbl.h"

#include <algorithm>
#include <cmath>
#include <utility>

namespace Vexa_runtimecore::Geometry {

namespace {

// The tracker is polled before every 1024th examined vertex.
constexpr int vertices_per_poll = 1024;
// Vertices of a path under one box, which a stretch far from it passes over
// whole.
constexpr int group_size = 32;
// Groups under one box of the second level.
constexpr int groups_per_block = 32;
constexpr int block_size = group_size * groups_per_block;

Multi_path_impl& generalize_path_storage(Geometry& g)
{
    return static_cast<Multi_path_impl&>(*g.get_impl());
}

const Block_array<double>& positions(const Multi_path_impl& mp)
{
    return static_cast<const Attribute_stream_of_dbl&>(*mp.get_attribute_stream(Semantics::position)).get_block_array();
}

Point_2D vertex_xy(const Block_array<double>& xy, int v)
{
    return { xy[2 * v], xy[2 * v + 1] };
}

// Appends the kept vertices of path p of src to result as one new path,
// with all their attributes, copying runs of neighbours together.
void append_kept(const Multi_path_impl& src, int p, const int* kept, int count, Multi_path_impl& result)
{
    const int start = src.get_path_start(p);
    int target = -1; // a new path first
    for (int i = 0; i < count;) {
        int run = 1;
        while (i + run < count && kept[i + run] == kept[i] + run)
            ++run;
        result.insert_points(target, -1, src, p, kept[i] - start, run, true);
        target = result.get_path_count() - 1;
        i += run;
    }
}

// The distance of a point to the segment from a to b. The distance to the
// segment's inside is taken from the cross product, not from the nearest
// point A + t (B - A): that point is rounded, and a vertex exactly d from a
// slanted segment would be found farther and kept. Beyond its ends (and for
// a segment of length 0) it is the distance to the end.
class Segment_distance
{
public:
    Segment_distance(const Point_2D& a, const Point_2D& b)
        : a_(a)
        , b_(b)
        , dx_(b.x - a.x)
        , dy_(b.y - a.y)
        , length_sq_(dx_ * dx_ + dy_ * dy_)
        , length_(std::sqrt(length_sq_))
    { }

    double operator()(double x, double y) const
    {
        const double px = x - a_.x;
        const double py = y - a_.y;
        const double dot = px * dx_ + py * dy_;
        if (dot <= 0.0)
            return std::sqrt(px * px + py * py);
        if (dot >= length_sq_) {
            const double qx = x - b_.x;
            const double qy = y - b_.y;
            return std::sqrt(qx * qx + qy * qy);
        }
        return std::fabs(px * dy_ - py * dx_) / length_;
    }

private:
    Point_2D a_;
    Point_2D b_;
    double dx_;
    double dy_;
    double length_sq_;
    double length_;
};

// Weighs the vertices from i up to end, in order, i left at end; the first
// of equally far vertices wins. A block holds an even number of doubles, so
// no vertex straddles two blocks; the vertices up to a block's end are
// contiguous.
inline void scan_farthest(const Block_array<double>& xy, const Segment_distance& distance_of, int& i, int end,
    int& farthest, double& farthest_distance)
{
    const auto* blocks = xy.blocks().data();
    const int shift = xy.shift();
    const int mask = xy.mask();
    while (i < end) {
        const int at = 2 * i;
        const double* v = blocks[at >> shift].data() + (at & mask);
        const int run_end = std::min(end, i + ((mask + 1 - (at & mask)) >> 1));
        for (; i < run_end; ++i, v += 2) {
            const double distance = distance_of(v[0], v[1]);
            if (distance > farthest_distance) {
                farthest_distance = distance;
                farthest = i;
            }
        }
    }
}

} // namespace

OperatorGeneralizeCursor::OperatorGeneralizeCursor(std::shared_ptr<Geometry_cursor> input, double max_deviation,
    bool remove_degenerate_parts, Progress_tracker* progress_tracker)
    : progress_tracker_(progress_tracker)
    , input_(std::move(input))
    , max_deviation_(max_deviation)
    , remove_degenerate_parts_(remove_degenerate_parts)
{ }

std::shared_ptr<Geometry> OperatorGeneralizeCursor::next()
{
    const std::shared_ptr<Geometry> geometry = input_->next();
    if (!geometry)
        return nullptr;
    return generalize(geometry, false);
}

std::shared_ptr<Geometry> OperatorGeneralizeCursor::generalize_unless_kept(const std::shared_ptr<Geometry>& geometry)
{
    if (!geometry)
        throw_invalid_argument("null param is not allowed.");
    return generalize(geometry, true);
}

int OperatorGeneralizeCursor::get_geometry_id()
{
    return input_->get_geometry_id();
}

std::shared_ptr<Geometry> OperatorGeneralizeCursor::generalize(
    const std::shared_ptr<Geometry>& geometry, bool keep_unchanged)
{
    const int type = geometry->get_type();
    if ((type & Geometry_kind::point_like) != 0)
        return geometry;
    if (type == Geometry_type::Envelope) {
        auto polygon = std::make_shared<Polygon>(geometry->get_description());
        polygon->add_envelope(static_cast<const Envelope&>(*geometry), false);
        return generalize_multi_path(polygon, false);
    }
    if ((type & Geometry_kind::segment) != 0) {
        auto polyline = std::make_shared<Polyline>(geometry->get_description());
        generalize_path_storage(*polyline).add_segment(static_cast<const Segment&>(*geometry), true);
        return generalize_multi_path(polyline, false);
    }
    if ((type & Geometry_kind::multi_path) == 0)
        throw_not_implemented();
    return generalize_multi_path(geometry, keep_unchanged);
}

std::shared_ptr<Geometry> OperatorGeneralizeCursor::generalize_multi_path(
    const std::shared_ptr<Geometry>& multi_path, bool keep_unchanged)
{
    const Multi_path_impl& input = generalize_path_storage(*multi_path);
    if (input.is_empty())
        return multi_path;

    // Curves are replaced by chords within 5% of the deviation, and the
    // thinning keeps to the remaining 95%, for this geometry alone: lowering
    // the cursor's own value would shrink it again for every later curved
    // geometry. Straight segments would come out of densification as they
    // went in, so a multipath without curves is thinned as it is.
    double d = max_deviation_;
    std::shared_ptr<Geometry> straight = multi_path;
    if (input.get_curve_count() > 0) {
        straight = Operator_densify::local()->execute(multi_path, 0.0, 0.05 * d, 0.0, progress_tracker_);
        d *= 0.95;
    }

    const Multi_path_impl& src = generalize_path_storage(*straight);
    // Made at the first path that is not kept whole, where the input may
    // come back as it stands; the paths before it are copied then, as their
    // thinning left them.
    std::shared_ptr<Geometry> result;
    const bool may_keep = keep_unchanged && straight == multi_path;
    Index_array kept;
    // For each path passed over so far, the count of its kept vertices.
    std::vector<int> whole_counts;
    for (int p = 0; p < src.get_path_count(); ++p) {
        thin_path(src, p, d, kept);
        if (!result) {
            if (may_keep && keeps_whole(src, p, kept)) {
                whole_counts.push_back(kept.size());
                continue;
            }
            result = multi_path->create_instance();
            for (int q = 0; q < p; ++q)
                append_whole(src, q, whole_counts[std::size_t(q)], d, generalize_path_storage(*result));
        }
        append_thinned(src, p, kept, d, generalize_path_storage(*result));
    }
    return result ? result : multi_path;
}

void OperatorGeneralizeCursor::thin_path(const Multi_path_impl& src, int p, double d, Index_array& kept)
{
    kept.resize(0);
    const int size = src.get_path_size(p);
    if (size < 2)
        return;
    const int s = src.get_path_start(p);
    const int e = s + size - 1;
    const bool closed = src.has_closed_flag(p);
    const Block_array<double>& xy = positions(src);
    box_groups(xy, s, e);

    // A ring's stack starts as [s, s]: its first stretch is the whole ring,
    // measured from the first vertex.
    Index_array stack;
    if (size + 1 > 10) {
        stack.reserve(size + 1);
        kept.reserve(size + 1);
    }
    stack.push_back(closed ? s : e);
    stack.push_back(s);
    while (stack.size() > 1) {
        const int j = stack[stack.size() - 1];
        stack.resize(stack.size() - 1);
        const int k = stack[stack.size() - 1];
        // Past the stack's last vertex the stretch runs on to the ring's end.
        // Most stretches of a path thinned little lie between neighbours,
        // with no vertex to look at.
        const int last = j < k ? k - 1 : e;
        const int farthest = last > j ? find_farthest(xy, j, k, last, d) : -1;
        if (farthest < 0) {
            kept.push_back(j);
        } else {
            stack.push_back(farthest);
            stack.push_back(j);
        }
    }
    if (!closed)
        kept.push_back(e);
}

bool OperatorGeneralizeCursor::keeps_whole(const Multi_path_impl& src, int p, const Index_array& kept) const
{
    // A ring of one kept vertex is copied whole; one of two, or a path of
    // two that may be dropped, is not.
    const int size = src.get_path_size(p);
    const int count = kept.size();
    if (size < 2)
        return false;
    if (count == 1)
        return true;
    return count == size && !(count == 2 && (src.has_closed_flag(p) || remove_degenerate_parts_));
}

void OperatorGeneralizeCursor::append_whole(
    const Multi_path_impl& src, int p, int count, double d, Multi_path_impl& result) const
{
    // The kept vertices of a path kept whole: its first alone, for a ring
    // no vertex of which lies farther than d from it, or all of them.
    const int s = src.get_path_start(p);
    Index_array kept;
    kept.reserve(count);
    for (int v = s; v < s + count; ++v)
        kept.push_back(v);
    append_thinned(src, p, kept, d, result);
}

void OperatorGeneralizeCursor::append_thinned(
    const Multi_path_impl& src, int p, const Index_array& kept, double d, Multi_path_impl& result) const
{
    const int size = src.get_path_size(p);
    if (size < 2)
        return;
    const int s = src.get_path_start(p);
    const bool closed = src.has_closed_flag(p);
    const Block_array<double>& xy = positions(src);
    const int count = kept.size();
    if (count == 1) {
        // No vertex lies farther than d from the ring's first one.
        result.add_path(src, p, true);
        return;
    }
    if (count == 2 && remove_degenerate_parts_) {
        if (closed)
            return;
        const Point_2D a = vertex_xy(xy, kept[0]);
        const Point_2D b = vertex_xy(xy, kept[1]);
        if (std::hypot(b.x - a.x, b.y - a.y) <= d)
            return;
    }
    append_kept(src, p, kept.data(), count, result);
    if (closed && count == 2) {
        // Two vertices make no ring: the second is doubled to give it three.
        result.insert_points(result.get_path_count() - 1, -1, src, p, kept[1] - s, 1, true);
    }
    if (closed)
        result.close_path(result.get_path_count() - 1);
}

void OperatorGeneralizeCursor::box_groups(const Block_array<double>& xy, int s, int e)
{
    group_start_ = s;
    group_boxes_.clear();
    if (e - s + 1 < 4 * group_size)
        return;
    group_boxes_.reserve(std::size_t((e - s) / group_size + 1));
    for (int first = s; first <= e; first += group_size) {
        Envelope_2D box;
        box.set_empty();
        for (int v = first, stop = std::min(e, first + group_size - 1); v <= stop; ++v)
            box.merge(vertex_xy(xy, v));
        group_boxes_.push_back(box);
    }
    block_boxes_.clear();
    if (group_boxes_.size() < 4 * std::size_t(groups_per_block))
        return;
    for (std::size_t first = 0; first < group_boxes_.size(); first += groups_per_block) {
        Envelope_2D box = group_boxes_[first];
        for (std::size_t g = first + 1, stop = std::min(group_boxes_.size(), first + groups_per_block); g < stop; ++g)
            box.merge(group_boxes_[g]);
        block_boxes_.push_back(box);
    }
}

void OperatorGeneralizeCursor::count_examined(int vertices)
{
    examined_vertices_ += vertices;
    while (examined_vertices_ >= vertices_per_poll) {
        // Lowered first: a callback that throws has still been called for
        // this round of vertices.
        examined_vertices_ -= vertices_per_poll;
        report_progress(progress_tracker_);
    }
}

int OperatorGeneralizeCursor::find_farthest(const Block_array<double>& xy, int j, int k, int last, double d)
{
    // Most stretches of a long path are short: shorter than a group and
    // ending before the next poll, they are scanned as they are, here,
    // where the call costs little; the rest go through the boxes.
    if (last - j < group_size && examined_vertices_ + (last - j) <= vertices_per_poll) {
        examined_vertices_ += last - j;
        const Segment_distance distance_of(vertex_xy(xy, j), vertex_xy(xy, k));
        int farthest = -1;
        double farthest_distance = -1.0;
        int i = j + 1;
        scan_farthest(xy, distance_of, i, last + 1, farthest, farthest_distance);
        return farthest_distance > d ? farthest : -1;
    }
    return find_farthest_by_boxes(xy, j, k, last, d);
}

int OperatorGeneralizeCursor::find_farthest_by_boxes(const Block_array<double>& xy, int j, int k, int last, double d)
{
    const Point_2D a = vertex_xy(xy, j);
    const Point_2D b = vertex_xy(xy, k);
    const Segment_distance distance_of(a, b);
    // The distance to a segment is convex, so no vertex of a group lies
    // farther than the farthest corner of the group's box. A group whose
    // bound, widened for the rounding of both sides, falls short of what
    // has to be beaten (d, or the farthest so far, which an equal one does
    // not replace) is passed over: on a long path with many equally far
    // vertices, where the first of them splits the stretch off one end at
    // a time, this spares most of each pass.
    // The widening takes the farthest coordinates from each end on their
    // own, at least what any corner reaches.
    const auto group_bound = [&](const Envelope_2D& box) {
        double farthest_corner = 0.0;
        for (const double x : { box.xmin, box.xmax })
            for (const double y : { box.ymin, box.ymax })
                farthest_corner = std::max(farthest_corner, distance_of(x, y));
        const auto farther = [](double low, double high, double from) {
            return std::max(std::fabs(low - from), std::fabs(high - from));
        };
        const double reach = farther(box.xmin, box.xmax, a.x) + farther(box.ymin, box.ymax, a.y)
            + farther(box.xmin, box.xmax, b.x) + farther(box.ymin, box.ymax, b.y);
        return farthest_corner + 1e-12 * reach;
    };

    int farthest = -1;
    double farthest_distance = -1.0;
    const auto scan = [&](int& i, int end) { scan_farthest(xy, distance_of, i, end, farthest, farthest_distance); };

    // A box bounds every vertex under it, so a stretch that covers only
    // part of it passes over that part when the box falls short. The
    // blocks' bounds are worked out once for a stretch of a few blocks.
    const auto box_index = [&](int v, int size) { return (v - group_start_) / size; };
    const bool use_blocks = !block_boxes_.empty() && last - j > 2 * block_size;
    const int first_block = use_blocks ? box_index(j + 1, block_size) : 0;
    const int end_block = use_blocks ? box_index(last, block_size) + 1 : 0;
    block_bounds_.clear();
    for (int b = first_block; b < end_block; ++b)
        block_bounds_.push_back(group_bound(block_boxes_[std::size_t(b)]));

    // The distance of one vertex met on the way in, which the farthest one
    // reaches at least: boxes that fall short of it are passed over too,
    // wherever they lie in the stretch. On a long wave, whose crests lie
    // nearly as far from the chord as one another and the farthest often
    // near the stretch's far end, the farthest so far alone would pass over
    // almost nothing. The vertex is the farthest of the group under the
    // highest bound within the block under the highest bound.
    // A block that runs past either end of the stretch may owe its bound to
    // vertices outside it, and hold only a few of the stretch's groups: the
    // highest of the blocks within the stretch is looked at too, or on a
    // wave split off one crest at a time every stretch ending just inside
    // a block would pass over almost nothing.
    const auto farthest_under_best_group = [&](int from, int to) {
        int best = -1;
        double best_bound = -1.0;
        for (int g = box_index(from + group_size - 1, group_size); group_start_ + (g + 1) * group_size - 1 <= to; ++g) {
            const double bound = group_bound(group_boxes_[std::size_t(g)]);
            if (bound > best_bound) {
                best_bound = bound;
                best = group_start_ + g * group_size;
            }
        }
        double distance = -1.0;
        for (int v = best; v >= 0 && v < best + group_size; ++v)
            distance = std::max(distance, distance_of(xy[2 * v], xy[2 * v + 1]));
        return distance;
    };
    double reached = -1.0;
    if (!group_boxes_.empty() && last - j > 4 * group_size) {
        if (use_blocks) {
            const auto block_from = [&](int b) { return group_start_ + b * block_size; };
            const auto block_to = [&](int b) { return group_start_ + (b + 1) * block_size - 1; };
            const auto within = [&](int b) { return block_from(b) >= j + 1 && block_to(b) <= last; };
            const auto highest_block = std::max_element(block_bounds_.begin(), block_bounds_.end());
            const int block = first_block + int(highest_block - block_bounds_.begin());
            reached = farthest_under_best_group(std::max(j + 1, block_from(block)), std::min(last, block_to(block)));
            if (!within(block)) {
                int inner = -1;
                for (int b = first_block; b < end_block; ++b)
                    if (within(b)
                        && (inner < 0
                            || block_bounds_[std::size_t(b - first_block)]
                                > block_bounds_[std::size_t(inner - first_block)]))
                        inner = b;
                if (inner >= 0)
                    reached = std::max(reached, farthest_under_best_group(block_from(inner), block_to(inner)));
            }
        } else {
            reached = farthest_under_best_group(j + 1, last);
        }
    }

    int block_looked_at = -1;
    for (int i = j + 1; i <= last;) {
        const double to_beat = std::max(std::max(farthest_distance, d), reached);
        // The rest of a block of groups at once, or of a group, when its
        // box falls short.
        if (use_blocks && box_index(i, block_size) != block_looked_at) {
            block_looked_at = box_index(i, block_size);
            if (block_bounds_[std::size_t(block_looked_at - first_block)] < to_beat) {
                const int next = std::min(last + 1, group_start_ + (block_looked_at + 1) * block_size);
                count_examined(next - i);
                i = next;
                continue;
            }
        }
        if (!group_boxes_.empty() && (i - group_start_) % group_size == 0 && i + group_size - 1 <= last) {
            const Envelope_2D& box = group_boxes_[std::size_t(box_index(i, group_size))];
            if (group_bound(box) < to_beat) {
                count_examined(group_size);
                i += group_size;
                continue;
            }
        }
        if (examined_vertices_ >= vertices_per_poll)
            count_examined(0);
        // Up to the next poll, the next group, and the end of the stretch.
        int scan_end = std::min(last + 1, i + (vertices_per_poll - examined_vertices_));
        if (!group_boxes_.empty())
            scan_end = std::min(scan_end, i + group_size - (i - group_start_) % group_size);
        examined_vertices_ += scan_end - i;
        scan(i, scan_end);
    }
    return farthest_distance > d ? farthest : -1;
}

} // namespace Vexa_runtimecore::Geometry
