// The branches of the Bufferer that split their input into pieces and unite
// the pieces' buffers: polylines by path groups and polygons by exterior
// rings with their holes.
#include "geometry/construction/buffer/Bufferer.h"

#include "geometry/base/Envelope_2D.h"
#include "geometry/construction/hull/is_path_convex.h"
#include "geometry/containers/Unowned_shared_ptr.h"
#include "geometry/errors/geometry_errors.h"
#include "geometry/model/Envelope.h"
#include "geometry/model/Geometry_cursor.h"
#include "geometry/model/Point.h"
#include "geometry/multi_vertex/Multi_path_impl.h"
#include "geometry/multi_vertex/Polygon.h"
#include "geometry/multi_vertex/Polyline.h"
#include "geometry/operators/generalize/OperatorGeneralizeCursor.h"
#include "geometry/operators/union/Operator_union.h"
#include "geometry/overlay/dissolve.h"
#include "geometry/simplify/Operator_simplify.h"

#include <algorithm>
#include <cmath>
#include <utility>
#include <vector>

namespace Vexa_runtimecore::Geometry {

namespace {

// Pieces whose boxes, summed, cover their extent more than this many times
// over are merged two by two before the union.
constexpr double crowd_cover = 4.0;
// The vertices of the pieces looked at together: the union's own batch.
constexpr int window_vertices = 10000;
// Neighbouring path groups whose boxes, grown by the distance and summed,
// cover their extent no more than this many times over are made simple
// together.
constexpr double run_cover = 4.0;
// Polylines whose strips of width 2r, summed, cover their grown extent more
// than this many times over are cracked at their crossings first.
constexpr double crack_cover = 1.0;

Multi_path_impl& piece_paths_of(Geometry& g)
{
    return static_cast<Multi_path_impl&>(*g.get_impl());
}

const Multi_path_impl& piece_paths_of(const Geometry& g)
{
    return static_cast<const Multi_path_impl&>(*g.get_impl());
}

std::vector<Point_2D> path_points(const Multi_path_impl& paths, int path)
{
    const int start = paths.get_path_start(path);
    std::vector<Point_2D> points(std::size_t(paths.get_path_size(path)));
    paths.query_coordinates_2D(points.data(), int(points.size()), start, paths.get_path_end(path));
    return points;
}

// The points of a path of at least one vertex there and back, ending where
// they start: the loop's left side is the path's both sides.
std::vector<Point_2D> there_and_back_points(const Multi_path_impl& paths, int path)
{
    const int start = paths.get_path_start(path);
    const int size = paths.get_path_size(path);
    std::vector<Point_2D> loop(std::size_t(2 * size - 1));
    paths.query_coordinates_2D(loop.data() + size - 1, size, start, start + size);
    std::reverse_copy(loop.begin() + size, loop.end(), loop.begin());
    return loop;
}

} // namespace

// The buffers of the path groups (open paths each starting where the one
// before ended, or a closed path alone), a run of neighbouring groups at a
// time. Every raw offset curve winds the same way round each point it
// covers, so the curves of several groups made simple together give the
// union of their buffers: one topology pass for the run instead of one per
// group and another to merge them. A run grows while the groups' boxes,
// grown by the distance, do not crowd its extent; crowded groups (a
// distance far above the size of their bends) would meet every pair's
// crossings in one pass, and go to the union one by one.
class Bufferer::Geometry_cursor_for_polyline final : public Geometry_cursor
{
public:
    Geometry_cursor_for_polyline(Bufferer& bufferer, bool prepared)
        : bufferer_(bufferer)
        , prepared_(prepared)
    { }

