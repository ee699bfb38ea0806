#include "geometry/clipping/Flat_ring_clipper.h"

#include "geometry/base/Geometry_type.h"
#include "geometry/base/Vertex_description.h"
#include "geometry/base/vertex_semantics.h"
#include "geometry/clipping/Boundary_repair.h"
#include "geometry/clipping/Envelope_side.h"
#include "geometry/containers/Block_array.h"
#include "geometry/errors/geometry_errors.h"
#include "geometry/multi_vertex/Geometry_accelerators.h"
#include "geometry/multi_vertex/Multi_path_impl.h"
#include "geometry/multi_vertex/Polygon.h"
#include "geometry/storage/Attribute_stream_of_dbl.h"
#include "geometry/storage/Attribute_stream_of_int32.h"
#include "geometry/storage/Attribute_stream_of_int_8.h"
#include "geometry/topology/Edit_shape.h"
#include "geometry/topology/clipped_segment_runs.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <utility>

namespace Vexa_runtimecore::Geometry {

namespace {

static_assert(sizeof(Point_2D) == 2 * sizeof(double), "points are read as pairs of doubles");

bool has_segment_tree(const Multi_path_impl& polygon)
{
    const std::shared_ptr<Geometry_accelerators> accelerators = polygon.get_accelerators();
    return accelerators && accelerators->get_quad_tree();
}

} // namespace

Flat_ring_clipper::Flat_ring_clipper(const Envelope_2D& envelope)
    : envelope_(envelope)
{ }

bool Flat_ring_clipper::takes(const Multi_path_impl& polygon)
{
    if (polygon.get_description()->get_attribute_count() != 1 || polygon.get_curve_count() > 0)
        return false;
    if (polygon.get_point_count() > whole_load_vertex_limit && !has_segment_tree(polygon))
        return true;
    // Loaded whole or by runs, a path keeps the closedness it has; only
    // closed rings are clipped here.
    for (int p = 0, n = polygon.get_path_count(); p < n; ++p)
        if (polygon.get_path_size(p) >= 2 && !polygon.is_closed_path(p))
            return false;
    return true;
}

void Flat_ring_clipper::load(const Geometry& geometry)
{
    // The positions are read in place, block by block of their stream:
    // read one by one through the stream they would cost more than the
    // whole side-by-side clip. A block holds whole points.
    const auto& polygon = static_cast<const Multi_path_impl&>(*geometry.get_impl());
    const int total = polygon.get_point_count();
    points_.clear();
    ring_ends_.clear();
    if (total == 0)
        return;
    const std::shared_ptr<Attribute_stream_base> positions = polygon.get_attribute_stream(Semantics::position);
    const Block_array<double>& values = static_cast<const Attribute_stream_of_dbl&>(*positions).get_block_array();
    const int shift = values.shift() - 1;
    const int mask = (1 << shift) - 1;
    blocks_.clear();
    for (int b = 0; b < values.blocks().size(); ++b)
        blocks_.push_back(reinterpret_cast<const Point_2D*>(values.blocks()[b].data()));
    const auto at = [&](int i) -> const Point_2D& { return blocks_[std::size_t(i >> shift)][i & mask]; };
    // Every position is read once: a NaN or infinite coordinate is
    // refused, as the Edit_shape refuses it, and each of the others gets the
    // sides of the rectangle it lies beyond, unless a segment tree is to
    // find what is loaded.
    const bool tree = has_segment_tree(polygon);
    codes_.resize(tree ? 0 : std::size_t(total));
    std::uint8_t* codes = codes_.data();
    const Envelope_2D e = envelope_;
    constexpr double largest = std::numeric_limits<double>::max();
    bool finite = true;
    for (int first = 0; first < total; first += mask + 1) {
        const Point_2D* block = blocks_[std::size_t(first >> shift)];
        const int n = std::min(total - first, mask + 1);
        if (tree) {
            for (int k = 0; k < n; ++k) {
                const bool x_finite = std::abs(block[k].x) <= largest;
                const bool y_finite = std::abs(block[k].y) <= largest;
                finite = finite & x_finite & y_finite;
            }
            continue;
        }
        for (int k = 0; k < n; ++k) {
            const double x = block[k].x;
            const double y = block[k].y;
            const bool x_finite = std::abs(x) <= largest;
            const bool y_finite = std::abs(y) <= largest;
            finite = finite & x_finite & y_finite;
            codes[first + k] = std::uint8_t(
                (x < e.xmin ? 1 : 0) | (y < e.ymin ? 2 : 0) | (x > e.xmax ? 4 : 0) | (y > e.ymax ? 8 : 0));
        }
    }
    if (!finite)
        throw_invalid_argument();
    int capacity = 0;
    if (tree && find_clipped_segment_runs(geometry, envelope_, runs_, capacity)) {
        points_.reserve(std::size_t(capacity));
        // As the Edit_shape copies them: the runs of one ring, one after
        // the other, into one ring.
        int ring_source = -1;
        for (const Segment_run& run : runs_) {
            if (run.path != ring_source && ring_source != -1)
                ring_ends_.push_back(int(points_.size()));
            ring_source = run.path;
            const int start = polygon.get_path_start(run.path);
            const int size = polygon.get_path_size(run.path);
            const bool closed = polygon.is_closed_path(run.path);
            const int segment_count = closed ? size : size - 1;
            if (run.first == 0 && run.last == segment_count - 1) {
                for (int i = start; i < start + size; ++i)
                    points_.push_back(at(i));
                continue;
            }
            for (int k = run.first; k <= run.last; ++k)
                points_.push_back(at(start + k));
            points_.push_back(at(closed && run.last == segment_count - 1 ? start : start + run.last + 1));
        }
        if (ring_source != -1)
            ring_ends_.push_back(int(points_.size()));
        if (int(points_.size()) > capacity)
            throw_internal_error("release assert");
        return;
    }
    points_.reserve(std::size_t(total));
    if (tree || total <= whole_load_vertex_limit) {
        // Paths of fewer than two vertices are left out.
        for (int p = 0, paths = polygon.get_path_count(); p < paths; ++p) {
            if (polygon.get_path_size(p) < 2)
                continue;
            for (int i = polygon.get_path_start(p), end = polygon.get_path_end(p); i < end; ++i)
                points_.push_back(at(i));
            ring_ends_.push_back(int(points_.size()));
        }
        return;
    }
    // A run of vertices all beyond one side keeps its first and last
    // vertex: the edges between lie beyond that side, and the clip would
    // remove the inner vertices anyway. A ring left with fewer than 3 lies
    // wholly beyond.
    for (int p = 0, paths = polygon.get_path_count(); p < paths; ++p) {
        const std::size_t ring_start = points_.size();
        int run_start = -1;
        int run_last = -1;
        int run_code = 0;
        for (int i = polygon.get_path_start(p), end = polygon.get_path_end(p); i < end; ++i) {
            const int code = codes[i];
            if (run_start != -1 && (run_code & code) != 0) {
                run_code &= code;
                run_last = i;
                continue;
            }
            if (run_start != -1 && run_last != run_start)
                points_.push_back(at(run_last));
            points_.push_back(at(i));
            run_start = code != 0 ? i : -1;
            run_last = i;
            run_code = code;
        }
        if (run_start != -1 && run_last != run_start)
            points_.push_back(at(run_last));
        if (points_.size() - ring_start < 3)
            points_.resize(ring_start);
        else
            ring_ends_.push_back(int(points_.size()));
    }
}

bool Flat_ring_clipper::clip_sides(const Geometry& polygon, const Envelope_2D& bounds)
{
    load(polygon);
    // Room for the usual case: a few new vertices per side.
    int longest = 0;
    for (int r = 0, begin = 0; r < int(ring_ends_.size()); begin = ring_ends_[std::size_t(r++)])
        longest = std::max(longest, ring_ends_[std::size_t(r)] - begin);
    next_points_.reserve(points_.size() + 64);
    work_.reserve(std::size_t(longest) + 64);
    classes_.reserve(std::size_t(longest) + 64);
    for (int side = 0; side < 4; ++side) {
        const double w = Envelope_side::value(envelope_, side);
        if (Envelope_side::skipped(bounds, side, w))
            continue;
        next_points_.clear();
        next_ends_.clear();
        bool something_inside = false;
        int begin = 0;
        for (const int end : ring_ends_) {
            something_inside = clip_ring(begin, end, side, w) || something_inside;
            begin = end;
        }
        points_.swap(next_points_);
        ring_ends_.swap(next_ends_);
        if (!something_inside)
            return false;
    }
    return true;
}

bool Flat_ring_clipper::clip_ring(int begin, int end, int side, double w)
{
    // The ring is walked from its first vertex around to it again, every
    // segment crossing the line split there; an end nudged onto the line
    // moves in work_, so later segments see it where the Edit_shape clip
    // would: the first vertex, the closing segment's end, included.
    const Point_2D* ring = points_.data() + begin;
    const int n = end - begin;
    work_.clear();
    classes_.clear();
    work_.push_back(ring[0]);
    double others[Envelope_side::max_crossings];
    double ts[Envelope_side::max_crossings];
    for (int i = 0; i < n; ++i) {
        const bool closing = i + 1 == n;
        const int start = int(work_.size()) - 1;
        const Point_2D to = closing ? work_[0] : ring[i + 1];
        const int whole = Envelope_side::classify(work_[std::size_t(start)], to, side, w);
        if (whole != Envelope_side::crossing) {
            classes_.push_back(std::int8_t(whole));
            if (!closing)
                work_.push_back(to);
            continue;
        }
        const Point_2D from = work_[std::size_t(start)];
        line_.set_start_xy(from.x, from.y);
        line_.set_end_xy(to.x, to.y);
        const int k = Envelope_side::crossings(line_, side, w, others, ts);
        for (int j = 0; j < k; ++j)
            if (ts[j] > 0.0 && ts[j] < 1.0)
                work_.push_back(Envelope_side::point_on(side, w, others[j]));
        if (!closing)
            work_.push_back(to);
        const int size = int(work_.size());
        const int stop = closing ? size : size - 1;
        for (int p = start; p < stop; ++p) {
            Point_2D& a = work_[std::size_t(p)];
            Point_2D& b = work_[std::size_t(p + 1 == size ? 0 : p + 1)];
            int c = Envelope_side::classify(a, b, side, w);
            if (c == Envelope_side::crossing) {
                if (Envelope_side::start_is_nearer(a, b, side, w))
                    a = Envelope_side::onto(a, side, w);
                else
                    b = Envelope_side::onto(b, side, w);
                c = Envelope_side::classify(a, b, side, w);
            }
            classes_.push_back(std::int8_t(c));
        }
    }

    // Between two outside pieces the vertex goes: the run's neighbours,
    // which lie on the side line, are then joined along it.
    const int m = int(classes_.size());
    const auto removed = [&](int p) {
        return m > 1 && classes_[std::size_t(p)] == Envelope_side::outside
            && classes_[std::size_t(p == 0 ? m - 1 : p - 1)] == Envelope_side::outside;
    };
    bool something_inside = false;
    int removed_count = 0;
    for (int p = 0; p < m; ++p) {
        something_inside = something_inside || classes_[std::size_t(p)] == Envelope_side::inside;
        removed_count += removed(p) ? 1 : 0;
    }
    if (m - removed_count <= 2)
        return something_inside;
    for (int p = 0; p < m; ++p)
        if (!removed(p))
            next_points_.push_back(work_[std::size_t(p)]);
    next_ends_.push_back(int(next_points_.size()));
    return something_inside;
}

int Flat_ring_clipper::line_mask(const Point_2D& p) const
{
    return (p.x == envelope_.xmin ? 1 : 0) | (p.x == envelope_.xmax ? 2 : 0) | (p.y == envelope_.ymin ? 4 : 0)
        | (p.y == envelope_.ymax ? 8 : 0);
}

bool Flat_ring_clipper::settle_boundary()
{
    // The vertices on some side line, with their rings' bounds: few, and
    // all that the repair looks at.
    on_lines_.clear();
    int begin = 0;
    for (const int end : ring_ends_) {
        if (end - begin <= 2)
            return false;
        for (int i = begin; i < end; ++i)
            if (line_mask(points_[std::size_t(i)]) != 0)
                on_lines_.push_back({ i, begin, end });
        begin = end;
    }
    // The lines x = xmin, x = xmax, y = ymin, y = ymax.
    for (int l = 0; l < 4; ++l) {
        const int o = l / 2;
        positions_.clear();
        edges_.clear();
        for (const Line_vertex& v : on_lines_) {
            const Point_2D& p = points_[std::size_t(v.index)];
            if ((line_mask(p) & (1 << l)) == 0)
                continue;
            const Point_2D& prev = points_[std::size_t(v.index == v.begin ? v.end - 1 : v.index - 1)];
            const Point_2D& next = points_[std::size_t(v.index + 1 == v.end ? v.begin : v.index + 1)];
            const bool prev_on = (line_mask(prev) & (1 << l)) != 0;
            const bool next_on = (line_mask(next) & (1 << l)) != 0;
            if (!prev_on && !next_on)
                continue;
            // The repair's vertices of this line: ends of its edges.
            const double along = Envelope_side::ordinate_of(p, 1 - o);
            positions_.push_back(along);
            if (next_on) {
                const double to = Envelope_side::ordinate_of(next, 1 - o);
                edges_.emplace_back(std::min(along, to), std::max(along, to));
            }
        }
        std::sort(positions_.begin(), positions_.end());
        // Two at one position: the repair may join or cut them.
        if (std::adjacent_find(positions_.begin(), positions_.end()) != positions_.end())
            return false;
        // An edge spanning another vertex's position would be split there.
        for (const auto& [low, high] : edges_) {
            const auto at = std::lower_bound(positions_.begin(), positions_.end(), low);
            if (at + 1 != positions_.end() && *(at + 1) < high)
                return false;
        }
    }

    // The repair takes a ring starting on a side line off the list and
    // forms it again from that vertex after the others.
    bool in_order = true;
    bool seen_on_line = false;
    begin = 0;
    for (const int end : ring_ends_) {
        const bool on_line = line_mask(points_[std::size_t(begin)]) != 0;
        in_order = in_order && (on_line || !seen_on_line);
        seen_on_line = seen_on_line || on_line;
        begin = end;
    }
    if (in_order)
        return true;
    next_points_.clear();
    next_ends_.clear();
    for (const bool on_line : { false, true }) {
        begin = 0;
        for (const int end : ring_ends_) {
            if ((line_mask(points_[std::size_t(begin)]) != 0) == on_line) {
                next_points_.insert(next_points_.end(), points_.begin() + begin, points_.begin() + end);
                next_ends_.push_back(int(next_points_.size()));
            }
            begin = end;
        }
    }
    points_.swap(next_points_);
    ring_ends_.swap(next_ends_);
    return true;
}

void Flat_ring_clipper::repair_boundary()
{
    links_.assign(points_, ring_ends_);
    Boundary_repair<Linked_rings>(links_, 0, envelope_).fix_boundary();
    links_.get_rings(points_, ring_ends_);
}

std::unique_ptr<Geometry> Flat_ring_clipper::get_polygon(const Vertex_description* description) const
{
    auto polygon = std::make_unique<Polygon>(description);
    const int count = int(points_.size());
    if (count == 0)
        return polygon;
    auto& impl = static_cast<Multi_path_impl&>(*polygon->get_impl());
    const std::shared_ptr<Attribute_stream_base> positions
        = Attribute_stream_base::create_default_stream(Semantics::position, count);
    static_cast<Attribute_stream_of_dbl&>(*positions)
        .write_range_from_buffer(0, 2 * count, reinterpret_cast<const double*>(points_.data()));
    impl.set_attribute_stream(Semantics::position, positions);
    const int rings = int(ring_ends_.size());
    auto starts = std::make_shared<Attribute_stream_of_int32>(rings + 1, 0);
    // Every ring closed, as the repair leaves them.
    auto flags = std::make_shared<Attribute_stream_of_int_8>(rings + 1, std::int8_t(0));
    for (int r = 0; r < rings; ++r) {
        starts->write(r + 1, ring_ends_[std::size_t(r)]);
        flags->write(r, std::int8_t(1));
    }
    impl.set_paths_stream(starts);
    impl.set_path_flags_stream(flags);
    impl.notify_modified(Multi_vertex_geometry_impl::everything_and_layout);
    return polygon;
}

int Flat_ring_clipper::load_into(Edit_shape& shape, const Vertex_description* description) const
{
    const int geometry = shape.create_geometry(Geometry_type::Polygon, description);
    int begin = 0;
    for (const int end : ring_ends_) {
        const int path = shape.add_path(geometry);
        for (int i = begin; i < end; ++i)
            shape.add_vertex(path, points_[std::size_t(i)]);
        shape.set_closed_path(path, true);
        begin = end;
    }
    return geometry;
}

} // namespace Vexa_runtimecore::Geometry
