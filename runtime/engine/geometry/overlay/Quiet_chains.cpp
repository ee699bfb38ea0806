#include "geometry/overlay/Quiet_chains.h"

#include "geometry/base/Envelope_2D.h"
#include "geometry/model/Geometry.h"
#include "geometry/multi_vertex/Multi_path_impl.h"
#include "geometry/multi_vertex/Polygon.h"
#include "geometry/overlay/Segment_grid.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <unordered_set>

namespace Vexa_runtimecore::Geometry {

namespace {

// Segments of a run: as long as the box of the run stays clear of the rest,
// halved down to the shortest worth a chord.
constexpr int longest_run = 64;
constexpr int shortest_run = 4;
// With more segments than this over too many grid cells to file, no run is
// looked for.
constexpr std::size_t wide_limit = 256;
// The most segments in the box along a run's chord tested against the run.
constexpr int most_tested = 32;
// The run segments tested against others, for each segment of the operands.
constexpr std::size_t work_per_segment = 16;
// The segments of a ring tried before its yield is judged.
constexpr int trial_segments = 4096;

bool meets(const Envelope_2D& box, const Point_2D& a, const Point_2D& b)
{
    return std::min(a.x, b.x) <= box.xmax && box.xmin <= std::max(a.x, b.x) && std::min(a.y, b.y) <= box.ymax
        && box.ymin <= std::max(a.y, b.y);
}

double squared_distance_to_segment(const Point_2D& p, const Point_2D& a, const Point_2D& b)
{
    const double dx = b.x - a.x;
    const double dy = b.y - a.y;
    const double length2 = dx * dx + dy * dy;
    double t = length2 > 0.0 ? ((p.x - a.x) * dx + (p.y - a.y) * dy) / length2 : 0.0;
    t = std::clamp(t, 0.0, 1.0);
    const double ex = a.x + t * dx - p.x;
    const double ey = a.y + t * dy - p.y;
    return ex * ex + ey * ey;
}

// Positions along a chord and across it, from its start.
class Chord_frame
{
public:
    Chord_frame(const Point_2D& from, const Point_2D& to)
        : origin_(from)
    {
        const double length = std::hypot(to.x - from.x, to.y - from.y);
        ux_ = (to.x - from.x) / length;
        uy_ = (to.y - from.y) / length;
    }

    Point_2D local(const Point_2D& p) const
    {
        const double x = p.x - origin_.x;
        const double y = p.y - origin_.y;
        return { x * ux_ + y * uy_, y * ux_ - x * uy_ };
    }

