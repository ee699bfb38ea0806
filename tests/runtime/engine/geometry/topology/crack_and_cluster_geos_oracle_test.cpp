/*
 * Compares the engine's cracking of random line work with the noding GEOS gives for the same
 * input. Seeded soups are generated so that segments meet only at shared path vertices or by
 * crossing, which leaves no doubt about what the right noding is. Both results are reduced to
 * sorted lists of undirected edges and matched index by index within a small distance. The
 * engine's output is then noded again by GEOS and cracked again by the engine to show that it is
 * already complete.
 */
#include "geometry/topology/crack_and_cluster.h"

#include "geometry/model/Point.h"
#include "geometry/multi_vertex/Polyline.h"
#include "geometry/topology/Edit_shape.h"
#include "geometry/topology/Segment_cracker.h"
#include "support/Geos_context.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <memory>
#include <random>
#include <string>
#include <vector>

namespace crack_and_cluster_geos_oracle_test {

using namespace Vexa_runtimecore::Geometry;
using Vexa_runtimecore::Geometry::Testing::Geos_context;

using Soup = std::vector<std::vector<Point_2D>>; // paths

// An edge with its ends in lexicographic order.
struct Edge
{
    Point_2D a, b;
};

// Drops the direction, so an edge traced either way compares equal: (3, 1)-(1, 5) is stored as (1,
// 5)-(3, 1). Equal x values are ordered by y.
Edge make_edge(Point_2D a, Point_2D b)
{
    if (b.x < a.x || (b.x == a.x && b.y < a.y))
        std::swap(a, b);
    return { a, b };
}

// Both edge lists are sorted by this order, which is what allows them to be compared position by
// position.
bool edge_less(const Edge& p, const Edge& q)
{
    if (p.a.x != q.a.x)
        return p.a.x < q.a.x;
    if (p.a.y != q.a.y)
        return p.a.y < q.a.y;
    if (p.b.x != q.b.x)
        return p.b.x < q.b.x;
    return p.b.y < q.b.y;
}

// Paths of the given sizes with integer vertices in general position: no
// vertex repeats and none lies exactly on the line of another segment, so
// segments meet only by crossing. Segments are at most `reach` long on each
// axis.
Soup make_soup(std::uint32_t seed, const std::vector<int>& path_sizes, int extent, int reach)
{
    // The seed fixes the sequence, so a failing soup can be produced again with the same standard
    // library.
    std::mt19937 random(seed);
    std::uniform_int_distribution<int> coordinate(0, extent);
    std::uniform_int_distribution<int> step(-reach, reach);
    std::vector<std::pair<Point_2D, Point_2D>> segments;
    std::vector<Point_2D> vertices;
    const auto collinear = [](const Point_2D& a, const Point_2D& b, const Point_2D& c) {
        // Exact for integers of this size.
        return (b.x - a.x) * (c.y - a.y) - (b.y - a.y) * (c.x - a.x) == 0.0;
    };
    // A null `from` marks the first vertex of a path, which has no segment to check yet. A step of
    // (0, 0) is refused too, because it repeats the previous vertex.
    const auto fits = [&](const Point_2D& p, const Point_2D* from) {
        for (const Point_2D& v : vertices)
            if (v == p)
                return false;
        for (const auto& [s, e] : segments) {
            if (collinear(s, e, p))
                return false;
            // The new segment's line passes no other vertex (its own start
            // is on it, of course).
            for (const Point_2D& q : { s, e })
                if (from && q != *from && collinear(*from, p, q))
                    return false;
        }
        return true;
    };
    Soup soup;
    for (const int size : path_sizes) {
        std::vector<Point_2D> path;
        // Refused candidates are drawn again without a limit on attempts, so the extent and reach
        // must leave enough room for the requested number of vertices.
        while (int(path.size()) < size) {
            Point_2D p;
            // Only the first vertex of a path is held within the extent; later ones step from
            // their predecessor and may fall outside it, even to negative coordinates.
            if (path.empty())
                p = { double(coordinate(random)), double(coordinate(random)) };
            else
                p = { path.back().x + step(random), path.back().y + step(random) };
            if (!fits(p, path.empty() ? nullptr : &path.back()))
                continue;
            // Recorded after the check, so a new segment is never tested against itself.
            if (!path.empty())
                segments.emplace_back(path.back(), p);
            vertices.push_back(p);
            path.push_back(p);
        }
        soup.push_back(path);
    }
    return soup;
}

std::unique_ptr<Polyline> polyline_of(const Soup& soup)
{
    auto polyline = std::make_unique<Polyline>();
    for (const auto& path : soup) {
        // Reads path[0] without a test, so each path needs at least one vertex.
        polyline->start_path(path[0].x, path[0].y);
        for (std::size_t i = 1; i < path.size(); ++i)
            polyline->line_to(path[i].x, path[i].y);
    }
    return polyline;
}

std::vector<Edge> engine_edges(const Edit_shape& shape)
{
    // The inner loop stops at the vertex that has no successor, so an open path of n vertices
    // yields n - 1 edges.
    std::vector<Edge> edges;
    for (int g = shape.get_first_geometry(); g != -1; g = shape.get_next_geometry(g))
        for (int path = shape.get_first_path(g); path != -1; path = shape.get_next_path(path))
            for (int v = shape.get_first_vertex(path); shape.get_next_vertex(v) != -1; v = shape.get_next_vertex(v))
                edges.push_back(make_edge(shape.get_xy(v), shape.get_xy(shape.get_next_vertex(v))));
    std::sort(edges.begin(), edges.end(), edge_less);
    return edges;
}

// Each line string takes over its coordinate sequence and the collection takes over the line
// strings, so the caller has one geometry to destroy.
GEOSGeometry* geos_lines(GEOSContextHandle_t context, const std::vector<std::vector<Point_2D>>& paths)
{
    std::vector<GEOSGeometry*> lines;
    for (const auto& path : paths) {
        GEOSCoordSequence* sequence = GEOSCoordSeq_create_r(context, unsigned(path.size()), 2);
        for (std::size_t i = 0; i < path.size(); ++i)
            GEOSCoordSeq_setXY_r(context, sequence, unsigned(i), path[i].x, path[i].y);
        lines.push_back(GEOSGeom_createLineString_r(context, sequence));
    }
    return GEOSGeom_createCollection_r(context, GEOS_MULTILINESTRING, lines.data(), unsigned(lines.size()));
}

// The edges of the GEOS noding of the paths.
std::vector<Edge> geos_edges(GEOSContextHandle_t context, const std::vector<std::vector<Point_2D>>& paths)
{
    GEOSGeometry* input = geos_lines(context, paths);
    // Noding returns a new geometry and leaves the input with its owner, hence the two destroy
    // calls below.
    GEOSGeometry* noded = GEOSNode_r(context, input);
    std::vector<Edge> edges;
    for (int i = 0, n = GEOSGetNumGeometries_r(context, noded); i < n; ++i) {
        // The part and its sequence are borrowed from `noded`, which therefore has to live until
        // the loop is done.
        const GEOSCoordSequence* sequence = GEOSGeom_getCoordSeq_r(context, GEOSGetGeometryN_r(context, noded, i));
        unsigned size = 0;
        GEOSCoordSeq_getSize_r(context, sequence, &size);
        Point_2D previous;
        for (unsigned k = 0; k < size; ++k) {
            Point_2D p;
            GEOSCoordSeq_getXY_r(context, sequence, k, &p.x, &p.y);
            if (k > 0)
                edges.push_back(make_edge(previous, p));
            previous = p;
        }
    }
    GEOSGeom_destroy_r(context, noded);
    GEOSGeom_destroy_r(context, input);
    std::sort(edges.begin(), edges.end(), edge_less);
    return edges;
}

// A size mismatch ends this helper but not the calling test. At most five differing edges are
// reported, which keeps a wholesale mismatch readable.
void expect_same_edges(const std::vector<Edge>& actual, const std::vector<Edge>& expected)
{
    ASSERT_EQ(actual.size(), expected.size());
    int reported = 0;
    for (std::size_t i = 0; i < actual.size() && reported < 5; ++i) {
        // The largest of the four coordinate differences, so the limit applies to each coordinate
        // and not to the length of the offset.
        const double d = std::max({ std::fabs(actual[i].a.x - expected[i].a.x), std::fabs(actual[i].a.y - expected[i].a.y),
            std::fabs(actual[i].b.x - expected[i].b.x), std::fabs(actual[i].b.y - expected[i].b.y) });
        if (d > 1e-9) {
            ADD_FAILURE() << "edge " << i << " (" << actual[i].a.x << " " << actual[i].a.y << ", " << actual[i].b.x << " "
                          << actual[i].b.y << ") differs from GEOS by " << d;
            ++reported;
        }
    }
}

TEST(crack_and_cluster_geos_oracle, segment_soups_are_noded_as_geos_nodes_them)
{
    struct Case
    {
        const char* name;
        std::vector<int> path_sizes;
        int extent;
        int reach;
    };
    const Case cases[] = {
        { "14 points", std::vector<int>(7, 2), 100, 60 }, // brute force
        { "15 points", std::vector<int>(5, 3), 100, 60 }, // the sweep
        { "1000 segments", std::vector<int>(1000, 2), 10000, 400 },
    };
    const Geos_context geos;
    for (const Case& c : cases) {
        for (std::uint32_t seed = 1; seed <= 5; ++seed) {
            // Adds the case and seed to failures raised inside the helpers as well.
            SCOPED_TRACE(std::string(c.name) + ", seed " + std::to_string(seed));
            const Soup soup = make_soup(seed, c.path_sizes, c.extent, c.reach);
            auto shape = std::make_shared<Edit_shape>();
            shape->add_geometry(*polyline_of(soup));
            const std::vector<Edge> expected = geos_edges(geos.get(), soup);
            // Points minus paths is the number of input segments: five paths of three points give
            // 15 - 5 = 10. In general position extra edges can come only from crossings, so more
            // than 10 means the cracker has work to do and should return true. The count must be
            // taken before cracking adds vertices.
            const bool crossings = expected.size() > std::size_t(shape->get_total_point_count() - int(soup.size()));
            EXPECT_EQ(crack_and_cluster(*shape, nullptr, 1e-8), crossings);
            const std::vector<Edge> actual = engine_edges(*shape);
            expect_same_edges(actual, expected);

            // Clean: GEOS finds nothing more to node, the test no crossing,
            // and a second call changes nothing.
            std::vector<std::vector<Point_2D>> pieces;
            // Each edge becomes a separate two-point path, so GEOS sees the pieces independently
            // and would split any that still cross.
            for (const Edge& e : actual)
                pieces.push_back({ e.a, e.b });
            expect_same_edges(geos_edges(geos.get(), pieces), actual);
            EXPECT_FALSE(Segment_cracker::test_non_simple(false, *shape, nullptr, nullptr, 1e-8));
            EXPECT_FALSE(crack_and_cluster(*shape, nullptr, 1e-8));
        }
    }
}

} // namespace crack_and_cluster_geos_oracle_test
