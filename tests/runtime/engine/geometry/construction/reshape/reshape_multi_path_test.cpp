// Reshaping polylines and polygons by a drawn line.
#include "geometry/construction/reshape/reshape_multi_path.h"

#include "common/errors/Common_exceptions.h"
#include "geometry/base/vertex_semantics.h"
#include "geometry/multi_vertex/Multi_path_impl.h"
#include "geometry/multi_vertex/Polygon.h"
#include "geometry/multi_vertex/Polyline.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace reshape_multi_path_test {

namespace Common = Vexa_runtimecore::Common;
using namespace Vexa_runtimecore::Geometry;

using Path = std::vector<Point_2D>;

template <typename T>
std::shared_ptr<T> multi_path(const std::vector<Path>& paths)
{
    auto g = std::make_shared<T>();
    auto& impl = static_cast<Multi_path_impl&>(*g->get_impl());
    for (const Path& path : paths)
        impl.insert_path(-1, path.data(), 0, int(path.size()), true);
    return g;
}

// Vertex indices run through the whole geometry, so path p covers the half-open range from its
// start to its end, and the second path of a geometry does not begin at 0.
Path vertices(const Geometry& g, int p)
{
    const auto& mp = static_cast<const Multi_path_impl&>(*g.get_impl());
    Path out;
    for (int v = mp.get_path_start(p); v < mp.get_path_end(p); ++v)
        out.push_back(mp.get_xy(v));
    return out;
}

int path_count(const Geometry& g)
{
    return static_cast<const Multi_path_impl&>(*g.get_impl()).get_path_count();
}

// The drawn line crosses the polyline at x = 5 and x = 15. The stretch between the cuts, with its
// vertex (10, 0), gives way to (5, 3) and (15, 3), and the drawn ends below the line at y = -1 are
// dropped. Drawing the same line backward has to give the same vertices in the same order.
TEST(Reshape_multi_path, a_polyline_stretch_is_replaced_in_the_path_direction)
{
    const auto line = multi_path<Polyline>({ { { 0, 0 }, { 10, 0 }, { 20, 0 } } });
    for (const bool drawn_backward : { false, true }) {
        SCOPED_TRACE(drawn_backward);
        Path bump { { 5, -1 }, { 5, 3 }, { 15, 3 }, { 15, -1 } };
        if (drawn_backward)
            bump = Path(bump.rbegin(), bump.rend());
        const auto result = reshape_multi_path(line, *multi_path<Polyline>({ bump }), nullptr, nullptr);
        ASSERT_TRUE(result);
        EXPECT_EQ(vertices(*result, 0), (Path { { 0, 0 }, { 5, 0 }, { 5, 3 }, { 15, 3 }, { 15, 0 }, { 20, 0 } }));
    }
}

// The line at x = 8 cuts the first path at (8, 0) and the second at (8, 5). The result follows the
// first path to its cut, then the drawn line, then the second path to its end, so (10, 0) and (0,
// 5) disappear. The third path is not touched and moves from index 2 to index 1.
TEST(Reshape_multi_path, two_paths_are_joined_through_the_reshaper)
{
    const auto lines = multi_path<Polyline>({ { { 0, 0 }, { 10, 0 } }, { { 0, 5 }, { 10, 5 } }, { { 0, 9 }, { 1, 9 } } });
    const auto result
        = reshape_multi_path(lines, *multi_path<Polyline>({ { { 8, -1 }, { 8, 6 } } }), nullptr, nullptr);
    ASSERT_TRUE(result);
    ASSERT_EQ(path_count(*result), 2);
    EXPECT_EQ(vertices(*result, 0), (Path { { 0, 0 }, { 8, 0 }, { 8, 5 }, { 10, 5 } }));
    EXPECT_EQ(vertices(*result, 1), (Path { { 0, 9 }, { 1, 9 } }));
}

