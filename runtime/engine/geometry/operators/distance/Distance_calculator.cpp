/*
 * Finds the shortest distance between two geometries by a pruned search over pairs of points or
 * segments. calculate brings both inputs to multipoint or multipath form, leaves early when their
 * rectangles lie beyond the cap, and search picks a strategy by the two forms. The strategies pass
 * over whatever lies no nearer than best_, the squared distance that consider lowers as nearer
 * pairs turn up, while contain ends the search at 0 for a polygon's inside. best_ and found_ are
 * set at construction and not reset, so an object serves one calculate call.
 */
#include "geometry/operators/distance/Distance_calculator.h"

#include "geometry/base/Geometry_type.h"
#include "geometry/base/vertex_semantics.h"
#include "geometry/containers/Block_array.h"
#include "geometry/errors/geometry_errors.h"
#include "geometry/math/math_constants.h"
#include "geometry/model/Point.h"
#include "geometry/multi_vertex/Multi_path_impl.h"
#include "geometry/multi_vertex/Multi_point.h"
#include "geometry/multi_vertex/Polygon.h"
#include "geometry/operators/distance/Segment_reader.h"
#include "geometry/operators/point_in_polygon/point_in_polygon.h"
#include "geometry/operators/public_polygon.h"
#include "geometry/storage/Attribute_stream_of_dbl.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <memory>

namespace Vexa_runtimecore::Geometry {

namespace {

constexpr double infinity = std::numeric_limits<double>::infinity();
// The per-path rectangles of the inner geometry, and those of its runs.
constexpr int rectangles_block_size = 8192;
// A run is the segments whose start vertices share their index shifted right
// by this; between the path's rectangle and the segments' own, its rectangle
// lets the search pass over a whole run of a long path that lies too far.
// The segments' rectangles lie in it, so it skips only segments their own
// rectangles would skip: the answer is the same.
constexpr int run_shift = 6;

// One input in the form the strategies measure: a point becomes a one-point
// multipoint and an envelope a polygon of its four corners.
class Measured_geometry
{
public:
    // A multipoint, polyline or polygon is not copied into own_: geometry_ then points at the
    // caller's object, which must outlive this one.
    explicit Measured_geometry(const Geometry& geometry)
        : geometry_(&geometry)
    {
        switch (geometry.get_type()) {
        case Geometry_type::Point: {
            auto points = std::make_unique<Multi_point>(geometry.get_description());
            points->add(static_cast<const Point&>(geometry));
            // The assignment yields own_ itself, so get() reads the pointer after the move has
            // filled it.
            geometry_ = (own_ = std::move(points)).get();
            break;
        }
        case Geometry_type::Envelope: {
            auto polygon = std::make_unique<Polygon>();
            Envelope_2D corners;
            geometry.query_envelope_2D(corners);
            static_cast<Multi_path_impl&>(*polygon->get_impl()).add_envelope(corners, false);
            // Taken before the move below, which leaves the local pointer null.
            polygon_ = polygon.get();
            geometry_ = (own_ = std::move(polygon)).get();
            break;
        }
        case Geometry_type::Polygon:
            polygon_ = &public_polygon(geometry, polygon_copy_);
            break;
        case Geometry_type::Multi_point:
        case Geometry_type::Polyline:
            break;
        default:
            // A lone segment: measured as nothing it would answer 0, which
            // is no distance.
            throw_not_implemented();
        }
    }

