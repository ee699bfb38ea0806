/*
 * Tests points against another geometry and hands back those that meet it. Two points are compared
 * by distance, while a point or multipoint set against a line or area goes through one helper that
 * picks the classifier by dimension. An input that survives whole comes back as the same shared
 * object, so new geometry is built for merged, emptied or thinned results. Larger point sets pass
 * through fixed stack buffers one chunk at a time, and only the open run of kept points carries
 * over between chunks.
 */
#include "geometry/overlay/intersect_points.h"

#include "geometry/base/Point_2D.h"
#include "geometry/errors/geometry_errors.h"
#include "geometry/model/Point.h"
#include "geometry/multi_vertex/Multi_point.h"
#include "geometry/operators/point_in_polygon/classify_points.h"
#include "geometry/topology/merge_points_weighted.h"

#include <algorithm>
#include <cmath>

namespace Vexa_runtimecore::Geometry {

namespace {

constexpr int exterior = 0;
// Points classified at a time, on the stack.
constexpr int chunk_size = 100;

void classify(const Geometry& g, const Point_2D* points, int count, int* results, double tolerance)
{
    const int dimension = g.get_dimension();
    if (dimension == 2)
        classify_points_in_area(g, points, count, results, tolerance);
    else if (dimension == 1)
        classify_points_on_line(g, points, count, results, tolerance);
    else
        throw_internal_error();
}

std::shared_ptr<Point> empty_like(const Point& a)
{
    return std::make_shared<Point>(a.get_description());
}

} // namespace

std::shared_ptr<Point> intersect_points(const Point& a, double tolerance, const Point& b)
{
    if (a.is_empty() || b.is_empty())
        return empty_like(a);
    // Compared squared, and meeting at exactly the reach counts. At tolerance 0.001 the squared
    // reach is 0.000008: offsets of (0.002, 0.001) give 0.000005 and merge, (0.003, 0) gives
    // 0.000009 and does not.
    const double reach = 2.0 * std::sqrt(2.0) * tolerance;
    const Point_2D d = a.get_xy() - b.get_xy();
    if (d.x * d.x + d.y * d.y > reach * reach)
        return empty_like(a);
    return std::make_shared<Point>(merge_points_weighted(a, 1.0, b, 1.0));
}

std::shared_ptr<Point> intersect_point(const std::shared_ptr<Point>& a, double tolerance, const Geometry& g)
{
    // Tested before the dimension, so an empty operand gives an empty point even where g's
    // dimension would throw.
    if (a->is_empty() || g.is_empty())
        return empty_like(*a);
    if (g.get_dimension() != 1 && g.get_dimension() != 2)
        throw_internal_error();
    const Point_2D xy = a->get_xy();
    int result = exterior;
    classify(g, &xy, 1, &result, tolerance);
    return result != exterior ? a : empty_like(*a);
}

std::shared_ptr<Multi_point> intersect_multi_point(
    const std::shared_ptr<Multi_point>& a, double tolerance, const Geometry& g)
{
    std::shared_ptr<Multi_point> kept(static_cast<Multi_point*>(a->create_instance().release()));
    // Checked here as well as in classify, which a multipoint without points never reaches.
    if (g.get_dimension() != 1 && g.get_dimension() != 2)
        throw_internal_error();
    Point_2D points[chunk_size];
    int classes[chunk_size];
    const int n = a->get_point_count();
    bool dropped = false;
    // The first point of the kept run not yet copied.
    int run_start = 0;
    for (int start = 0; start < n; start += chunk_size) {
        const int count = std::min(chunk_size, n - start);
        a->query_coordinates_2D(points, chunk_size, start, start + count);
        classify(g, points, count, classes, tolerance);
        for (int i = 0; i < count; ++i) {
            if (classes[i] != exterior)
                continue;
            // Until the first drop every point was kept: all of them go at
            // once, as one block.
            if (run_start < start + i)
                kept->add_points(*a, run_start, start + i);
            dropped = true;
            run_start = start + i + 1;
        }
        // Once a point has been dropped, the run still open is copied before the buffers move on.
        // With 250 points and only 120 dropped, the second chunk copies 0 to 119, then 121 to 199,
        // and the third copies 200 to 249.
        if (dropped && run_start < start + count) {
            kept->add_points(*a, run_start, start + count);
            run_start = start + count;
        }
    }
    return dropped ? kept : a;
}

} // namespace Vexa_runtimecore::Geometry