TEST(Reshape_multi_path, a_single_crossing_gives_nothing)
{
    const auto line = multi_path<Polyline>({ { { 0, 0 }, { 10, 0 } } });
    EXPECT_FALSE(reshape_multi_path(line, *multi_path<Polyline>({ { { 5, -1 }, { 5, 3 } } }), nullptr, nullptr));
    // This line starts at y = 1, above the polyline, so there is no crossing at all; that too
    // gives a null result and not an exception.
    EXPECT_FALSE(reshape_multi_path(line, *multi_path<Polyline>({ { { 5, 1 }, { 5, 3 } } }), nullptr, nullptr));
    // A reshaper with two paths is refused by an exception, which callers must tell apart from the
    // null result.
    EXPECT_THROW(reshape_multi_path(line, *multi_path<Polyline>({ { { 5, -1 }, { 5, 3 } }, { { 6, -1 }, { 6, 1 } } }),
                     nullptr, nullptr),
        Common::Not_implemented_exception);
}

TEST(Reshape_multi_path, a_polygon_keeps_the_larger_part)
{
    const auto square = multi_path<Polygon>({ { { 0, 0 }, { 0, 10 }, { 10, 10 }, { 10, 0 } } });
    // Cutting a corner off: the corner goes.
    const auto cut = reshape_multi_path(square, *multi_path<Polyline>({ { { -1, 8 }, { 2, 11 } } }), nullptr, nullptr);
    ASSERT_TRUE(cut);
    // The line meets the left side at (0, 9) and the top at (1, 10), so the lost corner is a
    // triangle with two legs of 1 and an area of 0.5.
    EXPECT_NEAR(cut->calculate_area_2D(), 100 - 0.5, 1e-9);
    // Bulging out of one side: the square grows.
    const auto grown = reshape_multi_path(
        square, *multi_path<Polyline>({ { { 9, 2 }, { 14, 2 }, { 14, 8 }, { 9, 8 } } }), nullptr, nullptr);
    ASSERT_TRUE(grown);
    // The bulge leaves and re-enters through the side x = 10 at y = 2 and y = 8. Only the part
    // outside counts, 4 wide and 6 high, which adds 24.
    EXPECT_NEAR(grown->calculate_area_2D(), 100 + 24, 1e-9);
}

TEST(Reshape_multi_path, a_ring_crossed_once_from_the_start_is_tried_from_the_end)
{
    // The reshaper first crosses the small ring once, then the square twice:
    // from its start only the small ring is found; reversed, the square.
    const auto polygon = multi_path<Polygon>({ { { 20, 0 }, { 20, 2 }, { 22, 2 }, { 22, 0 } },
        { { 0, 0 }, { 0, 10 }, { 10, 10 }, { 10, 0 } } });
    const auto result = reshape_multi_path(
        polygon, *multi_path<Polyline>({ { { 21, 1 }, { 12, 5 }, { 5, 12 }, { -2, 5 } } }), nullptr, nullptr);
    ASSERT_TRUE(result);
    // Only a change of area is asked for: the test shows that a ring was reshaped and leaves the
    // exact outline open.
    EXPECT_NE(result->calculate_area_2D(), polygon->calculate_area_2D());
}

// The polyline's z runs from 0 at x = 0 to 10 at x = 10, so the cuts at x = 2 and x = 6 must get 2
// and 6. The two drawn vertices between them are only bounded, one above 2 and the other below 6.
TEST(Reshape_multi_path, the_piece_takes_the_values_at_the_cuts)
{
    auto line = multi_path<Polyline>({ { { 0, 0 }, { 10, 0 } } });
    line->add_attribute(Semantics::z);
    line->get_impl()->set_attribute(Semantics::z, 1, 0, 10.0);
    const auto result
        = reshape_multi_path(line, *multi_path<Polyline>({ { { 2, -1 }, { 2, 1 }, { 6, 1 }, { 6, -1 } } }), nullptr, nullptr);
    ASSERT_TRUE(result);
    ASSERT_EQ(vertices(*result, 0), (Path { { 0, 0 }, { 2, 0 }, { 2, 1 }, { 6, 1 }, { 6, 0 }, { 10, 0 } }));
    const auto z = [&](int v) { return result->get_impl()->get_attribute_as_dbl(Semantics::z, v, 0); };
    EXPECT_DOUBLE_EQ(z(1), 2.0);
    EXPECT_DOUBLE_EQ(z(4), 6.0);
    EXPECT_GT(z(2), 2.0);
    EXPECT_LT(z(3), 6.0);
}

} // namespace reshape_multi_path_test
