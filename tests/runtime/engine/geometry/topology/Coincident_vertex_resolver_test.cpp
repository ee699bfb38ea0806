/*
 * Builds small polygons ring by ring in an Edit_shape, runs Coincident_vertex_resolver on them and
 * checks what the shape then holds: paths, signed areas, point counts and the returned flag, which
 * tells whether anything changed. Results are mostly read through rings_of, which checks links and
 * counts while it copies positions out. Clockwise rings have positive areas and are exteriors;
 * holes have negative ones. The resolver edits in place, so runs to be compared start from
 * separate shapes built from the same rings. The pass limit test changes a setting that outlives a
 * run and leaves a guard object to put it back.
 */
#include "geometry/topology/Coincident_vertex_resolver.h"

#include "geometry/support/shape_fixtures.h"

#include "common/errors/Common_exceptions.h"
#include "geometry/base/Point_2D.h"
#include "geometry/topology/Edit_shape.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

namespace Coincident_vertex_resolver_test {

using namespace Vexa_runtimecore::Geometry;

using Testing::add_polygon;
using Testing::Ring;
using Testing::square;

// Follows the vertex links of each path for exactly get_path_size steps and returns the positions
// ring by ring, in path order. A wrong link, owner or count is reported here, so a test that calls
// this checks the shape's bookkeeping as well as its coordinates. The paths must be closed.
std::vector<Ring> rings_of(Edit_shape& shape, int g)
{
    std::vector<Ring> rings;
    int total = 0;
    for (int path = shape.get_first_path(g); path != -1; path = shape.get_next_path(path)) {
        Ring ring;
        int v = shape.get_first_vertex(path);
        for (int i = 0; i < shape.get_path_size(path); ++i, v = shape.get_next_vertex(v)) {
            EXPECT_EQ(shape.get_path_from_vertex(v), path);
            ring.push_back(shape.get_xy(v));
        }
        EXPECT_EQ(v, shape.get_first_vertex(path)) << "the ring closes on its count";
        total += shape.get_path_size(path);
        rings.push_back(ring);
    }
    EXPECT_EQ(shape.get_point_count(g), total);
    // The count over the whole shape can equal the sum for g only while g is the one geometry in
    // it, so each polygon gets a shape of its own.
    EXPECT_EQ(shape.get_total_point_count(), total);
    return rings;
}

// Adds signed areas, so a hole takes its share off: an exterior of 100 with a hole of -4 gives 96.
double area_of(Edit_shape& shape, int g)
{
    double area = 0;
    for (int path = shape.get_first_path(g); path != -1; path = shape.get_next_path(path))
        area += shape.get_path_area(path);
    return area;
}

TEST(Coincident_vertex_resolver, rings_that_meet_badly_come_out_simple)
{
    const struct
    {
        const char* name;
        std::vector<Ring> rings;
        std::vector<double> ring_areas; // in path order, exterior rings positive
        // Vertices left in the whole polygon. Two unit squares with a common side bring 8 corners;
        // the pairs at (1, 0) and (1, 1) become one vertex each, which leaves 6, and those two
        // stay although they now lie in the middle of straight sides.
        int points;
    } cases[] = {
        // The two lobes cross at (1, 1): two rings touching there.
        { "figure eight", { { { 0, 0 }, { 1, 1 }, { 2, 2 }, { 2, 0 }, { 1, 1 }, { 0, 2 } } }, { 1, 1 }, 6 },
        // The shared side is run down by one ring and up by the other.
        { "squares sharing a side", { square(0, 0, 1, true), square(1, 0, 1, true) }, { 2 }, 6 },
        { "spike", { { { 0, 0 }, { 0, 2 }, { 2, 2 }, { 3, 3 }, { 2, 2 }, { 2, 0 } } }, { 4 }, 4 },
        { "two-vertex ring", { square(0, 0, 2, true), { { 5, 5 }, { 6, 6 } } }, { 4 }, 4 },
        { "spike into a hole's corner",
            { square(0, 0, 10, true), { { 2, 2 }, { 4, 2 }, { 4, 4 }, { 5, 5 }, { 4, 4 }, { 2, 4 } } }, { 100, -4 },
            8 },
    };
    for (const auto& c : cases) {
        Edit_shape shape;
        const int g = add_polygon(shape, c.rings);
        EXPECT_TRUE(Coincident_vertex_resolver::execute(shape, g, false)) << c.name;
        const std::vector<Ring> rings = rings_of(shape, g);
        std::vector<double> areas;
        for (int path = shape.get_first_path(g); path != -1; path = shape.get_next_path(path))
            areas.push_back(shape.get_path_area(path));
        // Comparing doubles exactly works because the corners are small integers, whose products
        // and halves a double holds without rounding. The vectors must also agree in length, so a
        // ring left over or lost fails here.
        EXPECT_EQ(areas, c.ring_areas) << c.name;
        EXPECT_EQ(shape.get_point_count(g), c.points) << c.name;
    }
}

TEST(Coincident_vertex_resolver, the_figure_eight_rings_touch_at_the_crossing)
{
    Edit_shape shape;
    const int g = add_polygon(shape, { { { 0, 0 }, { 1, 1 }, { 2, 2 }, { 2, 0 }, { 1, 1 }, { 0, 2 } } });
    ASSERT_TRUE(Coincident_vertex_resolver::execute(shape, g, false));
    const std::vector<Ring> rings = rings_of(shape, g);
    ASSERT_EQ(rings.size(), 2u);
    for (const Ring& ring : rings) {
        // The crossing has two vertices in the input, and each lobe keeps one: the six vertices
        // split into three and three, with none added or merged.
        EXPECT_EQ(ring.size(), 3u);
        EXPECT_NE(std::find(ring.begin(), ring.end(), Point_2D { 1, 1 }), ring.end());
    }
    EXPECT_EQ(area_of(shape, g), 2.0);
}

// The first walks of every run count as changes, as walks that keep
// relinking would.
class Unsettled_walks
{
public:
    // The setting is static, so it acts on later runs of the resolver too, not just on one shape.
    // The object must therefore live exactly as long as the run it is meant for.
    explicit Unsettled_walks(int walks) { Coincident_vertex_resolver::set_unsettled_walks_for_testing(walks); }
    // Runs also when execute throws, which is the expected way out for 11 and 20 walks; otherwise
    // the setting would leak into the runs after it.
    ~Unsettled_walks() { Coincident_vertex_resolver::set_unsettled_walks_for_testing(0); }
    // A copy would set the count back to 0 when it is destroyed, while the first object still
    // expects it to hold.
    Unsettled_walks(const Unsettled_walks&) = delete;
    Unsettled_walks& operator=(const Unsettled_walks&) = delete;
};

TEST(Coincident_vertex_resolver, a_twelfth_pass_fails_keeping_the_changes_made)
{
    // Eleven walks that change something leave a twelfth pass, which fails
    // after its walk; ten leave an eleventh that finds nothing, and the run
    // ends.
    for (const int changing_walks : { 10, 11, 20 }) {
        const bool fails = changing_walks >= 11;
        Edit_shape shape;
        const int g = add_polygon(shape, { { { 0, 0 }, { 1, 1 }, { 2, 2 }, { 2, 0 }, { 1, 1 }, { 0, 2 } } });
        {
            // Destroyed at the end of this inner block, so the second run on the same shape
            // further down works with the count back at 0.
            const Unsettled_walks unsettled(changing_walks);
            // Caught by hand because the code and the message are checked too. Exactly one of the
            // two expectations on fails is reached: the first when execute returns, the second
            // when it throws.
            try {
                EXPECT_TRUE(Coincident_vertex_resolver::execute(shape, g, false));
                EXPECT_FALSE(fails) << changing_walks << " walks changing: the run ended";
            } catch (const Vexa_runtimecore::Common::Internal_error_exception& e) {
                EXPECT_TRUE(fails) << changing_walks << " walks changing: the run failed";
                EXPECT_EQ(e.code(), 19);
                EXPECT_EQ(e.message(), "");
            }
        }
        // Either way the first walk reconnected the lobes at their crossing,
        // and the shape holds them as its paths: two rings of three touching
        // at (1 1).
        const std::vector<Ring> rings = rings_of(shape, g);
        ASSERT_EQ(rings.size(), 2u) << changing_walks;
        for (const Ring& ring : rings) {
            EXPECT_EQ(ring.size(), 3u) << changing_walks;
            EXPECT_NE(std::find(ring.begin(), ring.end(), Point_2D { 1, 1 }), ring.end()) << changing_walks;
        }
        // A failed run took its user indices off the shape: the resolver
        // runs on it again, and with the walks' own answers it settles.
        EXPECT_NO_THROW(Coincident_vertex_resolver::execute(shape, g, false)) << changing_walks;
        EXPECT_EQ(rings_of(shape, g).size(), 2u) << changing_walks;
    }
}

TEST(Coincident_vertex_resolver, a_clean_polygon_changes_only_its_orientation)
{
    {
        Edit_shape shape;
        const int g = add_polygon(shape, { square(0, 0, 10, true), square(2, 2, 2, false) });
        // A clockwise exterior with a counterclockwise hole has nothing to change, so the result
        // is false, and the comparison below includes the vertex each ring starts at.
        EXPECT_FALSE(Coincident_vertex_resolver::execute(shape, g, false));
        EXPECT_EQ(rings_of(shape, g), (std::vector<Ring> { square(0, 0, 10, true), square(2, 2, 2, false) }));
    }
    Edit_shape shape;
    // The same square run counterclockwise, with an area of -100. Turning it round counts as a
    // change although no vertices coincide.
    const int g = add_polygon(shape, { square(0, 0, 10, false) });
    EXPECT_TRUE(Coincident_vertex_resolver::execute(shape, g, false));
    const std::vector<Ring> rings = rings_of(shape, g);
    ASSERT_EQ(rings.size(), 1u);
    EXPECT_EQ(rings[0].size(), 4u);
    EXPECT_EQ(area_of(shape, g), 100.0);
    // The same corners, now clockwise.
    for (const Point_2D& p : square(0, 0, 10, true))
        EXPECT_NE(std::find(rings[0].begin(), rings[0].end(), p), rings[0].end());
}

TEST(Coincident_vertex_resolver, hands_back_the_sorted_vertices_only_when_none_share_a_position)
{
    {
        Edit_shape shape;
        // Both rings run the wrong way, so the run reports a change, yet their eight corners are
        // all distinct. The sorted list depends on shared positions and not on whether something
        // changed.
        const int g = add_polygon(shape, { square(0, 0, 10, false), square(2, 2, 2, true) });
        std::vector<int> sorted;
        EXPECT_TRUE(Coincident_vertex_resolver::execute(shape, g, false, sorted));
        // The expected order is taken from the shape after the run, so the handles returned must
        // be those the shape still uses.
        EXPECT_EQ(sorted, Testing::vertices_sorted_by_y(shape, g));
    }
    Edit_shape shape;
    const int g = add_polygon(shape, { square(0, 0, 1, true), square(1, 0, 1, true) });
    // Filled beforehand, so that an empty vector afterwards shows the call cleared it instead of
    // leaving it alone.
    std::vector<int> sorted { 1, 2, 3 };
    EXPECT_TRUE(Coincident_vertex_resolver::execute(shape, g, false, sorted));
    EXPECT_TRUE(sorted.empty());
}

TEST(Coincident_vertex_resolver, face_rings_that_touch_come_out_as_the_walk_leaves_them)
{
    // Rings as a topology graph's faces give them (the polygon on the right
    // of every edge), meeting at shared positions without crossing.
    const struct
    {
        const char* name;
        std::vector<Ring> rings;
    } cases[] = {
        { "squares touching at a corner", { square(0, 0, 1, true), square(1, 1, 1, true) } },
        { "a hole touching its exterior", { square(0, 0, 4, true), { { 0, 0 }, { 2, 1 }, { 1, 2 } } } },
        { "squares in a zigzag", { square(0, 0, 1, true), square(1, 1, 1, true), square(2, 0, 1, true) } },
    };
    for (const auto& c : cases) {
        for (const bool split : { false, true }) {
            // Both variants get their own copy of the rings, and the general run serves as the
            // reference for the returned flag, the rings and their roles.
            Edit_shape walked;
            const int g = add_polygon(walked, c.rings);
            const bool walked_changed = Coincident_vertex_resolver::execute(walked, g, split);
            Edit_shape faces;
            const int h = add_polygon(faces, c.rings);
            EXPECT_EQ(Coincident_vertex_resolver::execute_on_face_rings(faces, h, split), walked_changed) << c.name;
            EXPECT_EQ(rings_of(faces, h), rings_of(walked, g)) << c.name;
            // Steps through both path lists together. The rings were compared just above, but that
            // check does not stop the test, so the loop ends with the shorter list. Of the flags
            // only the ring_path bits are compared.
            for (int p = walked.get_first_path(g), q = faces.get_first_path(h); p != -1 && q != -1;
                 p = walked.get_next_path(p), q = faces.get_next_path(q))
                EXPECT_EQ(
                    faces.get_path_flags(q) & Edit_shape::ring_path, walked.get_path_flags(p) & Edit_shape::ring_path)
                    << c.name;
        }
    }
}

TEST(Coincident_vertex_resolver, a_self_tangent_ring_splits_when_asked)
{
    // Touching (not crossing) at (1, 1): only the split makes two rings.
    const Ring bow_tie { { 0, 0 }, { 1, 1 }, { 2, 0 }, { 2, 2 }, { 1, 1 }, { 0, 2 } };
    Edit_shape whole;
    const int g = add_polygon(whole, { bow_tie });
    Coincident_vertex_resolver::execute(whole, g, false);
    EXPECT_EQ(whole.get_path_count(g), 1);
    Edit_shape split;
    const int h = add_polygon(split, { bow_tie });
    EXPECT_TRUE(Coincident_vertex_resolver::execute(split, h, true));
    EXPECT_EQ(split.get_path_count(h), 2);
    // The ring is given counterclockwise, so a sum of +2, which is 1 for each lobe, also shows
    // that the two new rings were turned clockwise.
    EXPECT_EQ(area_of(split, h), 2.0);
}

} // namespace Coincident_vertex_resolver_test
