/*
 * Turns plain nested lists of points into polylines and polygons and reads geometries back into
 * the same lists, so that tests can state shapes as literals and compare them directly. Both
 * builders go through add_paths, and paths_of is the way back. paths_near compares two such lists
 * within a tolerance and names the first difference, printing points through PrintTo.
 */
#include "carto_shapes.h"

#include <cmath>
#include <ostream>

namespace Vexa_runtimecore::Geometry {

// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of
// Point_2D.
void PrintTo(const Point_2D& point, std::ostream* out)
{
    *out << "(" << point.x << ", " << point.y << ")";
}

} // namespace Vexa_runtimecore::Geometry

namespace Vexa_runtimecore::Cim_rasterizer::Testing {

namespace {

void add_paths(Geometry::Multi_path& geometry, const Paths& paths, bool closed)
{
    for (const auto& path : paths) {
        // The first point is read without a check: every path needs at least one.
        geometry.start_path(path[0].x, path[0].y);
        for (std::size_t i = 1; i < path.size(); ++i)
            geometry.line_to(path[i].x, path[i].y);
        // Closing adds no copy of the first point, so paths_of returns as many vertices as were
        // passed in.
        if (closed)
            geometry.close_path_with_line();
    }
}

} // namespace

std::shared_ptr<Geometry::Polyline> polyline_of(const Paths& paths, bool closed)
{
    auto polyline = std::make_shared<Geometry::Polyline>();
    add_paths(*polyline, paths, closed);
    return polyline;
}

std::shared_ptr<Geometry::Polygon> polygon_of(const Paths& rings)
{
    auto polygon = std::make_shared<Geometry::Polygon>();
    add_paths(*polygon, rings, true);
    return polygon;
}

Paths paths_of(const Geometry::Multi_path& geometry)
{
    Paths paths;
    for (int p = 0; p < geometry.get_path_count(); ++p) {
        Path path;
        for (int v = geometry.get_path_start(p); v < geometry.get_path_end(p); ++v)
            path.push_back(geometry.get_xy(v));
        paths.push_back(path);
    }
    return paths;
}

testing::AssertionResult paths_near(const Paths& actual, const Paths& expected, double tolerance)
{
    // Counts are compared before any element, which keeps the indexes below within both lists.
    if (actual.size() != expected.size())
        return testing::AssertionFailure() << actual.size() << " paths, not " << expected.size();
    for (std::size_t p = 0; p < actual.size(); ++p) {
        if (actual[p].size() != expected[p].size())
            return testing::AssertionFailure()
                << "path " << p << " has " << actual[p].size() << " vertices, not " << expected[p].size();
        for (std::size_t v = 0; v < actual[p].size(); ++v) {
            const auto& a = actual[p][v];
            const auto& e = expected[p][v];
            // Written as a negated "within tolerance" so that a NaN coordinate, for which every
            // comparison is false, is reported as a difference.
            if (!(std::abs(a.x - e.x) <= tolerance && std::abs(a.y - e.y) <= tolerance))
                return testing::AssertionFailure()
                    << "vertex " << v << " of path " << p << " is " << testing::PrintToString(a) << ", not "
                    << testing::PrintToString(e);
        }
    }
    return testing::AssertionSuccess();
}

} // namespace Vexa_runtimecore::Cim_rasterizer::Testing