    // The box along the axes round a box of the frame.
    Envelope_2D world_box(const Envelope_2D& local) const
    {
        Envelope_2D box;
        for (const double u : { local.xmin, local.xmax })
            for (const double v : { local.ymin, local.ymax })
                box.merge(Point_2D { origin_.x + u * ux_ - v * uy_, origin_.y + u * uy_ + v * ux_ });
        return box;
    }

private:
    Point_2D origin_;
    double ux_;
    double uy_;
};

// Whether two segments come within the margin of each other.
bool segments_near(const Point_2D& a, const Point_2D& b, const Point_2D& c, const Point_2D& d, double margin2)
{
    if (squared_distance_to_segment(a, c, d) <= margin2 || squared_distance_to_segment(b, c, d) <= margin2
        || squared_distance_to_segment(c, a, b) <= margin2 || squared_distance_to_segment(d, a, b) <= margin2)
        return true;
    // All four ends beyond the margin: near only where they cross.
    const auto side = [](const Point_2D& p, const Point_2D& q, const Point_2D& r) {
        return (q.x - p.x) * (r.y - p.y) - (q.y - p.y) * (r.x - p.x) > 0.0;
    };
    return side(a, b, c) != side(a, b, d) && side(c, d, a) != side(c, d, b);
}

// Whether q lies inside the area between a run and its chord (closing the
// run from its last vertex back to its first); q lies beyond the margin of
// both.
bool inside_run(const std::vector<Point_2D>& run, const Point_2D& q)
{
    bool inside = false;
    for (std::size_t k = 0; k < run.size(); ++k) {
        const Point_2D& a = run[k];
        const Point_2D& b = run[k + 1 < run.size() ? k + 1 : 0];
        if ((a.y > q.y) != (b.y > q.y) && q.x < a.x + (q.y - a.y) * (b.x - a.x) / (b.y - a.y))
            inside = !inside;
    }
    return inside;
}

bool contains(const Envelope_2D& box, const Point_2D& p)
{
    return box.xmin <= p.x && p.x <= box.xmax && box.ymin <= p.y && p.y <= box.ymax;
}

// Whether the boxes of two segments, one grown by the margin, meet.
bool boxes_meet(const Point_2D& a, const Point_2D& b, const Point_2D& c, const Point_2D& d, double margin)
{
    return std::min(a.x, b.x) - margin <= std::max(c.x, d.x) && std::min(c.x, d.x) <= std::max(a.x, b.x) + margin
        && std::min(a.y, b.y) - margin <= std::max(c.y, d.y) && std::min(c.y, d.y) <= std::max(a.y, b.y) + margin;
}

std::vector<Point_2D> ring_of(const Multi_path_impl& polygon, int path)
{
    const int start = polygon.get_path_start(path);
    const int size = polygon.get_path_size(path);
    std::vector<Point_2D> ring(static_cast<std::size_t>(size));
    polygon.query_coordinates_2D(ring.data(), size, start, start + size);
    return ring;
}

// The topology's order of vertices: by y, then by x.
bool lower(const Point_2D& a, const Point_2D& b)
{
    return a.y < b.y || (a.y == b.y && a.x < b.x);
}

Point_2D lowest_of(const std::vector<Point_2D>& ring)
{
    return *std::min_element(ring.begin(), ring.end(), lower);
}

// Started at its lowest vertex, unless it starts there already (a ring
// through that vertex twice keeps the start the topology chose).
void rotate_to_lowest(std::vector<Point_2D>& ring)
{
    const auto lowest = std::min_element(ring.begin(), ring.end(), lower);
    if (lower(*lowest, ring.front()))
        std::rotate(ring.begin(), lowest, ring.end());
}

} // namespace

std::size_t Quiet_chains::Key_hash::operator()(const Point_2D& p) const
{
    const std::hash<double> h;
    return h(p.x) * 31 + h(p.y);
}

Quiet_chains::Quiet_chains(
    std::vector<std::shared_ptr<Geometry>>& operands, const std::vector<char>& simple, double margin, Run_test test)
{
    // Without a simple ring long enough for one run there is nothing to do.
    const auto has_long_ring = [&](std::size_t i) {
        if (!operands[i] || !simple[i])
            return false;
        const auto& polygon = static_cast<const Multi_path_impl&>(*operands[i]->get_impl());
        for (int p = 0, paths = polygon.get_path_count(); p < paths; ++p)
            if (polygon.get_path_size(p) >= shortest_run + 3)
                return true;
        return false;
    };
    bool worth = false;
    for (std::size_t i = 0; i < operands.size() && !worth; ++i)
        worth = has_long_ring(i);
    if (!worth)
        return;
    std::vector<Ring_segment> segments;
    Envelope_2D extent;
    for (int i = 0; i < int(operands.size()); ++i) {
        if (!operands[std::size_t(i)])
            continue;
        const auto& polygon = static_cast<const Multi_path_impl&>(*operands[std::size_t(i)]->get_impl());
        for (int p = 0, paths = polygon.get_path_count(); p < paths; ++p) {
            const std::vector<Point_2D> ring = ring_of(polygon, p);
            const int size = int(ring.size());
            for (int k = 0; k < size; ++k) {
                const Point_2D& a = ring[std::size_t(k)];
                // The topology refuses what is not finite; no grid holds it.
                if (!std::isfinite(a.x) || !std::isfinite(a.y))
                    return;
                segments.push_back({ a, ring[std::size_t((k + 1) % size)], i, p, k });
                extent.merge(a);
            }
        }
    }
    if (segments.empty())
        return;
    Segment_grid grid(extent, segments.size(), margin);
    grid.fill(segments);
    if (grid.wide_count() > wide_limit)
        return;
    // The chords taken so far: later runs keep clear of them too.
    Segment_grid chords(extent, segments.size() / shortest_run + 1, margin);
    std::vector<std::pair<Point_2D, Point_2D>> chord_ends;
    const double margin2 = margin * margin;
    // Segments tested against runs along their chords, at most some for
    // each segment: where few runs qualify, the search would cost more than
    // the chords save.
    std::size_t work = 0;
    const std::size_t work_limit = work_per_segment * segments.size();

    for (int i = 0; i < int(operands.size()); ++i) {
        if (!operands[std::size_t(i)] || !simple[std::size_t(i)])
            continue;
        const auto& polygon = static_cast<const Multi_path_impl&>(*operands[std::size_t(i)]->get_impl());
        std::shared_ptr<Polygon> replaced;
        for (int p = 0, paths = polygon.get_path_count(); p < paths; ++p) {
            const std::vector<Point_2D> ring = ring_of(polygon, p);
            const int n = int(ring.size());
            std::vector<Point_2D> kept;
            // The first vertex not yet copied into kept.
            int copied = 0;
            // Runs of segments s .. s + m - 1, each followed by one segment
            // left alone, so that the neighbours of a run are always the
            // ring's own segments; the last segment of the ring is one. A
            // run that does not qualify is tried again as two halves
            // either side of one more segment left alone.
            // The box of the run along the axes meets nothing but the run
            // and its neighbours, which keep clear of the chord.
            const auto quiet_in_box = [&](int s, int m) {
                const Point_2D& from = ring[std::size_t(s)];
                const Point_2D& to = ring[std::size_t(s + m)];
                const Point_2D& before = ring[std::size_t((s - 1 + n) % n)];
                const Point_2D& after = ring[std::size_t((s + m + 1) % n)];
                Envelope_2D box;
                for (int k = s; k <= s + m; ++k)
                    box.merge(ring[std::size_t(k)]);
                box.inflate(margin, margin);
                const double dx = to.x - from.x;
                const double dy = to.y - from.y;
                return !contains(box, before) && !contains(box, after) && dx * dx + dy * dy > margin2
                    && squared_distance_to_segment(to, before, from) > margin2
                    && squared_distance_to_segment(from, to, after) > margin2
                    && grid.each_near(box,
                        [&](int id) {
                            const Ring_segment& e = segments[std::size_t(id)];
                            // The run itself and its two neighbours.
                            if (e.operand == i && e.path == p && (e.index - (s - 1) + n) % n <= m + 1)
                                return true;
                            return !meets(box, e.from, e.to);
                        })
                    && chords.each_near(box, [&](int id) {
                           const auto& chord = chord_ends[std::size_t(id)];
                           return !meets(box, chord.first, chord.second);
                       });
            };
            // The run being tried, along its chord.
            std::vector<Point_2D> run;
            // Nothing but the run's own segments and its neighbours comes
            // within the margin of the run or of its chord, or lies between
            // them.
            const auto quiet_along_chord = [&](int s, int m) {
                const Point_2D& from = ring[std::size_t(s)];
                const Point_2D& to = ring[std::size_t(s + m)];
                const double dx = to.x - from.x;
                const double dy = to.y - from.y;
                if (!(dx * dx + dy * dy > margin2) || work > work_limit)
                    return false;
                // Tested along the chord: a run that zigzags about it, as
                // fine noise on a curve does, keeps most other segments out
                // of its box there, where a box along the axes would take
                // them in.
                const Chord_frame frame(from, to);
                run.clear();
                Envelope_2D local;
                for (int k = s; k <= s + m; ++k) {
                    run.push_back(frame.local(ring[std::size_t(k)]));
                    local.merge(run.back());
                }
                local.inflate(margin, margin);
                const Point_2D& start = run.front();
                const Point_2D& end = run.back();
                // Whether a segment comes within the margin of the run's
                // segments first .. last (or of the chord too), or lies
                // inside the area between the run and the chord.
                const auto near_run = [&](const Point_2D& a, const Point_2D& b, int first, int last, bool chord) {
                    work += last - first + 2;
                    for (int k = first; k <= last; ++k) {
                        const Point_2D& c = run[std::size_t(k)];
                        const Point_2D& d = run[std::size_t(k + 1)];
                        if (boxes_meet(a, b, c, d, margin) && segments_near(a, b, c, d, margin2))
                            return true;
                    }
                    return (chord && segments_near(a, b, start, end, margin2)) || inside_run(run, a);
                };
                // The neighbours share an end with the run and the chord:
                // only the rest must keep clear of them.
                const Point_2D before = frame.local(ring[std::size_t((s - 1 + n) % n)]);
                const Point_2D after = frame.local(ring[std::size_t((s + m + 1) % n)]);
                if (squared_distance_to_segment(end, before, start) <= margin2
                    || squared_distance_to_segment(start, end, after) <= margin2
                    || squared_distance_to_segment(before, start, end) <= margin2
                    || squared_distance_to_segment(after, start, end) <= margin2
                    || near_run(before, before, 0, 0, false) || near_run(before, start, 1, m - 1, false)
                    || near_run(after, after, m - 1, m - 1, false) || near_run(end, after, 0, m - 2, false))
                    return false;
                // A run with many segments near its box costs more to prove
                // than its chord saves.
                int tested = 0;
                const auto clear = [&](const Point_2D& from_world, const Point_2D& to_world) {
                    const Point_2D a = frame.local(from_world);
                    const Point_2D b = frame.local(to_world);
                    if (!meets(local, a, b))
                        return true;
                    return ++tested <= most_tested && !near_run(a, b, 0, m - 1, true);
                };
                const Envelope_2D box = frame.world_box(local);
                return grid.each_near(box, [&](int id) {
                    const Ring_segment& e = segments[std::size_t(id)];
                    // The run itself and its two neighbours.
                    if (e.operand == i && e.path == p && (e.index - (s - 1) + n) % n <= m + 1)
                        return true;
                    return clear(e.from, e.to);
                }) && chords.each_near(box, [&](int id) {
                    const auto& chord = chord_ends[std::size_t(id)];
                    return clear(chord.first, chord.second);
                });
            };
            const auto quiet
                = [&](int s, int m) { return test == Run_test::box ? quiet_in_box(s, m) : quiet_along_chord(s, m); };
            std::vector<std::pair<int, int>> runs;
            // Segments of the ring tried so far, and vertices of theirs
            // gone into chords.
            int tried = 0;
            int shed = 0;
            for (int s = 0; n >= shortest_run + 3 && s + shortest_run <= n - 1; s += longest_run + 1) {
                // Along chords, a ring that sheds less than three quarters of
                // what was tried stops being searched: the search and the
                // proof that the rings are simple cost more than the chords
                // save.
                if (test == Run_test::along_chord && tried >= trial_segments && 4 * shed < 3 * tried)
                    break;
                tried += std::min(longest_run, n - 1 - s) + 1;
                runs.emplace_back(s, std::min(longest_run, n - 1 - s));
                while (!runs.empty()) {
                    const auto [start, m] = runs.back();
                    runs.pop_back();
                    if (!quiet(start, m)) {
                        const int half = (m - 1) / 2;
                        if (half >= shortest_run && m - 1 - half >= shortest_run) {
                            runs.emplace_back(start + half + 1, m - 1 - half);
                            runs.emplace_back(start, half);
                        }
                        continue;
                    }
                    const Point_2D& from = ring[std::size_t(start)];
                    const Point_2D& to = ring[std::size_t(start + m)];
                    kept.insert(kept.end(), ring.begin() + copied, ring.begin() + start + 1);
                    copied = start + m;
                    shed += m - 1;
                    const int chain = int(chains_.size());
                    chains_.push_back(
                        { from, to, std::vector<Point_2D>(ring.begin() + start + 1, ring.begin() + start + m) });
                    by_end_.emplace(from, std::make_pair(chain, true));
                    by_end_.emplace(to, std::make_pair(chain, false));
                    chords.insert(int(chord_ends.size()), from, to);
                    chord_ends.emplace_back(from, to);
                }
            }
            if (copied == 0) {
                if (replaced)
                    static_cast<Multi_path_impl&>(*replaced->get_impl()).add_path(polygon, p, true);
                continue;
            }
            kept.insert(kept.end(), ring.begin() + copied, ring.end());
            if (!replaced) {
                replaced = std::make_shared<Polygon>();
                for (int q = 0; q < p; ++q)
                    static_cast<Multi_path_impl&>(*replaced->get_impl()).add_path(polygon, q, true);
            }
            static_cast<Multi_path_impl&>(*replaced->get_impl())
                .insert_path(-1, kept.data(), 0, int(kept.size()), true);
        }
        if (replaced)
            operands[std::size_t(i)] = std::move(replaced);
    }
    if (chains_.empty())
        return;
    for (const auto& operand : operands) {
        if (!operand)
            continue;
        const auto& polygon = static_cast<const Multi_path_impl&>(*operand->get_impl());
        for (int p = 0, paths = polygon.get_path_count(); p < paths; ++p) {
            const int start = polygon.get_path_start(p);
            if (polygon.get_path_size(p) >= 2)
                first_segments_.emplace(polygon.get_xy_unchecked(start), polygon.get_xy_unchecked(start + 1));
        }
    }
}

bool Quiet_chains::restore_rings(const Geometry& result, bool backwards, std::vector<Restored_ring>& rings) const
{
    const auto& polygon = static_cast<const Multi_path_impl&>(*result.get_impl());
    std::size_t matched = 0;
    for (int p = 0, paths = polygon.get_path_count(); p < paths; ++p) {
        const std::vector<Point_2D> ring = ring_of(polygon, p);
        const std::size_t n = ring.size();
        Restored_ring out { {}, false };
        out.points.reserve(n);
        for (std::size_t k = 0; k < n; ++k) {
            out.points.push_back(ring[k]);
            const Point_2D& next = ring[(k + 1) % n];
            const auto range = by_end_.equal_range(ring[k]);
            for (auto it = range.first; it != range.second; ++it) {
                const Chain& chain = chains_[std::size_t(it->second.first)];
                const bool forward = it->second.second;
                if ((!forward && !backwards) || (forward ? chain.to : chain.from) != next)
                    continue;
                if (forward)
                    out.points.insert(out.points.end(), chain.inner.begin(), chain.inner.end());
                else
                    out.points.insert(out.points.end(), chain.inner.rbegin(), chain.inner.rend());
                out.changed = true;
                ++matched;
                break;
            }
        }
        rings.push_back(std::move(out));
    }
    if (matched == chains_.size())
        return true;
    // A chord not kept must have gone with both its ends.
    std::unordered_set<Point_2D, Key_hash> kept;
    for (int i = 0, count = polygon.get_point_count(); i < count; ++i)
        kept.insert(polygon.get_xy_unchecked(i));
    std::size_t covered = 0;
    for (const Chain& chain : chains_)
        if (kept.count(chain.from) == 0 && kept.count(chain.to) == 0)
            ++covered;
    return matched + covered == chains_.size();
}

void Quiet_chains::sort_by_start(std::vector<Restored_ring>::iterator first, std::vector<Restored_ring>::iterator last)
{
    std::stable_sort(
        first, last, [](const Restored_ring& a, const Restored_ring& b) { return lower(a.points[0], b.points[0]); });
}

std::shared_ptr<Geometry> Quiet_chains::polygon_of(const std::vector<Restored_ring>& rings)
{
    auto result = std::make_shared<Polygon>();
    auto& impl = static_cast<Multi_path_impl&>(*result->get_impl());
    for (const Restored_ring& ring : rings)
        impl.insert_path(-1, ring.points.data(), 0, int(ring.points.size()), true);
    impl.set_is_known_simple(1, 0.0);
    return result;
}

std::shared_ptr<Geometry> Quiet_chains::restore(const Geometry& dissolved) const
{
    std::vector<Restored_ring> rings;
    if (!restore_rings(dissolved, false, rings))
        return nullptr;
    // The dissolve gives its rings by their lowest vertices, which putting
    // the runs back may lower.
    bool by_lowest = true;
    for (std::size_t r = 1; r < rings.size() && by_lowest; ++r)
        by_lowest = !lower(rings[r].points[0], rings[r - 1].points[0]);
    for (Restored_ring& ring : rings)
        if (ring.changed)
            rotate_to_lowest(ring.points);
    if (by_lowest)
        sort_by_start(rings.begin(), rings.end());
    return polygon_of(rings);
}

bool Quiet_chains::follows_an_operand(const std::vector<Point_2D>& ring, double tolerance) const
{
    // It starts at an operand ring's first vertex and leaves it along that
    // ring's first segment: the topology follows an operand's ring only
    // from there, and gives every other ring another first edge.
    const auto range = first_segments_.equal_range(ring[0]);
    const Point_2D& second = ring[1];
    const double reach = 4.0 * tolerance;
    for (auto it = range.first; it != range.second; ++it) {
        const Point_2D& p = it->first;
        const Point_2D& q = it->second;
        const double dx = q.x - p.x;
        const double dy = q.y - p.y;
        const double ex = second.x - p.x;
        const double ey = second.y - p.y;
        const double cross = dx * ey - dy * ex;
        if (dx * ex + dy * ey > 0.0 && cross * cross <= reach * reach * (dx * dx + dy * dy))
            return true;
    }
    return false;
}

std::shared_ptr<Geometry> Quiet_chains::restore_overlay(const Geometry& overlay, double tolerance) const
{
    const auto& polygon = static_cast<const Multi_path_impl&>(*overlay.get_impl());
    std::vector<Restored_ring> rings;
    if (!restore_rings(overlay, true, rings))
        return nullptr;
    // The rings the topology followed from an operand's first vertex come
    // first, as they are; the others start at their lowest vertex and
    // follow in the order of those vertices, which putting a run back may
    // lower.
    std::size_t first_other = rings.size();
    Point_2D last_lowest {};
    for (int p = 0, paths = polygon.get_path_count(); p < paths; ++p) {
        const std::vector<Point_2D> ring = ring_of(polygon, p);
        if (ring.size() < 2)
            return nullptr;
        const bool others_began = first_other != rings.size();
        if (follows_an_operand(ring, tolerance)) {
            if (others_began)
                return nullptr;
            continue;
        }
        const Point_2D lowest = lowest_of(ring);
        if (lower(lowest, ring[0]) || (others_began && lower(lowest, last_lowest)))
            return nullptr;
        if (!others_began)
            first_other = std::size_t(p);
        last_lowest = lowest;
        if (rings[std::size_t(p)].changed)
            rotate_to_lowest(rings[std::size_t(p)].points);
    }
    sort_by_start(rings.begin() + std::ptrdiff_t(first_other), rings.end());
    return polygon_of(rings);
}

} // namespace Vexa_runtimecore::Geometry
