/*
 * Decides by distance and containment tests which points a subtractor covers, and builds the point
 * or multipoint that remains. The multipoint functions first mark covered vertices in a flag array
 * and then let survivors() copy the unmarked ones. Where nothing is covered, the subtract
 * functions return the caller's own object and not a copy, so a result may share its identity with
 * the input.
 */
#include "geometry/topology_operators/difference/point_set_difference.h"

#include "geometry/base/Envelope_2D.h"
#include "geometry/base/Geometry_type.h"
#include "geometry/errors/geometry_errors.h"
#include "geometry/model/Point.h"
#include "geometry/multi_vertex/Geometry_accelerators.h"
#include "geometry/multi_vertex/Multi_path.h"
#include "geometry/multi_vertex/Multi_path_impl.h"
#include "geometry/multi_vertex/Multi_path_impl_Segment_iterator_impl.h"
#include "geometry/multi_vertex/Multi_point.h"
#include "geometry/multi_vertex/Polygon.h"
#include "geometry/operators/point_in_polygon/point_in_polygon.h"
#include "geometry/segments/Segment.h"

#include <cmath>
#include <memory>
#include <vector>

namespace Vexa_runtimecore::Geometry {

namespace {

// For a tolerance of 0.001 this is about 0.0014142. A point that is off by the full tolerance in
// both x and y is still within reach, and the last factor keeps rounding from pushing it out.
double point_reach(double tolerance)
{
    return std::sqrt(2.0) * tolerance * 1.00001;
}

// Compares squares, which avoids a root; a distance equal to the reach counts as within. A NaN
// coordinate makes the comparison false, so such a point is never covered.
bool within(const Point_2D& a, const Point_2D& b, double reach)
{
    const Point_2D d = a - b;
    return d.x * d.x + d.y * d.y <= reach * reach;
}

bool on_polyline(const Multi_path& polyline, const Point_2D& xy, double tolerance, double reach)
{
    const auto segments = polyline.query_segment_iterator();
    while (segments->next_path()) {
        while (segments->has_next_segment()) {
            const Segment& segment = *segments->next_segment();
            // The box grows by reach, the larger of the two distances used below, so this quick
            // test does not discard a point that the exact tests would accept.
            if (!envelope_2D_of(segment).get_inflated(reach, reach).contains(xy))
                continue;
            // The segment's body is tested with the plain tolerance, its ends with the wider
            // reach, so an end covers as much as a separate point would.
            if (segment.is_intersecting_point(xy, tolerance, false) || within(xy, segment.get_start_xy(), reach)
                || within(xy, segment.get_end_xy(), reach))
                return true;
        }
    }
    return false;
}

// The result has the same type as g, which the cast in survivors() depends on.
std::shared_ptr<Geometry> empty_like(const Geometry& g)
{
    return std::shared_ptr<Geometry>(g.create_instance());
}

// A new multipoint like m with the vertices not removed, in order.
std::shared_ptr<Multi_point> survivors(const Multi_point& m, const std::vector<bool>& removed)
{
    auto kept = std::static_pointer_cast<Multi_point>(empty_like(m));
    const int n = m.get_point_count();
    // Copies whole runs of kept vertices, with last one past the run. For flags 0, 1, 0, 0 the
    // calls are add_points(m, 0, 1) and add_points(m, 2, 4). If all are removed, the result stays
    // empty.
    for (int first = 0; first < n;) {
        if (removed[std::size_t(first)]) {
            ++first;
            continue;
        }
        int last = first;
        while (last < n && !removed[std::size_t(last)])
            ++last;
        kept->add_points(m, first, last);
        first = last;
    }
    return kept;
}

// A copy of the polygon with a segment tree, for locating many points in
// it: each point then walks only the segments near its ray instead of every
// one. The tree selects segments and changes no answer. Null when the walk
// costs less than the tree (few points or few segments), or when the polygon
// has a tree of its own already; the caller's polygon is never changed.
std::unique_ptr<Geometry> with_segment_tree(const Polygon& polygon, int point_count)
{
    constexpr int points_worth_a_tree = 64;
    constexpr int segments_worth_a_tree = 20;
    const auto& impl = static_cast<const Multi_path_impl&>(*polygon.get_impl());
    // Vertices are counted in place of segments. 64 points against 20 vertices get a tree; 63
    // points or 19 vertices do not.
    if (point_count < points_worth_a_tree || impl.get_point_count() < segments_worth_a_tree)
        return nullptr;
    const auto accelerators = impl.get_accelerators();
    if (accelerators && accelerators->get_quad_tree())
        return nullptr;
    std::unique_ptr<Geometry> copy = polygon.clone();
    static_cast<Multi_path_impl&>(*copy->get_impl()).build_segment_quad_tree();
    return copy;
}

} // namespace

std::shared_ptr<Geometry> subtract_from_point(const std::shared_ptr<Point>& g, const Geometry& s, double tolerance)
{
    const double reach = point_reach(tolerance);
    const Point_2D xy = g->get_xy();
    bool covered = false;
    switch (s.get_type()) {
    case Geometry_type::Point:
        covered = within(xy, static_cast<const Point&>(s).get_xy(), reach);
        break;
    case Geometry_type::Multi_point: {
        const auto& points = static_cast<const Multi_point&>(s);
        for (int i = 0, n = points.get_point_count(); i < n && !covered; ++i)
            covered = within(xy, points.get_xy(i), reach);
        break;
    }
    // The rectangle grows by the tolerance and not by the reach. With tolerance 0.001 and a right
    // side at x = 10, a point at 10.0005 is covered and one at 10.0012 is not, though a point
    // subtractor at x = 10 on the same y would cover both.
    case Geometry_type::Envelope:
        covered = envelope_2D_of(s).get_inflated(tolerance, tolerance).contains(xy);
        break;
    case Geometry_type::Polyline:
        covered = on_polyline(static_cast<const Multi_path&>(s), xy, tolerance, reach);
        break;
    case Geometry_type::Polygon:
        covered = is_point_in_polygon(static_cast<const Polygon&>(s), xy, tolerance) != 0;
        break;
    default:
        throw_invalid_argument("invalid shape type");
    }
    return covered ? empty_like(*g) : g;
}

std::shared_ptr<Geometry> subtract_from_multi_point(
    const std::shared_ptr<Multi_point>& g, const Geometry& s, double tolerance)
{
    const int n = g->get_point_count();
    std::vector<bool> removed(std::size_t(n), false);
    bool any = false;
    // Called once for each vertex; any stays true after the first covered one.
    const auto mark = [&](int i, bool covered) {
        removed[std::size_t(i)] = covered;
        any = any || covered;
    };
    switch (s.get_type()) {
    case Geometry_type::Point: {
        const double reach = point_reach(tolerance);
        const Point_2D p = static_cast<const Point&>(s).get_xy();
        for (int i = 0; i < n; ++i)
            mark(i, within(g->get_xy(i), p, reach));
        break;
    }
    case Geometry_type::Envelope: {
        const Envelope_2D box = envelope_2D_of(s).get_inflated(tolerance, tolerance);
        for (int i = 0; i < n; ++i)
            mark(i, box.contains(g->get_xy(i)));
        break;
    }
    case Geometry_type::Polygon: {
        const auto& given = static_cast<const Polygon&>(s);
        // Owns the copy that polygon may refer to below, so it must live until the loop ends.
        const std::unique_ptr<Geometry> indexed = with_segment_tree(given, n);
        const auto& polygon = indexed ? static_cast<const Polygon&>(*indexed) : given;
        const Envelope_2D box = envelope_2D_of(s).get_inflated(tolerance, tolerance);
        for (int i = 0; i < n; ++i) {
            const Point_2D xy = g->get_xy(i);
            // The box test comes first because it is cheap and spares far points the walk through
            // the polygon.
            mark(i, box.contains(xy) && is_point_in_polygon(polygon, xy, tolerance) != 0);
        }
        break;
    }
    // Multipoints and polylines end here too, so callers must send them elsewhere.
    default:
        throw_internal_error();
    }
    if (!any)
        return g;
    return survivors(*g, removed);
}

std::shared_ptr<Geometry> symmetric_difference_of_points(const Point& a, const Point& b, double tolerance)
{
    // The multipoint takes a's description, also when it stays empty.
    auto result = std::make_shared<Multi_point>(a.get_description());
    if (!within(a.get_xy(), b.get_xy(), point_reach(tolerance))) {
        result->add(a);
        result->add(b);
    }
    return result;
}

std::shared_ptr<Geometry> symmetric_difference_of_multi_point_and_point(
    const Multi_point& m, const Point& p, double tolerance)
{
    const double reach = point_reach(tolerance);
    const Point_2D xy = p.get_xy();
    const int n = m.get_point_count();
    std::vector<bool> removed(std::size_t(n), false);
    bool any = false;
    // If p lies outside the grown envelope, no vertex can be within reach; the loop is skipped and
    // the flags stay false.
    if (envelope_2D_of(m).get_inflated(reach, reach).contains(xy)) {
        for (int i = 0; i < n; ++i) {
            removed[std::size_t(i)] = within(m.get_xy(i), xy, reach);
            any = any || removed[std::size_t(i)];
        }
    }
    auto result = survivors(m, removed);
    // p is added just when it matched nothing. A match drops each vertex within reach, not the
    // first alone: (0,0), (5,5), (0,0) against (0,0) leaves (5,5).
    if (!any)
        result->add(p);
    return result;
}

} // namespace Vexa_runtimecore::Geometry
