// The hull bodies: the hull of one geometry's vertices, the merged hull
// builder and the convexity test of one ring.
#include "geometry/construction/hull/Convex_hull_builder.h"
#include "geometry/construction/hull/convex_hull_of_vertices.h"
#include "geometry/construction/hull/is_path_convex.h"

#include "common/errors/Common_exceptions.h"
#include "geometry/base/vertex_semantics.h"
#include "geometry/errors/Geometry_exception.h"
#include "geometry/model/Envelope.h"
#include "geometry/model/Point.h"
#include "geometry/multi_vertex/Multi_path_impl.h"
#include "geometry/multi_vertex/Multi_point.h"
#include "geometry/multi_vertex/Polygon.h"
#include "geometry/multi_vertex/Polyline.h"
#include "geometry/segments/Line.h"

#include <gtest/gtest.h>

#include <vector>

namespace convex_hull_test {

namespace Common = Vexa_runtimecore::Common;
using namespace Vexa_runtimecore::Geometry;

using Path = std::vector<Point_2D>;

// Adds the points in the order given, which matters to the cases about a later point replacing an
// earlier one.
std::unique_ptr<Multi_point> multipoint(const Path& points)
{
    auto g = std::make_unique<Multi_point>();
    for (const Point_2D& p : points)
        g->add(Point(p.x, p.y));
    return g;
}

Path vertices(const Geometry& g)
{
    Path out;
    for (int i = 0, n = g.get_impl()->get_point_count(); i < n; ++i)
        out.push_back(g.get_impl()->get_xy(i));
    return out;
}

TEST(Convex_hull, of_vertices)
{
    struct Case
    {
        const char* name;
        Path input;
        Path hull;
    };
    // Hulls of three or more vertices are listed clockwise. A point on the line through the
    // closing edge is dropped if it lies between the ends, as (2, 2) does. Beyond an end it takes
    // that end's place: (5, 5) replaces (4, 4), and (-1, -1) replaces (0, 0). Points that all
    // coincide give two equal vertices, while a single point gives one.
    const std::vector<Case> cases {
        { "collinear_middle_left_out", { { 0, 0 }, { 1, 1 }, { 2, 2 }, { 0, 2 } }, { { 0, 0 }, { 0, 2 }, { 2, 2 } } },
        { "all_equal", { { 3, 3 }, { 3, 3 }, { 3, 3 } }, { { 3, 3 }, { 3, 3 } } },
        { "one_point", { { 3, 3 } }, { { 3, 3 } } },
        { "collinear_extremes", { { 1, 1 }, { 2, 2 }, { 0, 0 }, { 3, 3 }, { 1.5, 1.5 } }, { { 0, 0 }, { 3, 3 } } },
        { "on_closing_edge_refused", { { 0, 0 }, { 0, 4 }, { 4, 4 }, { 2, 2 } }, { { 0, 0 }, { 0, 4 }, { 4, 4 } } },
        { "beyond_the_last_replaces_it", { { 0, 0 }, { 0, 4 }, { 4, 4 }, { 5, 5 } },
            { { 0, 0 }, { 0, 4 }, { 5, 5 } } },
        { "beyond_the_first_replaces_it", { { 0, 0 }, { 0, 4 }, { 4, 4 }, { -1, -1 } },
            { { -1, -1 }, { 0, 4 }, { 4, 4 } } },
        { "square_with_inside_points", { { 1, 1 }, { 0, 0 }, { 2, 1 }, { 4, 0 }, { 4, 4 }, { 0, 4 }, { 3, 3 } },
            { { 0, 0 }, { 0, 4 }, { 4, 4 }, { 4, 0 } } },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const auto hull = convex_hull_of_vertices(*multipoint(c.input));
        const Path got = vertices(*hull);
        // The ring's start follows from the order of insertion: compare it
        // as a cycle.
        ASSERT_EQ(got.size(), c.hull.size());
        bool found = false;
        // Tries each start vertex. If the result is (0, 2), (2, 2), (0, 0), a shift of 2 lines it
        // up with (0, 0), (0, 2), (2, 2). The direction is not tried in reverse, so a ring running
        // the other way fails.
        for (std::size_t shift = 0; shift < got.size() && !found; ++shift) {
            bool same = true;
            for (std::size_t i = 0; i < got.size(); ++i)
                same = same && got[(i + shift) % got.size()] == c.hull[i];
            found = same;
        }
        EXPECT_TRUE(found);
        if (got.size() >= 3) {
            EXPECT_GT(hull->calculate_area_2D(), 0.0);
        }
    }
}

TEST(Convex_hull, keeps_the_attributes_of_the_vertices_it_takes)
{
    Multi_point points;
    points.add(Point(0, 0, 7));
    points.add(Point(0, 2, 8));
    points.add(Point(2, 0, 9));
    const auto hull = convex_hull_of_vertices(points);
    ASSERT_TRUE(hull->has_attribute(Semantics::z));
    double sum = 0.0;
    for (int i = 0; i < 3; ++i)
        sum += hull->get_impl()->get_attribute_as_dbl(Semantics::z, i, 0);
    // 7 + 8 + 9 = 24 whatever vertex the ring starts at, provided each one brought its own z
    // along.
    EXPECT_EQ(sum, 24.0);
}

// The builder keeps its hull between calls. Asking for the hull halfway must not disturb what is
// added later.
TEST(Convex_hull, the_builder_merges_every_kind_of_geometry)
{
    Convex_hull_builder builder;
    EXPECT_TRUE(builder.get_hull()->is_empty());
    builder.add_geometry(Point(0, 0));
    EXPECT_EQ(vertices(*builder.get_hull()), (Path { { 0, 0 } }));
    builder.add_geometry(Line(0, 0, 0, 4));
    // The line starts at the point already added, so the hull has two vertices, not three.
    EXPECT_EQ(builder.get_hull()->get_impl()->get_point_count(), 2);
    builder.add_geometry(Envelope(1, 1, 2, 2));
    // With (0, 0) and (0, 4) from the line, these corners complete a square of side 4. The
    // envelope and (1, 1) lie inside and add no vertex.
    builder.add_geometry(*multipoint({ { 4, 4 }, { 4, 0 }, { 1, 1 } }));
    const auto hull = builder.get_hull();
    EXPECT_DOUBLE_EQ(hull->calculate_area_2D(), 16.0);
    EXPECT_EQ(hull->get_impl()->get_point_count(), 4);

    Convex_hull_builder refusing;
    // An empty point has no coordinates to merge, so it is refused with an exception rather than
    // skipped.
    EXPECT_THROW(refusing.add_geometry(Point()), Empty_geometry_exception);
}

// Convex here means clockwise, with a strict turn at each corner and going round once.
TEST(Convex_hull, ring_convexity)
{
    struct Case
    {
        const char* name;
        Path ring;
        bool closed;
        bool convex;
    };
    // A straight vertex is enough to fail, as (0, 1) does between (0, 0) and (0, 2). In
    // winding_twice all eight corners turn right, so the sign of the turns alone would accept it;
    // the ring must also be seen to go round twice.
    const std::vector<Case> cases {
        { "clockwise_square", { { 0, 0 }, { 0, 1 }, { 1, 1 }, { 1, 0 } }, true, true },
        { "counter_clockwise_square", { { 0, 0 }, { 1, 0 }, { 1, 1 }, { 0, 1 } }, true, false },
        { "three_collinear", { { 0, 0 }, { 0, 1 }, { 0, 2 }, { 1, 1 } }, true, false },
        { "repeated_last_left_out", { { 0, 0 }, { 0, 1 }, { 1, 1 }, { 1, 0 }, { 0, 0 } }, false, true },
        { "two_vertices", { { 0, 0 }, { 0, 1 } }, true, true },
        { "reflex_vertex", { { 0, 0 }, { 0, 4 }, { 2, 2 }, { 4, 4 }, { 4, 0 } }, true, false },
        { "winding_twice", { { 0, 0 }, { 0, 2 }, { 2, 2 }, { 2, 0 }, { 0, 1 }, { 1, 2 }, { 2, 1 }, { 1, 0 } }, true,
            false },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A polyline lets a case choose between a closing flag and an open path that repeats its
        // first vertex at the end.
        Polyline path;
        auto& impl = static_cast<Multi_path_impl&>(*path.get_impl());
        // The index -1 appends, so the ring becomes path 0, which the calls below refer to.
        impl.insert_path(-1, c.ring.data(), 0, int(c.ring.size()), true);
        if (c.closed)
            impl.close_path(0);
        EXPECT_EQ(is_path_convex(impl, 0), c.convex);
    }
}

} // namespace convex_hull_test
