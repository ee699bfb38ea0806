#include "geometry/topology/Plane_sweep_cracker_helper.h"

#include "geometry/topology/Edit_shape.h"
#include "geometry/support/shape_fixtures.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace Plane_sweep_cracker_helper_test {

using namespace Vexa_runtimecore::Geometry;
using namespace Vexa_runtimecore::Geometry::Testing;

using Path = std::vector<Point_2D>;

// A polyline of n vertices stepping right along y = 100, clear of the rest.
std::string far_steps(int n)
{
    std::string text = "LINESTRING (";
    for (int i = 0; i < n; ++i)
        text += (i ? ", " : "") + std::to_string(100 + i) + " 100";
    return text + ")";
}

TEST(Plane_sweep_cracker_helper, coincident_segments_are_split_alike)
{
    // Two copies of one segment, one of them reversed, become one edge with
    // two origins: the crossing line splits both at the same vertex.
    auto shape = std::make_shared<Edit_shape>();
    const int a = add_wkt(*shape, "LINESTRING (0 0, 4 4)");
    const int b = add_wkt(*shape, "LINESTRING (4 4, 0 0)");
    const int c = add_wkt(*shape, "LINESTRING (0 4, 4 0)");
    add_wkt(*shape, far_steps(10).c_str());
    Plane_sweep_cracker_helper helper(*shape);
    EXPECT_TRUE(helper.crack(0.001));
    EXPECT_EQ(paths_of(*shape, a), (std::vector<Path> { { { 0, 0 }, { 2, 2 }, { 4, 4 } } }));
    EXPECT_EQ(paths_of(*shape, b), (std::vector<Path> { { { 4, 4 }, { 2, 2 }, { 0, 0 } } }));
    EXPECT_EQ(paths_of(*shape, c), (std::vector<Path> { { { 0, 4 }, { 2, 2 }, { 4, 0 } } }));
}

TEST(Plane_sweep_cracker_helper, crossings_touches_and_chains_become_shared_vertices)
{
    struct Case
    {
        const char* name;
        const char* a;
        const char* b;
        std::vector<Path> expected_a;
        std::vector<Path> expected_b;
    };
    const Case cases[] = {
        { "an end on an interior", "LINESTRING (0 0, 4 0)", "LINESTRING (2 0.0005, 2 3)",
            { { { 0, 0 }, { 2, 0.00025 }, { 4, 0 } } }, { { { 2, 0.00025 }, { 2, 3 } } } },
        { "two crossings of one segment", "LINESTRING (0 0, 10 0)", "LINESTRING (2 -1, 2 1, 8 1, 8 -1)",
            { { { 0, 0 }, { 2, 0 }, { 8, 0 }, { 10, 0 } } },
            { { { 2, -1 }, { 2, 0 }, { 2, 1 }, { 8, 1 }, { 8, 0 }, { 8, -1 } } } },
        { "a vertical and a horizontal", "LINESTRING (5 -5, 5 5)", "LINESTRING (0 1, 10 1)",
            { { { 5, -5 }, { 5, 1 }, { 5, 5 } } }, { { { 0, 1 }, { 5, 1 }, { 10, 1 } } } },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto shape = std::make_shared<Edit_shape>();
        const int a = add_wkt(*shape, c.a);
        const int b = add_wkt(*shape, c.b);
        add_wkt(*shape, far_steps(12).c_str());
        Plane_sweep_cracker_helper helper(*shape);
        EXPECT_TRUE(helper.crack(0.001));
        EXPECT_EQ(paths_of(*shape, a), c.expected_a);
        EXPECT_EQ(paths_of(*shape, b), c.expected_b);
        Plane_sweep_cracker_helper again(*shape);
        EXPECT_FALSE(again.crack(0.001));
    }
}

// A segment shorter than the tolerance cannot enter the sweep: the pass is
// incomplete, and cracking says so, so that the caller clusters and cracks
// again instead of taking the shape for clean.
TEST(Plane_sweep_cracker_helper, an_incomplete_sweep_reports_a_change)
{
    auto shape = std::make_shared<Edit_shape>();
    add_wkt(*shape, "LINESTRING (0 0, 0.0001 0.0001)");
    add_wkt(*shape, far_steps(14).c_str());
    const auto before = coordinate_bits(*shape);
    {
        Plane_sweep_cracker_helper helper(*shape);
        EXPECT_TRUE(helper.crack(0.001));
        EXPECT_TRUE(helper.get_rerun());
    }
    EXPECT_EQ(coordinate_bits(*shape), before);
    // A single pass leaves it too, and asks for a full crack and cluster.
    Plane_sweep_cracker_helper pass(*shape);
    EXPECT_FALSE(pass.crack_one_pass(0.001));
    EXPECT_TRUE(pass.get_rerun());
}

} // namespace Plane_sweep_cracker_helper_test