    const Geometry& geometry() const { return *geometry_; }
    // Null for points, multipoints and polylines, which have no area to hold anything; the
    // strategies use that to leave out the containment tests.
    const Polygon* polygon() const { return polygon_; }

private:
    std::unique_ptr<Geometry> own_;
    std::unique_ptr<Polygon> polygon_copy_;
    const Geometry* geometry_;
    const Polygon* polygon_ = nullptr;
};

// The intervals are closed, so touching counts: for [0, 2] and [2, 5], min2 = 2 is at least 0 and
// max1 = 2 reaches it.
bool overlap(double min1, double max1, double min2, double max2)
{
    return (min2 >= min1 && max1 >= min2) || (min2 < min1 && max2 >= min1);
}

// The squared gap between two rectangles, 0 where they meet.
double squared_gap(const Envelope_2D& a, const Envelope_2D& b)
{
    // At most one of the two differences is positive, and none where the sides overlap. With x
    // sides [0, 2] and [5, 9] the gap is 5 - 2 = 3; with a gap of 4 in y the result is 9 + 16 =
    // 25.
    const double x = std::max({ 0.0, a.xmin - b.xmax, b.xmin - a.xmax });
    const double y = std::max({ 0.0, a.ymin - b.ymax, b.ymin - a.ymax });
    return x * x + y * y;
}

double squared_gap(const Point_2D& p, const Envelope_2D& b)
{
    const double x = std::max({ 0.0, p.x - b.xmax, b.xmin - p.x });
    const double y = std::max({ 0.0, p.y - b.ymax, b.ymin - p.y });
    return x * x + y * y;
}

double squared_distance(const Point_2D& a, const Point_2D& b)
{
    const double dx = a.x - b.x;
    const double dy = a.y - b.y;
    return dx * dx + dy * dy;
}

// Coordinates lie interleaved as x, y, so vertex 3 is at positions 6 and 7.
const Block_array<double>& distance_positions(const Multi_vertex_geometry_impl& vertices)
{
    return static_cast<const Attribute_stream_of_dbl&>(*vertices.get_attribute_stream(Semantics::position))
        .get_block_array();
}

Point_2D vertex(const Block_array<double>& xy, int i)
{
    return { xy[2 * i], xy[2 * i + 1] };
}

// The rectangle of the segments of a run, whichever paths they belong to;
// empty when it has none.
Envelope_2D run_rectangle(const Multi_path_impl& multipath, int run, Segment_reader& reader)
{
    Envelope_2D box;
    // Run 2 covers start vertices 128 to 191, cut off at the geometry's last vertex.
    const int first = run << run_shift;
    const int past = std::min(multipath.get_point_count(), first + (1 << run_shift));
    for (int path = multipath.find_path_index(first);
         path < multipath.get_path_count() && multipath.get_path_start(path) < past; ++path) {
        const int start = multipath.get_path_start(path);
        const int last = multipath.get_path_end(path) - 1;
        // The last vertex of an open path starts no segment: with four vertices from 10 on, an
        // open path has segments at 10 to 12, a closed one also at 13, which ends back at 10.
        const int end = std::min(past, start + std::max(0, multipath.get_path_segment_count(path)));
        // A path that began in an earlier run is entered at the run's first vertex, but read still
        // gets the whole path's start and last, which it needs to find the end of a closing
        // segment.
        for (int v = std::max(first, start); v < end; ++v)
            box.merge(reader.read(v, start, last));
    }
    return box;
}

bool in_area(const Polygon& polygon, const Point_2D& point)
{
    return is_point_in_polygon(polygon, point, 0.0) != 0;
}

} // namespace

// Squaring leaves infinity as it is but drops a sign: a cap of -3 starts best_ at 9. It is the
// comparisons with max_distance_ in calculate that turn a negative cap down.
Distance_calculator::Distance_calculator(Progress_tracker* progress_tracker, double max_distance)
    : max_distance_(max_distance)
    , best_(max_distance * max_distance)
{
    progress_tracker_.assign(progress_tracker);
}

double Distance_calculator::calculate(
    const Geometry& geometry1, const Geometry& geometry2, Closest_point_info* nearest1, Closest_point_info* nearest2)
{
    // Both must live until the search is over, because the operands hold plain pointers into them.
    const Measured_geometry measured1(geometry1);
    const Measured_geometry measured2(geometry2);
    Operand a { measured1.geometry().get_impl(), nullptr, measured1.polygon(), {}, {} };
    Operand b { measured2.geometry().get_impl(), nullptr, measured2.polygon(), {}, {} };
    // Measured_geometry has thrown for a lone segment and converted points and envelopes, so
    // whatever is not a multipoint here is a multipath and the cast holds.
    for (Operand* operand : { &a, &b })
        if (operand->vertices->get_type() != Geometry_type::Multi_point)
            operand->multipath = static_cast<const Multi_path_impl*>(operand->vertices);
    measured1.geometry().query_envelope_2D(a.envelope);
    measured2.geometry().query_envelope_2D(b.envelope);
    // Nothing lies nearer than the rectangles.
    if (std::sqrt(squared_gap(a.envelope, b.envelope)) > max_distance_)
        return infinity;
    // One axis without overlap is enough. Rectangles that merely touch are not disjoint, so
    // containment is still tested for them.
    const bool disjoint = !overlap(a.envelope.xmin, a.envelope.xmax, b.envelope.xmin, b.envelope.xmax)
        || !overlap(a.envelope.ymin, a.envelope.ymax, b.envelope.ymin, b.envelope.ymax);
    const double distance = search(a, b, disjoint);
    if (distance > max_distance_)
        return infinity;
    // Without a cap, infinity > infinity is false and a search that found nothing gets here too;
    // the caller's records then stay untouched. Each record travels in its operand, so a and b
    // keep the caller's order even where a strategy took them swapped.
    if (found_) {
        if (nearest1)
            *nearest1 = a.record;
        if (nearest2)
            *nearest2 = b.record;
    }
    return distance;
}

double Distance_calculator::search(Operand& a, Operand& b, bool disjoint)
{
    report_progress(&progress_tracker_);
    // The geometry with more vertices is walked outside, where the inner
    // one's rectangles prune it; on equal counts the second.
    const bool a_outside = a.vertices->get_point_count() > b.vertices->get_point_count();
    if (a.multipath && b.multipath)
        return a_outside ? segment_pairs(a, b, disjoint) : segment_pairs(b, a, disjoint);
    // A mixed pair ignores the vertex counts: segments are walked outside and points inside.
    if (a.multipath)
        return segment_point(a, b, disjoint);
    if (b.multipath)
        return segment_point(b, a, disjoint);
    return a_outside ? point_pairs(a, b) : point_pairs(b, a);
}

bool Distance_calculator::consider(
    double squared_distance, Operand& a, const Closest_point_info& at_a, Operand& b, const Closest_point_info& at_b)
{
    // Negated so that a NaN distance is turned away as well. An equal distance does not replace
    // the record, so the first of several equally near pairs is the one reported.
    if (!(squared_distance < best_))
        return false;
    a.record = at_a;
    b.record = at_b;
    found_ = true;
    best_ = squared_distance;
    return squared_distance == 0.0;
}

// Does not go through consider, whose strict comparison would refuse a distance of 0 under a cap
// of 0.
void Distance_calculator::contain(
    Operand& a, const Closest_point_info& at_a, Operand& b, const Closest_point_info& at_b)
{
    a.record = at_a;
    b.record = at_b;
    found_ = true;
    best_ = 0.0;
}

// best_ alone cannot tell a result from the cap: with a cap of 10 and nothing found it still holds
// 100, whose root would pass for a distance.
double Distance_calculator::result() const
{
    return found_ ? std::sqrt(best_) : infinity;
}

double Distance_calculator::point_pairs(Operand& outer, Operand& inner)
{
    const Block_array<double>& xy_outer = distance_positions(*outer.vertices);
    const Block_array<double>& xy_inner = distance_positions(*inner.vertices);
    const int outer_count = outer.vertices->get_point_count();
    const int inner_count = inner.vertices->get_point_count();
    for (int i = 0; i < outer_count; ++i) {
        const Point_2D p = vertex(xy_outer, i);
        // With a single inner point its rectangle is the point itself, and this test would cost as
        // much as the distance.
        if (inner_count > 1 && squared_gap(p, inner.envelope) >= best_)
            continue;
        for (int j = 0; j < inner_count; ++j) {
            const Point_2D q = vertex(xy_inner, j);
            const double d2 = squared_distance(p, q);
            // consider makes the same comparison; testing first spares building two records for
            // each pair that is no nearer.
            if (d2 < best_ && consider(d2, outer, { p, i, 0.0 }, inner, { q, j, 0.0 }))
                return 0.0;
        }
    }
    return result();
}

double Distance_calculator::segment_point(Operand& segments, Operand& points, bool disjoint)
{
    const Multi_path_impl& multipath = *segments.multipath;
    const Block_array<double>& xy = distance_positions(*points.vertices);
    const int point_count = points.vertices->get_point_count();
    // A polygon is asked whether it holds the points while the first segment
    // that comes near enough is measured.
    bool containment = !disjoint && segments.polygon;
    const auto contained = [&](int j) {
        const Point_2D p = vertex(xy, j);
        if (!in_area(*segments.polygon, p))
            return false;
        // The answer is the point itself on both sides, since a point in the area is at distance 0
        // from it, however far the boundary lies: in the middle of a 10 by 10 square the nearest
        // edge is 5 away, yet the result is 0.
        contain(segments, { p, -1, nan }, points, { p, j, 0.0 });
        return true;
    };
    Segment_reader reader(multipath);
    const int paths = multipath.get_path_count();
    for (int path = 0; path < paths; ++path) {
        const int start = multipath.get_path_start(path);
        const int last = multipath.get_path_end(path) - 1;
        const int end = start + std::max(0, multipath.get_path_segment_count(path));
        for (int v = start; v < end; ++v) {
            const Envelope_2D& box = reader.read(v, start, last);
            if (point_count > 1 && squared_gap(box, points.envelope) >= best_)
                continue;
            for (int j = 0; j < point_count; ++j) {
                // Asked before the distance, and only during the first measured segment, so no
                // point is tested against the polygon twice.
                if (containment && contained(j))
                    return 0.0;
                const Point_2D p = vertex(xy, j);
                // A line's nearest point lies in its rectangle, so no
                // distance computed to it is below the rectangle's: skipping
                // here changes no answer and saves the division.
                if (!reader.is_curve() && squared_gap(p, box) >= best_)
                    continue;
                const double t = reader.closest_parameter(p);
                const Point_2D q = reader.coordinate_at(t);
                const double d2 = squared_distance(p, q);
                if (d2 < best_ && consider(d2, segments, { q, v, t }, points, { p, j, 0.0 }))
                    return 0.0;
            }
            // Cleared only after the whole point loop, as each point has to be asked once.
            containment = false;
        }
    }
    // When the cap kept every segment away the points were never asked, yet
    // one inside the polygon lies at 0, below any cap.
    if (containment)
        for (int j = 0; j < point_count; ++j)
            if (contained(j))
                return 0.0;
    return result();
}

// One point per path is enough: a path that reaches the area from a point outside it must meet the
// boundary, and segment_pairs then finds 0 there. Each path is asked, since any one of them may
// lie wholly inside.
bool Distance_calculator::path_in_area(Operand& paths, Operand& area)
{
    const Multi_path_impl& multipath = *paths.multipath;
    for (int path = 0; path < multipath.get_path_count(); ++path) {
        if (multipath.get_path_segment_count(path) <= 0)
            continue;
        const int start = multipath.get_path_start(path);
        // A path of one vertex can still have a segment, which ends where it starts; start + 1
        // would then belong to another path.
        const int first_end = multipath.get_path_size(path) > 1 ? start + 1 : start;
        const Point_2D p = multipath.get_xy(first_end);
        if (in_area(*area.polygon, p)) {
            contain(paths, { p, -1, nan }, area, { p, -1, nan });
            return true;
        }
    }
    return false;
}

double Distance_calculator::segment_pairs(Operand& outer, Operand& inner, bool disjoint)
{
    // Tested both ways, as either geometry may lie inside the other without their boundaries
    // meeting, where the segments alone would give a distance above 0.
    if (!disjoint && ((outer.polygon && path_in_area(inner, outer)) || (inner.polygon && path_in_area(outer, inner))))
        return 0.0;
    const Multi_path_impl& outer_paths = *outer.multipath;
    const Multi_path_impl& inner_paths = *inner.multipath;
    const int inner_path_count = inner_paths.get_path_count();
    // Each filled the first time the inner loop reaches its path or run;
    // empty until then.
    Block_array<Envelope_2D> path_rectangles(rectangles_block_size, inner_path_count, Envelope_2D());
    // Runs are counted over the whole geometry, not per path: 130 vertices give (130 >> 6) + 1 = 3
    // runs, 0 to 2.
    Block_array<Envelope_2D> run_rectangles(
        rectangles_block_size, (inner_paths.get_point_count() >> run_shift) + 1, Envelope_2D());
    Segment_reader reader1(outer_paths);
    Segment_reader reader2(inner_paths);
    Segment_reader run_reader(inner_paths);
    for (int path1 = 0; path1 < outer_paths.get_path_count(); ++path1) {
        const int start1 = outer_paths.get_path_start(path1);
        const int last1 = outer_paths.get_path_end(path1) - 1;
        const int end1 = start1 + std::max(0, outer_paths.get_path_segment_count(path1));
        for (int v1 = start1; v1 < end1; ++v1) {
            // A reference into reader1, so nothing else may read through reader1 until this outer
            // segment is done.
            const Envelope_2D& box1 = reader1.read(v1, start1, last1);
            if (squared_gap(box1, inner.envelope) >= best_)
                continue;
            for (int path2 = 0; path2 < inner_path_count; ++path2) {
                Envelope_2D& path_box = path_rectangles[path2];
                if (path_box.is_empty())
                    inner_paths.query_path_envelope_2D(path2, path_box);
                if (squared_gap(box1, path_box) >= best_)
                    continue;
                const int start2 = inner_paths.get_path_start(path2);
                const int last2 = inner_paths.get_path_end(path2) - 1;
                const int end2 = start2 + std::max(0, inner_paths.get_path_segment_count(path2));
                for (int v2 = start2; v2 < end2;) {
                    const int run = v2 >> run_shift;
                    // A path may start or end within a run: for vertices 100 to 299 the first
                    // stretch is 100 to 127, the next 128 to 191.
                    const int run_end = std::min(end2, (run + 1) << run_shift);
                    Envelope_2D& run_box = run_rectangles[run];
                    if (run_box.is_empty())
                        run_box = run_rectangle(inner_paths, run, run_reader);
                    // The run's rectangle may take in segments of neighbouring paths. That can
                    // only make the gap smaller, so it costs time but loses no pair.
                    if (squared_gap(box1, run_box) >= best_) {
                        v2 = run_end;
                        continue;
                    }
                    for (; v2 < run_end; ++v2) {
                        // read must come before segment() below, which returns the segment read
                        // last; a segment passed over here is never made into a Line.
                        if (!(squared_gap(box1, reader2.read(v2, start2, last2)) < best_))
                            continue;
                        double t1 = 0.0;
                        double t2 = 0.0;
                        const double d = reader1.segment().distance(reader2.segment(), disjoint, &t1, &t2);
                        // Squared again because best_ and every rectangle gap are squares.
                        const double d2 = d * d;
                        if (d2 < best_
                            && consider(d2, outer, { reader1.coordinate_at(t1), v1, t1 }, inner,
                                { reader2.coordinate_at(t2), v2, t2 }))
                            return 0.0;
                    }
                }
            }
        }
    }
    return result();
}

} // namespace Vexa_runtimecore::Geometry