    std::shared_ptr<Geometry> next() override
    {
        const auto& polyline = static_cast<const Polyline&>(*bufferer_.geometry_);
        const Multi_path_impl& paths = piece_paths_of(polyline);
        const int count = paths.get_path_count();
        if (index_ >= count)
            return nullptr;
        const int first = index_;
        double box_areas = 0.0;
        Envelope_2D extent;
        extent.set_empty();
        // The first path's own box, which its buffer needs again when it
        // makes a run of its own.
        Envelope_2D first_path_box;
        int groups = 0;
        while (index_ < count) {
            const int end = group_end(paths, index_);
            Envelope_2D box;
            box.set_empty();
            for (int p = index_; p < end; ++p) {
                Envelope_2D e;
                // A lone path's box is the polyline's, which the preparation
                // measured already: the same minima and maxima of the same
                // coordinates, where they are all finite.
                if (count > 1 || !paths.read_current_finite_envelope_2D(e))
                    paths.query_path_envelope_2D(p, e);
                if (p == first)
                    first_path_box = e;
                box.merge(e);
            }
            box.inflate(bufferer_.radius_, bufferer_.radius_);
            Envelope_2D grown = extent;
            grown.merge(box);
            const double area = box.get_width() * box.get_height();
            if (groups > 0 && box_areas + area > run_cover * grown.get_width() * grown.get_height())
                break;
            box_areas += area;
            extent = grown;
            ++groups;
            index_ = end;
        }
        if (groups == 1) {
            if (index_ - first == 1)
                return bufferer_.buffer_polyline_path(polyline, first, prepared_, first_path_box);
            Polyline joined(polyline.get_description());
            join(paths, first, index_, joined);
            return bufferer_.buffer_polyline_path(joined, 0, prepared_);
        }
        auto curves = std::make_shared<Polyline>(polyline.get_description());
        Multi_path_impl& out = piece_paths_of(*curves);
        bufferer_.build_circle_template();
        out.reserve((paths.get_path_start(index_ - 1) + paths.get_path_size(index_ - 1) - paths.get_path_start(first))
            * (int(bufferer_.circle_template_.size()) / 10 + 4));
        append_chains(polyline, first, index_, out);
        return bufferer_.simplify_crossing_curves(curves);
    }
    int get_geometry_id() override { return 0; }
    bool tick() override { return true; }

private:
    // Appends the raw curves of the paths [first, end) of the run, the open
    // ones linked end to end (either way round, as a buffer does not depend
    // on a path's direction) into as few paths as their shared ends allow:
    // the crack splits a path where it crosses itself into paths in no
    // particular order, and every path end would bring a cap.
    void append_chains(const Polyline& polyline, int first, int end, Multi_path_impl& out)
    {
        const Multi_path_impl& paths = piece_paths_of(polyline);
        struct Path_end
        {
            Point_2D xy;
            int path;
            bool at_start;
        };
        std::vector<Path_end> ends;
        for (int p = first; p < end; ++p) {
            if (paths.has_closed_flag(p)) {
                bufferer_.append_path_curves(paths, p, prepared_, out);
                continue;
            }
            if (paths.get_path_size(p) == 0)
                continue;
            ends.push_back({ paths.get_xy(paths.get_path_start(p)), p, true });
            ends.push_back({ paths.get_xy(paths.get_path_end(p) - 1), p, false });
        }
        const auto before
            = [](const Path_end& a, const Point_2D& b) { return a.xy.y < b.y || (a.xy.y == b.y && a.xy.x < b.x); };
        std::sort(ends.begin(), ends.end(), [&](const Path_end& a, const Path_end& b) { return before(a, b.xy); });
        std::vector<char> used(std::size_t(end - first), 0);
        // The unused path with an end at xy that leaves it the straightest
        // way on from `from`: where paths meet at a crossing (the crack's
        // split points among them), the chain goes on along its line, as a
        // sharp turn there would bring offset loops, and a turn back would
        // lay offset pieces over the other pass's.
        const auto take = [&](const Point_2D& xy, const Point_2D* from) -> const Path_end* {
            const Path_end* best = nullptr;
            double best_turn = 0.0;
            for (auto it = std::lower_bound(ends.begin(), ends.end(), xy, before); it != ends.end() && it->xy == xy;
                 ++it) {
                if (used[std::size_t(it->path - first)])
                    continue;
                double turn = -2.0;
                const int size = paths.get_path_size(it->path);
                if (from && size > 1) {
                    const int start = paths.get_path_start(it->path);
                    const Point_2D away = paths.get_xy(it->at_start ? start + 1 : start + size - 2);
                    const Point_2D a = xy - *from;
                    const Point_2D b = away - xy;
                    const double lengths = std::hypot(a.x, a.y) * std::hypot(b.x, b.y);
                    if (lengths > 0.0)
                        turn = (a.x * b.x + a.y * b.y) / lengths;
                }
                if (!best || turn > best_turn) {
                    best = &*it;
                    best_turn = turn;
                }
            }
            if (best)
                used[std::size_t(best->path - first)] = 1;
            return best;
        };
        // The vertices of path q leaving its end `from`, that end left out.
        const auto push_away = [&](std::vector<Point_2D>& to, const Path_end& from) {
            const int s = paths.get_path_start(from.path);
            const int e = paths.get_path_end(from.path);
            if (from.at_start)
                for (int v = s + 1; v < e; ++v)
                    to.push_back(paths.get_xy(v));
            else
                for (int v = e - 1; v-- > s;)
                    to.push_back(paths.get_xy(v));
        };
        std::vector<Point_2D> chain;
        std::vector<Point_2D> head;
        for (int p = first; p < end; ++p) {
            if (paths.has_closed_flag(p) || used[std::size_t(p - first)] || paths.get_path_size(p) == 0)
                continue;
            used[std::size_t(p - first)] = 1;
            chain.clear();
            head.clear();
            for (int v = paths.get_path_start(p); v < paths.get_path_end(p); ++v)
                chain.push_back(paths.get_xy(v));
            while (const Path_end* next = take(chain.back(), chain.size() > 1 ? &chain[chain.size() - 2] : nullptr))
                push_away(chain, *next);
            // The head grows from the chain's first vertex outwards.
            head.push_back(chain.front());
            if (chain.size() > 1)
                head.push_back(chain[1]);
            std::reverse(head.begin(), head.end());
            while (const Path_end* next = take(head.back(), head.size() > 1 ? &head[head.size() - 2] : nullptr))
                push_away(head, *next);
            head.erase(head.begin(), head.begin() + std::min<std::ptrdiff_t>(2, std::ptrdiff_t(chain.size())));
            chain.insert(chain.begin(), head.rbegin(), head.rend());
            Polyline joined(polyline.get_description());
            piece_paths_of(joined).insert_path(-1, chain.data(), 0, int(chain.size()), true);
            bufferer_.append_path_curves(piece_paths_of(joined), 0, prepared_, out);
        }
    }

