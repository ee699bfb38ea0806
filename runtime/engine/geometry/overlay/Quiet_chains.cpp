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

bool meets(const Envelope_2D& box, const Point_2D& a, const Point_2D& b)
{
    return std::min(a.x, b.x) <= box.xmax && box.xmin <= std::max(a.x, b.x) && std::min(a.y, b.y) <= box.ymax
        && box.ymin <= std::max(a.y, b.y);
}

bool contains(const Envelope_2D& box, const Point_2D& p)
{
    return box.xmin <= p.x && p.x <= box.xmax && box.ymin <= p.y && p.y <= box.ymax;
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

std::vector<Point_2D> ring_of(const Multi_path_impl& polygon, int path)
{
    const int start = polygon.get_path_start(path);
    const int size = polygon.get_path_size(path);
    std::vector<Point_2D> ring(static_cast<std::size_t>(size));
    polygon.query_coordinates_2D(ring.data(), size, start, start + size);
    return ring;
}

void rotate_to_lowest(std::vector<Point_2D>& ring)
{
    const auto lowest = std::min_element(ring.begin(), ring.end(),
        [](const Point_2D& a, const Point_2D& b) { return a.y < b.y || (a.y == b.y && a.x < b.x); });
    std::rotate(ring.begin(), lowest, ring.end());
}

} // namespace

std::size_t Quiet_chains::Key_hash::operator()(const Point_2D& p) const
{
    const std::hash<double> h;
    return h(p.x) * 31 + h(p.y);
}

Quiet_chains::Quiet_chains(
    std::vector<std::shared_ptr<Geometry>>& operands, const std::vector<char>& simple, double margin)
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
            const auto quiet = [&](int s, int m) {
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
            std::vector<std::pair<int, int>> runs;
            for (int s = 0; n >= shortest_run + 3 && s + shortest_run <= n - 1; s += longest_run + 1) {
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
                    const int chain = int(chains_.size());
                    chains_.push_back(
                        { from, to, std::vector<Point_2D>(ring.begin() + start + 1, ring.begin() + start + m) });
                    by_start_.emplace(from, chain);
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
}

std::shared_ptr<Geometry> Quiet_chains::restore(const Geometry& dissolved) const
{
    const auto& polygon = static_cast<const Multi_path_impl&>(*dissolved.get_impl());
    auto result = std::make_shared<Polygon>();
    auto& rings = static_cast<Multi_path_impl&>(*result->get_impl());
    std::size_t matched = 0;
    for (int p = 0, paths = polygon.get_path_count(); p < paths; ++p) {
        const std::vector<Point_2D> ring = ring_of(polygon, p);
        const std::size_t n = ring.size();
        std::vector<Point_2D> out;
        out.reserve(n);
        bool changed = false;
        for (std::size_t k = 0; k < n; ++k) {
            out.push_back(ring[k]);
            const Point_2D& next = ring[(k + 1) % n];
            const auto range = by_start_.equal_range(ring[k]);
            for (auto it = range.first; it != range.second; ++it) {
                const Chain& chain = chains_[std::size_t(it->second)];
                if (chain.to == next) {
                    out.insert(out.end(), chain.inner.begin(), chain.inner.end());
                    changed = true;
                    ++matched;
                    break;
                }
            }
        }
        if (changed)
            rotate_to_lowest(out);
        rings.insert_path(-1, out.data(), 0, int(out.size()), true);
    }
    rings.set_is_known_simple(1, 0.0);
    if (matched < chains_.size()) {
        // A chord not kept must have gone with both its ends, under another
        // operand.
        std::unordered_set<Point_2D, Key_hash> kept;
        for (int i = 0, count = polygon.get_point_count(); i < count; ++i)
            kept.insert(polygon.get_xy_unchecked(i));
        std::size_t covered = 0;
        for (const Chain& chain : chains_)
            if (kept.count(chain.from) == 0 && kept.count(chain.to) == 0)
                ++covered;
        if (matched + covered != chains_.size())
            return nullptr;
    }
    return result;
}

} // namespace Vexa_runtimecore::Geometry
