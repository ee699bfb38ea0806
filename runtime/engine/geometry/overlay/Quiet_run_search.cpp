#include "geometry/overlay/Quiet_run_search.h"

#include "geometry/base/Envelope_2D.h"
#include "geometry/model/Geometry.h"
#include "geometry/multi_vertex/Multi_path_impl.h"
#include "geometry/overlay/ring_vertices.h"

#include <algorithm>
#include <cmath>

namespace Vexa_runtimecore::Geometry {

namespace {

// Segments of a run: as long as the box of the run stays clear of the rest,
// halved down to the shortest worth a chord.
constexpr int longest_run = 64;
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

// The box of one point, and that box grown to take in more finite points:
// Envelope_2D's constructor and merge give the same, but check for swapped
// corners and for the empty box at every point.
Envelope_2D box_of(const Point_2D& p)
{
    Envelope_2D box;
    box.xmin = box.xmax = p.x;
    box.ymin = box.ymax = p.y;
    return box;
}

void widen(Envelope_2D& box, const Point_2D& p)
{
    box.xmin = std::min(box.xmin, p.x);
    box.xmax = std::max(box.xmax, p.x);
    box.ymin = std::min(box.ymin, p.y);
    box.ymax = std::max(box.ymax, p.y);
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

} // namespace

std::optional<Quiet_run_search> Quiet_run_search::over(
    const std::vector<std::shared_ptr<Geometry>>& operands, double margin, Quiet_chains::Run_test test)
{
    std::vector<Ring_segment> segments;
    // One segment for each vertex: reserved, the vector is never copied as
    // it grows.
    std::size_t vertices = 0;
    for (const auto& operand : operands)
        if (operand)
            vertices += std::size_t(operand->get_impl()->get_point_count());
    segments.reserve(vertices);
    Envelope_2D extent;
    for (int i = 0; i < int(operands.size()); ++i) {
        if (!operands[std::size_t(i)])
            continue;
        const auto& polygon = static_cast<const Multi_path_impl&>(*operands[std::size_t(i)]->get_impl());
        for (int p = 0, paths = polygon.get_path_count(); p < paths; ++p) {
            const std::vector<Point_2D> ring = ring_vertices(polygon, p);
            const int size = int(ring.size());
            for (int k = 0; k < size; ++k) {
                const Point_2D& a = ring[std::size_t(k)];
                // The topology refuses what is not finite; no grid holds it.
                if (!std::isfinite(a.x) || !std::isfinite(a.y))
                    return std::nullopt;
                segments.push_back({ a, ring[std::size_t((k + 1) % size)], i, p, k });
                if (segments.size() == 1)
                    extent = box_of(a);
                else
                    widen(extent, a);
            }
        }
    }
    if (segments.empty())
        return std::nullopt;
    Quiet_run_search search(std::move(segments), extent, margin, test);
    if (search.grid_.wide_count() > wide_limit)
        return std::nullopt;
    return search;
}

Quiet_run_search::Quiet_run_search(
    std::vector<Ring_segment> segments, const Envelope_2D& extent, double margin, Quiet_chains::Run_test test)
    : segments_(std::move(segments))
    , grid_(extent, segments_.size(), margin)
    , chords_(extent, segments_.size() / shortest_run + 1, margin)
    , margin_(margin)
    , margin2_(margin * margin)
    , test_(test)
    , work_limit_(work_per_segment * segments_.size())
{
    grid_.fill(segments_);
}

std::vector<Quiet_run_search::Run> Quiet_run_search::quiet_runs(
    const std::vector<Point_2D>& points, int operand, int path)
{
    const Ring_at ring { points, operand, path };
    const int n = int(points.size());
    std::vector<Run> found;
    // Runs of segments s .. s + m - 1, each followed by one segment left
    // alone, so that the neighbours of a run are always the ring's own
    // segments; the last segment of the ring is one. A run that does not
    // qualify is tried again as two halves either side of one more segment
    // left alone; the first half is tried first, so that runs are found in
    // the ring's order.
    std::vector<Run> runs;
    // Segments of the ring tried so far, and vertices of theirs gone into
    // chords.
    int tried = 0;
    int shed = 0;
    for (int s = 0; n >= shortest_run + 3 && s + shortest_run <= n - 1; s += longest_run + 1) {
        // Along chords, a ring that sheds less than three quarters of what
        // was tried stops being searched: the search and the proof that the
        // rings are simple cost more than the chords save.
        if (test_ == Quiet_chains::Run_test::along_chord && tried >= trial_segments && 4 * shed < 3 * tried)
            break;
        tried += std::min(longest_run, n - 1 - s) + 1;
        runs.emplace_back(s, std::min(longest_run, n - 1 - s));
        while (!runs.empty()) {
            const auto [start, m] = runs.back();
            runs.pop_back();
            if (!quiet(ring, start, m)) {
                const int half = (m - 1) / 2;
                if (half >= shortest_run && m - 1 - half >= shortest_run) {
                    runs.emplace_back(start + half + 1, m - 1 - half);
                    runs.emplace_back(start, half);
                }
                continue;
            }
            shed += m - 1;
            take_chord(points[std::size_t(start)], points[std::size_t(start + m)]);
            found.emplace_back(start, m);
        }
    }
    return found;
}

bool Quiet_run_search::quiet(const Ring_at& ring, int s, int m)
{
    return test_ == Quiet_chains::Run_test::box ? quiet_in_box(ring, s, m) : quiet_along_chord(ring, s, m);
}

bool Quiet_run_search::quiet_in_box(const Ring_at& ring, int s, int m) const
{
    const std::vector<Point_2D>& points = ring.points;
    const int n = int(points.size());
    const Point_2D& from = points[std::size_t(s)];
    const Point_2D& to = points[std::size_t(s + m)];
    const Point_2D& before = points[std::size_t((s - 1 + n) % n)];
    const Point_2D& after = points[std::size_t((s + m + 1) % n)];
    Envelope_2D box = box_of(from);
    for (int k = s + 1; k <= s + m; ++k)
        widen(box, points[std::size_t(k)]);
    box.inflate(margin_, margin_);
    const double dx = to.x - from.x;
    const double dy = to.y - from.y;
    return !contains(box, before) && !contains(box, after) && dx * dx + dy * dy > margin2_
        && squared_distance_to_segment(to, before, from) > margin2_
        && squared_distance_to_segment(from, to, after) > margin2_
        && grid_.each_near(box,
            [&](int id) {
                const Ring_segment& e = segments_[std::size_t(id)];
                return of_run(e, ring, s, m) || !meets(box, e.from, e.to);
            })
        && chords_.each_near(box, [&](int id) {
               const auto& chord = chord_ends_[std::size_t(id)];
               return !meets(box, chord.first, chord.second);
           });
}

bool Quiet_run_search::quiet_along_chord(const Ring_at& ring, int s, int m)
{
    const std::vector<Point_2D>& points = ring.points;
    const int n = int(points.size());
    const Point_2D& from = points[std::size_t(s)];
    const Point_2D& to = points[std::size_t(s + m)];
    const double dx = to.x - from.x;
    const double dy = to.y - from.y;
    if (!(dx * dx + dy * dy > margin2_) || work_ > work_limit_)
        return false;
    // Tested along the chord: a run that zigzags about it, as fine noise on
    // a curve does, keeps most other segments out of its box there, where a
    // box along the axes would take them in.
    const Chord_frame frame(from, to);
    run_.clear();
    Envelope_2D local;
    for (int k = s; k <= s + m; ++k) {
        run_.push_back(frame.local(points[std::size_t(k)]));
        local.merge(run_.back());
    }
    local.inflate(margin_, margin_);
    const Point_2D start = run_.front();
    const Point_2D end = run_.back();
    // The neighbours share an end with the run and the chord: only the rest
    // must keep clear of them.
    const Point_2D before = frame.local(points[std::size_t((s - 1 + n) % n)]);
    const Point_2D after = frame.local(points[std::size_t((s + m + 1) % n)]);
    if (squared_distance_to_segment(end, before, start) <= margin2_
        || squared_distance_to_segment(start, end, after) <= margin2_
        || squared_distance_to_segment(before, start, end) <= margin2_
        || squared_distance_to_segment(after, start, end) <= margin2_ || near_run(before, before, 0, 0, false)
        || near_run(before, start, 1, m - 1, false) || near_run(after, after, m - 1, m - 1, false)
        || near_run(end, after, 0, m - 2, false))
        return false;
    // A run with many segments near its box costs more to prove than its
    // chord saves.
    int tested = 0;
    const auto clear = [&](const Point_2D& from_world, const Point_2D& to_world) {
        const Point_2D a = frame.local(from_world);
        const Point_2D b = frame.local(to_world);
        if (!meets(local, a, b))
            return true;
        return ++tested <= most_tested && !near_run(a, b, 0, m - 1, true);
    };
    const Envelope_2D box = frame.world_box(local);
    return grid_.each_near(box, [&](int id) {
        const Ring_segment& e = segments_[std::size_t(id)];
        return of_run(e, ring, s, m) || clear(e.from, e.to);
    }) && chords_.each_near(box, [&](int id) {
        const auto& chord = chord_ends_[std::size_t(id)];
        return clear(chord.first, chord.second);
    });
}

bool Quiet_run_search::near_run(const Point_2D& a, const Point_2D& b, int first, int last, bool chord)
{
    work_ += std::size_t(last - first + 2);
    for (int k = first; k <= last; ++k) {
        const Point_2D& c = run_[std::size_t(k)];
        const Point_2D& d = run_[std::size_t(k + 1)];
        if (boxes_meet(a, b, c, d, margin_) && segments_near(a, b, c, d, margin2_))
            return true;
    }
    return (chord && segments_near(a, b, run_.front(), run_.back(), margin2_)) || inside_run(run_, a);
}

bool Quiet_run_search::of_run(const Ring_segment& segment, const Ring_at& ring, int s, int m)
{
    const int n = int(ring.points.size());
    return segment.operand == ring.operand && segment.path == ring.path && (segment.index - (s - 1) + n) % n <= m + 1;
}

void Quiet_run_search::take_chord(const Point_2D& from, const Point_2D& to)
{
    chords_.insert(int(chord_ends_.size()), from, to);
    chord_ends_.emplace_back(from, to);
}

} // namespace Vexa_runtimecore::Geometry