    // The end of the group that starts at path `first`.
    static int group_end(const Multi_path_impl& paths, int first)
    {
        const int count = paths.get_path_count();
        int end = first + 1;
        if (!paths.has_closed_flag(first)) {
            while (end < count && !paths.has_closed_flag(end)
                && paths.get_xy(paths.get_path_start(end)) == paths.get_xy(paths.get_path_end(end - 1) - 1))
                ++end;
        }
        return end;
    }

    // The paths [first, end) of a group as one path of `joined`.
    static void join(const Multi_path_impl& paths, int first, int end, Polyline& joined)
    {
        std::vector<Point_2D> points;
        for (int p = first; p < end; ++p)
            for (int v = paths.get_path_start(p) + (p == first ? 0 : 1); v < paths.get_path_end(p); ++v)
                points.push_back(paths.get_xy(v));
        piece_paths_of(joined).insert_path(-1, points.data(), 0, int(points.size()), true);
    }

    Bufferer& bufferer_;
    int index_ = 0;
    bool prepared_;
};

// The buffer of each exterior ring with the holes that follow it.
class Bufferer::Geometry_cursor_for_polygon final : public Geometry_cursor
{
public:
    explicit Geometry_cursor_for_polygon(Bufferer& bufferer)
        : bufferer_(bufferer)
    { }

