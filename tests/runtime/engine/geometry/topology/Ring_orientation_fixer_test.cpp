#include "geometry/topology/Ring_orientation_fixer.h"

#include "geometry/support/shape_fixtures.h"

#include "geometry/base/Point_2D.h"
#include "geometry/topology/Edit_shape.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <utility>
#include <vector>

namespace Ring_orientation_fixer_test {

using namespace Vexa_runtimecore::Geometry;

using Testing::add_polygon;
using Testing::Ring;
using Testing::square;

bool fix(Edit_shape& shape, int g, bool split, bool face_rings = false)
{
    const std::vector<int> vertices = Testing::vertices_sorted_by_y(shape, g);
    Ring_orientation_fixer fixer(shape, g, vertices, split);
    fixer.set_face_rings(face_rings);
    return fixer.fix_ring_orientation();
}

struct Path_summary
{
    double area;
    bool exterior;
    bool operator==(const Path_summary& o) const { return area == o.area && exterior == o.exterior; }
};

std::ostream& operator<<(std::ostream& out, const Path_summary& p)
{
    return out << "{" << p.area << (p.exterior ? ", exterior}" : ", hole}");
}

std::vector<Path_summary> summary(Edit_shape& shape, int g)
{
    std::vector<Path_summary> paths;
    for (int path = shape.get_first_path(g); path != -1; path = shape.get_next_path(path)) {
        paths.push_back({ shape.get_path_area(path), (shape.get_path_flags(path) & Edit_shape::ring_path) != 0 });
        // The ring's links and its last vertex agree.
        EXPECT_EQ(shape.get_prev_vertex(shape.get_first_vertex(path)), shape.get_last_vertex(path));
    }
    return paths;
}

TEST(Ring_orientation_fixer, rings_are_classified_turned_and_ordered)
{
    const struct
    {
        const char* name;
        std::vector<Ring> rings;
        bool changed;
        std::vector<Path_summary> expected;
    } cases[] = {
        { "lone clockwise ring", { square(0, 0, 1, true) }, false, { { 1, true } } },
        { "lone counter-clockwise ring", { square(0, 0, 1, false) }, true, { { 1, true } } },
        { "square in a square", { square(0, 0, 10, true), square(2, 2, 2, true) }, true,
            { { 100, true }, { -4, false } } },
        { "hole given first", { square(2, 2, 2, false), square(0, 0, 10, false) }, true,
            { { 100, true }, { -4, false } } },
        // Outside in: exterior, hole, exterior; each hole after its exterior.
        { "three nested squares", { square(4, 4, 2, true), square(0, 0, 10, true), square(2, 2, 6, true) }, true,
            { { 4, true }, { 100, true }, { -36, false } } },
        { "squares side by side", { square(0, 0, 1, false), square(5, 0, 1, true) }, true,
            { { 1, true }, { 1, true } } },
        { "two holes in one square", { square(6, 1, 1, true), square(0, 0, 10, true), square(1, 1, 1, true) }, true,
            { { 100, true }, { -1, false }, { -1, false } } },
        { "already in order", { square(0, 0, 10, true), square(2, 2, 2, false) }, false,
            { { 100, true }, { -4, false } } },
    };
    for (const auto& c : cases) {
        Edit_shape shape;
        const int g = add_polygon(shape, c.rings);
        EXPECT_EQ(fix(shape, g, false), c.changed) << c.name;
        EXPECT_EQ(summary(shape, g), c.expected) << c.name;
        EXPECT_EQ(shape.get_point_count(g), int(4 * c.rings.size())) << c.name;
    }
}

// The ring with every edge cut into `pieces` equal parts: most vertices
// then pass the sweep's segment on from below to above.
Ring densified(const Ring& ring, int pieces)
{
    Ring out;
    for (std::size_t i = 0; i < ring.size(); ++i) {
        const Point_2D a = ring[i];
        const Point_2D b = ring[(i + 1) % ring.size()];
        for (int k = 0; k < pieces; ++k)
            out.push_back({ a.x + (b.x - a.x) * k / pieces, a.y + (b.y - a.y) * k / pieces });
    }
    return out;
}

// Clockwise, from its lowest vertex (cx, cy - r).
Ring diamond(double cx, double cy, double r)
{
    return { { cx, cy - r }, { cx - r, cy }, { cx, cy + r }, { cx + r, cy } };
}

TEST(Ring_orientation_fixer, holes_follow_the_ring_on_their_left)
{
    // Holes are found from the bottom up: B (lowest at y 10), A (20), C
    // (21). Each goes right after the ring met first left of its lowest
    // vertex: B and A after the exterior ring's west side, C after B's east
    // side. Every edge is cut in four, so the sweep carries its segments
    // through most vertices, and the holes come in clockwise, to be turned.
    const std::vector<Ring> rings { densified(diamond(70, 26, 5), 4), densified(square(0, 0, 100, true), 4),
        densified(diamond(50, 18, 8), 4), densified(diamond(20, 30, 10), 4) };
    Edit_shape shape;
    const int g = add_polygon(shape, rings);
    EXPECT_TRUE(fix(shape, g, false));
    EXPECT_EQ(summary(shape, g),
        (std::vector<Path_summary> { { 10000, true }, { -200, false }, { -128, false }, { -50, false } }));
    EXPECT_EQ(shape.get_point_count(g), 64);
}

// Counter-clockwise, from its lowest vertex: a hole as it should stand.
Ring hole_diamond(double cx, double cy, double r)
{
    return { { cx, cy - r }, { cx + r, cy }, { cx, cy + r }, { cx - r, cy } };
}

TEST(Ring_orientation_fixer, rings_oriented_as_they_stand_are_ordered_as_the_sweep_orders_them)
{
    // Rings that need no turning are classified from the segment left of
    // each one's lowest vertex without the sweep; turning one ring leaves
    // them all to the sweep. Both must give the same rings in the same
    // order. The exterior ring's holes by their lowest vertices: D (y 10),
    // E (20), F (21, right of D's east side: after D), the large hole G (50)
    // and K (64, right of G's east side: after G), each other one after the
    // exterior ring's west side (first in its chain); G holds the island I,
    // itself with the holes L (66) and M (69, after L).
    const Ring exterior = square(0, 0, 100, true);
    const std::vector<Ring> others { hole_diamond(70, 26, 5), hole_diamond(50, 18, 8), hole_diamond(20, 30, 10),
        square(10, 50, 40, false), square(15, 55, 30, true), hole_diamond(25, 70, 4), hole_diamond(35, 72, 3),
        hole_diamond(80, 70, 6) };
    const auto fixed = [&](bool turn_exterior) {
        std::vector<Ring> rings = others;
        Ring outer = exterior;
        if (turn_exterior)
            std::reverse(outer.begin(), outer.end());
        rings.insert(rings.begin() + 3, outer);
        Edit_shape shape;
        const int g = add_polygon(shape, rings);
        EXPECT_EQ(fix(shape, g, false), turn_exterior);
        std::vector<Path_summary> paths = summary(shape, g);
        std::vector<Point_2D> firsts;
        for (int path = shape.get_first_path(g); path != -1; path = shape.get_next_path(path))
            firsts.push_back(shape.get_xy(shape.get_first_vertex(path)));
        return std::make_pair(paths, firsts);
    };
    const auto as_they_stand = fixed(false);
    const auto swept = fixed(true);
    EXPECT_EQ(as_they_stand.first, swept.first);
    EXPECT_EQ(as_they_stand.first,
        (std::vector<Path_summary> { { 10000, true }, { -1600, false }, { -72, false }, { -200, false },
            { -128, false }, { -50, false }, { 900, true }, { -32, false }, { -18, false } }));
    // The exterior ring's first vertex moves when it is turned; the rest
    // keep theirs.
    for (std::size_t i = 1; i < swept.second.size(); ++i)
        EXPECT_EQ(as_they_stand.second[i], swept.second[i]) << i;
}

TEST(Ring_orientation_fixer, a_hole_follows_its_ring_when_rings_reach_far_above_the_lowest_vertices)
{
    // Every lowest vertex lies below y 3 while the rings reach up to 1e12:
    // the bucket of a segment's upper end lies far beyond the buckets'
    // range. Were it lost, the hole H (y 3) would miss the west sides of the
    // island E and of the hole X1 left of it at its height, find the
    // exterior ring X's west side instead and join X's chain.
    const Ring x { { -100, 0 }, { -100, 20 }, { -100, 1e12 }, { 100, 1e12 }, { 100, 0 } };
    const Ring x1 { { -50, 1 }, { 50, 1 }, { 50, 1e11 }, { -50, 1e11 }, { -50, 2.5 } };
    const Ring e { { -20, 2 }, { -20, 1e10 }, { 20, 1e10 }, { 20, 2 } };
    const Ring h { { -10, 3 }, { 10, 3 }, { 10, 5 }, { -10, 5 } };
    const auto fixed = [&](bool turn_exterior) {
        Ring outer = x;
        if (turn_exterior)
            std::reverse(outer.begin(), outer.end());
        Edit_shape shape;
        const int g = add_polygon(shape, { h, e, outer, x1 });
        EXPECT_EQ(fix(shape, g, false), turn_exterior);
        return summary(shape, g);
    };
    const std::vector<Path_summary> as_they_stand = fixed(false);
    EXPECT_EQ(as_they_stand, fixed(true));
    // The exterior rings in their own order, each followed by its hole.
    ASSERT_EQ(as_they_stand.size(), 4u);
    EXPECT_TRUE(as_they_stand[0].exterior && as_they_stand[0].area > 1e11 && as_they_stand[0].area < 1e12);
    EXPECT_EQ(as_they_stand[1], (Path_summary { -40, false }));
    EXPECT_TRUE(as_they_stand[2].exterior && as_they_stand[2].area > 1e14);
    EXPECT_TRUE(!as_they_stand[3].exterior && as_they_stand[3].area < -1e12);
}

TEST(Ring_orientation_fixer, face_rings_come_out_as_the_sweep_leaves_them)
{
    // Rings as a topology graph's faces give them: the polygon on the right
    // of every edge. Clockwise only (no sweep) or with holes (the sweep).
    const struct
    {
        const char* name;
        std::vector<Ring> rings;
    } cases[] = {
        { "squares apart", { square(5, 0, 1, true), square(0, 0, 1, true), square(0, 5, 2, true) } },
        { "squares touching at a corner", { square(0, 0, 1, true), square(1, 1, 1, true) } },
        { "a hole given first", { square(2, 2, 2, false), square(0, 0, 10, true) } },
        { "an island in a hole", { square(0, 0, 10, true), square(1, 1, 8, false), square(4, 4, 2, true) } },
    };
    for (const auto& c : cases) {
        Edit_shape swept;
        const int g = add_polygon(swept, c.rings);
        const bool swept_changed = fix(swept, g, false);
        Edit_shape faces;
        const int h = add_polygon(faces, c.rings);
        EXPECT_EQ(fix(faces, h, false, true), swept_changed) << c.name;
        EXPECT_EQ(summary(faces, h), summary(swept, g)) << c.name;
        for (int p = swept.get_first_path(g), q = faces.get_first_path(h); p != -1 && q != -1;
             p = swept.get_next_path(p), q = faces.get_next_path(q))
            EXPECT_EQ(faces.get_xy(faces.get_first_vertex(q)), swept.get_xy(swept.get_first_vertex(p))) << c.name;
    }
}

TEST(Ring_orientation_fixer, a_self_tangent_ring_splits_only_when_asked)
{
    // Two triangles meeting at (1, 1), drawn counter-clockwise as one ring.
    const Ring bow_tie { { 0, 0 }, { 1, 1 }, { 2, 0 }, { 2, 2 }, { 1, 1 }, { 0, 2 } };
    {
        Edit_shape shape;
        const int g = add_polygon(shape, { bow_tie });
        EXPECT_TRUE(fix(shape, g, false));
        EXPECT_EQ(summary(shape, g), (std::vector<Path_summary> { { 2, true } }));
    }
    Edit_shape shape;
    const int g = add_polygon(shape, { bow_tie });
    EXPECT_TRUE(fix(shape, g, true));
    EXPECT_EQ(summary(shape, g), (std::vector<Path_summary> { { 1, true }, { 1, true } }));
    EXPECT_EQ(shape.get_path_count(g), 2);
    for (int path = shape.get_first_path(g); path != -1; path = shape.get_next_path(path)) {
        EXPECT_EQ(shape.get_path_size(path), 3);
        int v = shape.get_first_vertex(path);
        bool touches = false;
        for (int i = 0; i < 3; ++i, v = shape.get_next_vertex(v)) {
            touches = touches || shape.get_xy(v) == Point_2D { 1, 1 };
            EXPECT_EQ(shape.get_path_from_vertex(v), path);
        }
        EXPECT_TRUE(touches);
    }
}

} // namespace Ring_orientation_fixer_test