    std::shared_ptr<Geometry> next() override
    {
        const auto& polygon = static_cast<const Polygon&>(*bufferer_.geometry_);
        const Multi_path_impl& rings = piece_paths_of(polygon);
        const int count = rings.get_path_count();
        if (index_ >= count)
            return nullptr;
        const int first = index_++;
        if (!(rings.calculate_ring_area_2D(first) > 0.0))
            throw_internal_error("release assert");
        while (index_ < count && !(rings.calculate_ring_area_2D(index_) > 0.0))
            ++index_;
        return bufferer_.buffer_polygon_part(polygon, first, index_);
    }
    int get_geometry_id() override { return 0; }
    bool tick() override { return true; }

private:
    Bufferer& bufferer_;
    int index_ = 0;
};

// The pieces on their way to the union, a window at a time. Pieces whose
// boxes cover their window's extent many times over (a distance far above
// the size of the path's bends) overlap nearly all of one another: one union
// of them all meets every pair's crossings. Such a window is merged two by
// two first, each merge meeting only one neighbour's crossings while the
// outlines stay small. Pieces that overlap only their neighbours pass on
// as they are: they are cheaper in one union. A window holds about as many
// vertices as the union gathers before it merges, so no more pieces are
// held at once than the union itself holds.
class Bufferer::Geometry_cursor_merging_crowds final : public Geometry_cursor
{
public:
    Geometry_cursor_merging_crowds(const Bufferer& bufferer, Geometry_cursor& pieces)
        : bufferer_(bufferer)
        , pieces_(pieces)
    { }

    std::shared_ptr<Geometry> next() override
    {
        if (next_ == window_.size())
            fill_window();
        if (next_ == window_.size())
            return nullptr;
        return std::move(window_[next_++]);
    }
    int get_geometry_id() override { return 0; }
    bool tick() override { return true; }

private:
    void fill_window()
    {
        window_.clear();
        next_ = 0;
        int vertices = 0;
        while (vertices < window_vertices) {
            std::shared_ptr<Geometry> piece = pieces_.next();
            if (!piece)
                break;
            vertices += piece->get_impl()->get_point_count();
            window_.push_back(std::move(piece));
        }
        // Two pieces or fewer pass on as they are: their boxes, a pass over
        // all their vertices, are measured only for a window that may merge.
        if (window_.size() > 2 && crowded())
            window_ = bufferer_.merge_in_pairs(std::move(window_));
    }

    // Whether the window's pieces' boxes cover its extent more than
    // crowd_cover times over.
    bool crowded() const
    {
        double piece_areas = 0.0;
        Envelope_2D extent;
        extent.set_empty();
        for (const std::shared_ptr<Geometry>& piece : window_) {
            Envelope_2D e;
            piece->query_envelope_2D(e);
            if (!e.is_empty()) {
                piece_areas += e.get_width() * e.get_height();
                extent.merge(e);
            }
        }
        return piece_areas > crowd_cover * extent.get_width() * extent.get_height();
    }

    const Bufferer& bufferer_;
    Geometry_cursor& pieces_;
    std::vector<std::shared_ptr<Geometry>> window_;
    std::size_t next_ = 0;
};

std::shared_ptr<Geometry> Bufferer::unite(Geometry_cursor& pieces)
{
    // The union reads the pieces one at a time; the cursors live on the
    // caller's stack for the length of the union.
    Geometry_cursor_merging_crowds merged(*this, pieces);
    Unowned_shared_ptr<Geometry_cursor> input(merged);
    std::shared_ptr<Geometry> result
        = Operator_union::local()->execute(input.shared(), spatial_reference_, progress_)->next();
    if (!result)
        return std::make_shared<Polygon>(geometry_->get_description());
    return result;
}

std::vector<std::shared_ptr<Geometry>> Bufferer::merge_in_pairs(std::vector<std::shared_ptr<Geometry>> pieces) const
{
    // The last piece stays out, so that at least two geometries reach the
    // union operator from every merged window and its result is cleaned as
    // every union's is.
    std::shared_ptr<Geometry> last = std::move(pieces.back());
    pieces.pop_back();
    std::vector<std::pair<int, std::shared_ptr<Geometry>>> merged;
    for (std::shared_ptr<Geometry>& piece : pieces) {
        int depth = 0;
        while (!merged.empty() && merged.back().first == depth) {
            const std::shared_ptr<Geometry> pair[2] = { std::move(merged.back().second), std::move(piece) };
            merged.pop_back();
            piece = dissolve_geometries(pair, 2, spatial_reference_, progress_);
            ++depth;
        }
        merged.emplace_back(depth, std::move(piece));
    }
    std::vector<std::shared_ptr<Geometry>> remaining;
    remaining.reserve(merged.size() + 1);
    for (auto& entry : merged)
        remaining.push_back(std::move(entry.second));
    remaining.push_back(std::move(last));
    return remaining;
}

void Bufferer::prepare_polyline()
{
    // The generalization as the operator gives it, but for a polyline it
    // would keep whole (the usual case at a quarter of the max deviation),
    // which is read where it stands rather than from a copy.
    OperatorGeneralizeCursor generalizer(nullptr, 0.25 * max_deviation_, false, progress_);
    std::shared_ptr<Geometry> generalized = generalizer.generalize_unless_kept(geometry_);
    const Multi_path_impl& paths = piece_paths_of(*generalized);
    int longest = 0;
    for (int p = 0; p < paths.get_path_count(); ++p)
        longest = std::max(longest, paths.get_path_size(p));
    prepared_ = longest >= 32;
    // The crack splits the paths at their crossings into pieces that are
    // buffered apart and merged: worth its pass only where the strips of
    // width 2r along the paths would cover their grown extent more than
    // once over (a distance above the size of the paths' bends), as one raw
    // curve there crosses itself at nearly every pair of arcs. Elsewhere one
    // raw curve per path meets only the crossings of the outline, and the
    // split points would add vertices for the topology to resolve (and,
    // where two passes of a path cross twice close by, coincident pieces).
    Envelope_2D extent;
    paths.query_envelope_2D(extent);
    extent.inflate(radius_, radius_);
    if (prepared_ && strips_cover(paths, crack_cover * extent.get_width() * extent.get_height()))
        generalized = dissolve_with_topology(generalized, false, false, progress_, numeric_tolerance_);
    geometry_ = generalized;
}

bool Bufferer::strips_cover(const Multi_path_impl& paths, double area) const
{
    // The paths' length by square roots, which differ from the lengths by
    // hypot (the ones the rule is stated in) by a few units in the last
    // place per segment where nothing overflows or underflows: they settle
    // all but a sliver around the area, where hypot settles it.
    // The points are read once, in one pass over plain memory, rather than
    // vertex by vertex through the geometry.
    std::vector<Point_2D> points(std::size_t(paths.get_point_count()));
    if (!points.empty())
        paths.query_coordinates_2D(points.data(), int(points.size()), 0, int(points.size()));
    const auto length_by = [&](const auto& length_of) {
        double length = 0.0;
        for (int p = 0; p < paths.get_path_count(); ++p)
            for (int i = paths.get_path_start(p) + 1; i < paths.get_path_end(p); ++i)
                length += length_of(points[std::size_t(i)] - points[std::size_t(i) - 1]);
        return length;
    };
    const double by_roots
        = 2.0 * radius_ * length_by([](const Point_2D& d) { return std::sqrt(d.x * d.x + d.y * d.y); });
    if (std::isfinite(by_roots) && by_roots > 1e-100 && std::fabs(by_roots - area) > 1e-6 * by_roots)
        return by_roots > area;
    return 2.0 * radius_ * length_by([](const Point_2D& d) { return std::hypot(d.x, d.y); }) > area;
}

std::shared_ptr<Geometry> Bufferer::buffer_polyline()
{
    Envelope_2D extent;
    geometry_->query_envelope_2D(extent);
    if (std::max(extent.get_width(), extent.get_height()) < 0.5 * max_deviation_)
        return buffer_point_at(extent.get_center());
    prepare_polyline();
    Geometry_cursor_for_polyline groups(*this, prepared_);
    return unite(groups);
}

std::shared_ptr<Geometry> Bufferer::buffer_polyline_path(const Polyline& polyline, int path, bool prepared)
{
    Envelope_2D e;
    piece_paths_of(polyline).query_path_envelope_2D(path, e);
    return buffer_polyline_path(polyline, path, prepared, e);
}

std::shared_ptr<Geometry> Bufferer::buffer_polyline_path(
    const Polyline& polyline, int path, bool prepared, const Envelope_2D& path_box)
{
    const Multi_path_impl& paths = piece_paths_of(polyline);
    if (is_degenerate_path(paths, path, path_box) && distance_ > 0.0)
        return buffer_point_at(path_box.get_center());
    build_circle_template();
    auto curves = std::make_shared<Polyline>(polyline.get_description());
    Multi_path_impl& out = piece_paths_of(*curves);
    out.reserve(paths.get_path_size(path) * (int(circle_template_.size()) / 10 + 4));
    if (!paths.has_closed_flag(path) && paths.get_path_size(path) > 0)
        return buffer_by_one_curve(paths, path, true, prepared, curves);
    append_offset_curves(paths, path, prepared, out);
    return simplify_offset_curve_of(curves, paths, path);
}

std::shared_ptr<Geometry> Bufferer::buffer_by_one_curve(
    const Multi_path_impl& source, int path, bool there_and_back, bool reduce, const std::shared_ptr<Geometry>& curves)
{
    std::vector<Point_2D> ring = there_and_back ? there_and_back_points(source, path) : path_points(source, path);
    const Point_2D first_vertex = ring[0];
    if (!build_offset_curve(ring, reduce, 1)) {
        add_circle(piece_paths_of(*curves), first_vertex);
        return simplify_offset_curve_of(curves, source, path);
    }
    if (strips_keep_apart(source, path)) {
        if (auto polygon = clearly_simple_ring(curve_, *curves))
            return polygon;
    }
    store_offset_curve(piece_paths_of(*curves));
    return simplify_offset_curve(curves);
}

void Bufferer::append_path_curves(const Multi_path_impl& paths, int path, bool prepared, Multi_path_impl& out)
{
    if (is_degenerate_path(paths, path) && distance_ > 0.0) {
        Envelope_2D e;
        paths.query_path_envelope_2D(path, e);
        add_circle(out, e.get_center());
        return;
    }
    append_offset_curves(paths, path, prepared, out);
}

void Bufferer::append_offset_curves(const Multi_path_impl& paths, int path, bool prepared, Multi_path_impl& out)
{
    if (paths.has_closed_flag(path)) {
        offset_path(paths, path, out, prepared, 1);
        offset_path(paths, path, out, prepared, -1);
    } else {
        if (paths.get_path_size(path) == 0)
            return;
        std::vector<Point_2D> loop = there_and_back_points(paths, path);
        offset_ring(loop, out, prepared, 1);
    }
}

std::shared_ptr<Geometry> Bufferer::buffer_polygon()
{
    if (distance_ == 0.0)
        return geometry_;
    build_circle_template();
    geometry_ = Operator_simplify::local()->execute(geometry_, nullptr, false, progress_);
    if (distance_ < 0.0) {
        const auto& polygon = static_cast<const Polygon&>(*geometry_);
        const auto part = buffer_polygon_part(polygon, 0, piece_paths_of(polygon).get_path_count());
        return Operator_simplify::local()->execute(part, spatial_reference_, false, progress_);
    }
    Envelope_2D extent;
    geometry_->query_envelope_2D(extent);
    if (std::max(extent.get_width(), extent.get_height()) < 0.5 * max_deviation_)
        return buffer_point_at(extent.get_center());
    Geometry_cursor_for_polygon parts(*this);
    return unite(parts);
}

bool Bufferer::is_convex_curve(const Multi_path_impl& curve, bool clockwise) const
{
    if (curve.get_path_count() != 1 || curve.get_path_size(0) < 3)
        return false;
    // An edge the topology would close up is left to it.
    const int m = curve.get_path_size(0);
    for (int i = 0; i < m; ++i) {
        const Point_2D d = curve.get_xy((i + 1) % m) - curve.get_xy(i);
        if (!(std::hypot(d.x, d.y) > 10.0 * numeric_tolerance_))
            return false;
    }
    if (clockwise)
        return is_path_convex(curve, 0);
    Polyline reversed(curve.get_description());
    piece_paths_of(reversed).add_path(curve, 0, false);
    return is_path_convex(piece_paths_of(reversed), 0);
}

std::shared_ptr<Geometry> Bufferer::buffer_polygon_part(const Polygon& polygon, int first_ring, int end_ring)
{
    const Multi_path_impl& rings = piece_paths_of(polygon);
    auto part = std::make_shared<Polygon>(polygon.get_description());
    Multi_path_impl& result = piece_paths_of(*part);
    // Appends the rings of a simplified curve, all or all but the first.
    const auto append_rings = [&](const Geometry& simplified, int from) {
        const Multi_path_impl& simple = piece_paths_of(simplified);
        for (int p = from; p < simple.get_path_count(); ++p)
            result.add_path(simple, p, true);
    };
    for (int ring = first_ring; ring < end_ring; ++ring) {
        if (rings.get_path_size(ring) == 0)
            continue;
        const double area = rings.calculate_ring_area_2D(ring);
        Envelope_2D e;
        rings.query_path_envelope_2D(ring, e);
        const bool large = 2.0 * radius_ < e.get_width() + tolerance_ && 2.0 * radius_ < e.get_height() + tolerance_;
        auto curve = std::make_shared<Polyline>(polygon.get_description());
        Multi_path_impl& raw = piece_paths_of(*curve);
        if (distance_ <= 0.0 && area <= 0.0) {
            offset_path(rings, ring, raw, true, -1);
            append_rings(is_convex_curve(raw, true) ? *curve : *simplify_offset_curve(curve), 0);
        } else if (distance_ <= 0.0) {
            if (!large)
                continue;
            offset_path(rings, ring, raw, true, -1);
            if (raw.is_empty())
                continue;
            if (is_convex_curve(raw, false)) {
                append_rings(*curve, 0);
                continue;
            }
            Envelope_2D box;
            raw.query_envelope_2D(box);
            box.inflate(radius_, radius_);
            curve->add_envelope(Envelope(box), false);
            append_rings(*simplify_offset_curve(curve), 1);
        } else if (area <= 0.0) {
            if (!large)
                continue;
            offset_path(rings, ring, raw, true, 1);
            if (raw.is_empty())
                continue;
            if (is_convex_curve(raw, false)) {
                append_rings(*curve, 0);
                continue;
            }
            curve->add_envelope(Envelope(e.get_inflated(radius_, radius_)), false);
            const auto simplified = simplify_offset_curve(curve);
            result.reserve(result.get_point_count() + simplified->get_impl()->get_point_count() - 4);
            append_rings(*simplified, 1);
        } else if (is_degenerate_path(rings, ring)) {
            add_circle(result, e.get_center());
        } else if (is_path_convex(rings, ring)) {
            append_rings(*buffer_convex_ring(rings, ring), 0);
        } else {
            append_rings(*buffer_by_one_curve(rings, ring, false, true, curve), 0);
        }
    }
    if (distance_ > 0.0) {
        // Each piece is simple, and they stand apart: the shrunk holes lie
        // at least r less the chords' deviation inside their holes, the
        // exterior's outline as far outside the exterior ring, so any two
        // are at least r apart, which no tolerance bridges.
        if (result.get_path_count() > 1 && !(radius_ > 10.0 * std::max(tolerance_, numeric_tolerance_)))
            return simplify_offset_curve(part);
        mark_simple(*part);
        return part;
    }
    if (result.is_empty()) {
        mark_simple(*part);
        return part;
    }
    Envelope_2D box;
    result.query_envelope_2D(box);
    box.inflate(radius_, radius_);
    part->add_envelope(Envelope(box), false);
    const auto simplified = simplify_offset_curve(part);
    auto shrunk = std::make_shared<Polygon>(polygon.get_description());
    Multi_path_impl& out = piece_paths_of(*shrunk);
    const Multi_path_impl& simple = piece_paths_of(*simplified);
    for (int p = 1; p < simple.get_path_count(); ++p)
        out.add_path(simple, p, false);
    mark_simple(*shrunk);
    return shrunk;
}

} // namespace Vexa_runtimecore::Geometry
