// Extending the free ends of a polyline's paths to a target.
#include "geometry/construction/extend/extend_polyline.h"

#include "common/errors/Common_exceptions.h"
#include "geometry/base/vertex_semantics.h"
#include "geometry/multi_vertex/Multi_path_impl.h"
#include "geometry/multi_vertex/Polyline.h"
#include "geometry/segments/Cubic_bezier.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <limits>
#include <memory>
#include <vector>

namespace extend_polyline_test {

namespace Common = Vexa_runtimecore::Common;
using namespace Vexa_runtimecore::Geometry;

using Path = std::vector<Point_2D>;

// Paths are appended in the order given, so a path's place in the braces is the index the tests
// later ask for. The -1 puts each one after those already there.
std::shared_ptr<Polyline> polyline(const std::vector<Path>& paths)
{
    auto g = std::make_shared<Polyline>();
    auto& impl = static_cast<Multi_path_impl&>(*g->get_impl());
    for (const Path& path : paths)
        impl.insert_path(-1, path.data(), 0, int(path.size()), true);
    return g;
}

// Vertex indices run through the whole polyline, not from 0 in each path, and the path end is one
// past the last vertex.
Path vertices(const Polyline& g, int p)
{
    const auto& mp = static_cast<const Multi_path_impl&>(*g.get_impl());
    Path out;
    for (int v = mp.get_path_start(p); v < mp.get_path_end(p); ++v)
        out.push_back(mp.get_xy(v));
    return out;
}

// Two vertical walls at x = 0 and x = 10, the second beyond a nearer one at
// x = 8.
const auto walls = polyline({ { { 0, -5 }, { 0, 5 } }, { { 10, -5 }, { 10, 5 } }, { { 8, -5 }, { 8, 5 } } });

// The start at x = 2 runs left to the wall at x = 0, and the end at x = 5 runs right to x = 8. The
// wall at x = 10 is stored before the one at x = 8, so taking the first crossing in storage order
// would fail here.
TEST(Extend_polyline, ends_reach_the_nearest_crossing)
{
    const auto line = polyline({ { { 2, 0 }, { 3, 0 }, { 5, 0 } } });
    // The old ends at 2 and 5 stay as inner vertices, so three points become five.
    const auto added = extend_polyline(line, walls, nullptr, Extend_flags::add_vertex);
    ASSERT_TRUE(added);
    EXPECT_EQ(vertices(*added, 0), (Path { { 0, 0 }, { 2, 0 }, { 3, 0 }, { 5, 0 }, { 8, 0 } }));
    // The end vertices themselves move here, so the count stays at three and only (3, 0) keeps its
    // place.
    const auto moved = extend_polyline(line, walls, nullptr, Extend_flags::move_end_vertex);
    EXPECT_EQ(vertices(*moved, 0), (Path { { 0, 0 }, { 3, 0 }, { 8, 0 } }));
    const auto starts = extend_polyline(line, walls, nullptr, Extend_flags::skip_path_ends);
    EXPECT_EQ(vertices(*starts, 0).front(), Point_2D(0, 0));
    EXPECT_EQ(vertices(*starts, 0).back(), Point_2D(5, 0));
}

// Where no end can be extended the result is null, not a copy of the input. Skipping the starts
// matters in the second case: the start at x = 5 would run back to the wall at x = 4 and give a
// result.
TEST(Extend_polyline, ends_on_the_target_behind_it_or_shared_stay)
{
    // Already on the wall at x = 8 (within the tolerance), though x = 10
    // lies farther along.
    EXPECT_FALSE(extend_polyline(polyline({ { { 5, 0 }, { 8, 1e-15 } } }), polyline({ { { 8, -5 }, { 8, 5 } } }),
        nullptr, Extend_flags::skip_path_starts));
    // The wall lies behind the end.
    EXPECT_FALSE(extend_polyline(polyline({ { { 5, 0 }, { 6, 0 } } }), polyline({ { { 4, -5 }, { 4, 5 } } }),
        nullptr, Extend_flags::skip_path_starts));
    // Parallel.
    EXPECT_FALSE(extend_polyline(polyline({ { { 2, 0 }, { 2, 1 } } }), walls, nullptr, 0));
    // Two paths sharing an end, and a path closed on itself.
    const auto shared = polyline({ { { 2, 0 }, { 4, 0 } }, { { 4, 0 }, { 6, 0 } } });
    // The point (4, 0) ends one path and starts the other, so it is not free and stays, while the
    // outer ends go from 2 to 0 and from 6 to 8. With no flags set the old end is kept as a
    // vertex.
    const auto extended = extend_polyline(shared, walls, nullptr, 0);
    ASSERT_TRUE(extended);
    EXPECT_EQ(vertices(*extended, 0), (Path { { 0, 0 }, { 2, 0 }, { 4, 0 } }));
    EXPECT_EQ(vertices(*extended, 1), (Path { { 4, 0 }, { 6, 0 }, { 8, 0 } }));
    // First and last point coincide at (2, 0), which leaves no free end.
    EXPECT_FALSE(extend_polyline(polyline({ { { 2, 0 }, { 4, 1 }, { 4, -1 }, { 2, 0 } } }), walls, nullptr, 0));
}

TEST(Extend_polyline, a_near_miss_within_the_tolerance_counts)
{
    // The line runs along y = 0 and passes 1e-15 below the wall's lower end, so an exact
    // intersection would find nothing.
    const auto short_wall = polyline({ { { 8, 1e-15 }, { 8, 5 } } });
    const auto extended = extend_polyline(polyline({ { { 2, 0 }, { 5, 0 } } }), short_wall, nullptr,
        Extend_flags::skip_path_starts);
    ASSERT_TRUE(extended);
    EXPECT_EQ(vertices(*extended, 0).back(), Point_2D(8, 0));
}

TEST(Extend_polyline, attributes_of_the_new_end)
{
    // z rises from 1 at x = 2 to 2 at x = 4, half a unit per unit of x. The new end lies at x = 8,
    // four units on, so carrying the slope forward gives 2 + 4 × 0.5 = 4.
    auto line = polyline({ { { 2, 0 }, { 4, 0 } } });
    line->add_attribute(Semantics::z);
    line->get_impl()->set_attribute(Semantics::z, 0, 0, 1.0);
    line->get_impl()->set_attribute(Semantics::z, 1, 0, 2.0);
    // With the starts skipped nothing is put in front, so the last point of the result is the new
    // end.
    const auto z_of_end = [&](int flags) {
        const auto result = extend_polyline(line, walls, nullptr, flags | Extend_flags::skip_path_starts);
        const int last = result->get_impl()->get_point_count() - 1;
        return result->get_impl()->get_attribute_as_dbl(Semantics::z, last, 0);
    };
    EXPECT_DOUBLE_EQ(z_of_end(0), 4.0);
    EXPECT_DOUBLE_EQ(z_of_end(Extend_flags::copy_end_attributes), 2.0);
    EXPECT_DOUBLE_EQ(z_of_end(Extend_flags::default_end_attributes), 0.0);
}

TEST(Extend_polyline, flags_and_curves)
{
    // Copying the end's attributes and resetting them to defaults exclude each other, so asking
    // for both throws.
    const auto line = polyline({ { { 2, 0 }, { 4, 0 } } });
    EXPECT_THROW(extend_polyline(line, walls, nullptr,
                     Extend_flags::copy_end_attributes | Extend_flags::default_end_attributes),
        Common::Invalid_argument_exception);
    // Both ends skipped: nothing, before the inputs are looked at.
    EXPECT_FALSE(extend_polyline(nullptr, nullptr, nullptr, Extend_flags::skip_path_starts | Extend_flags::skip_path_ends));
    // A curve at an end, also at a skipped one.
    auto curved = std::make_shared<Polyline>();
    // The path is a curve from (2, 0) to (5, 0) followed by a straight piece to (6, 0). The end to
    // be extended is therefore straight, and the curve at the skipped start alone must cause the
    // exception.
    auto& impl = static_cast<Multi_path_impl&>(*curved->get_impl());
    Cubic_bezier bezier;
    bezier.set_start_xy(2, 0);
    bezier.set_end_xy(5, 0);
    bezier.set_control_points(Point_2D(3, 1), Point_2D(4, 1));
    impl.add_segment(bezier, true);
    impl.line_to(6, 0);
    EXPECT_THROW(extend_polyline(curved, walls, nullptr, Extend_flags::skip_path_starts), Common::Not_implemented_exception);
}

TEST(Extend_polyline, sort_point_indices_by_buckets_and_with_nan)
{
    const double nan = std::numeric_limits<double>::quiet_NaN();
    for (const int count : { 10, 100 }) {
        std::vector<Point_2D> points;
        // Coordinates repeat after 55 points (x has 5 values, y has 11), so 100 points include
        // duplicates, and the comparison below has to accept equal neighbours.
        for (int i = 0; i < count; ++i)
            points.push_back({ double((i * 7) % 5), double((i * 13) % 11) });
        points[3] = { 1, nan };
        points[5] = { nan, 2 };
        std::vector<int> order(std::size_t(count), 0);
        for (int i = 0; i < count; ++i)
            order[std::size_t(i)] = i;
        sort_point_indices(order.data(), count, points.data());
        // Stops before the last two places: they hold the points with a NaN coordinate, for which
        // the comparisons with a NaN would be false.
        for (int k = 0; k + 3 < count; ++k) {
            const Point_2D a = points[std::size_t(order[std::size_t(k)])];
            const Point_2D b = points[std::size_t(order[std::size_t(k + 1)])];
            EXPECT_TRUE(a.y < b.y || (a.y == b.y && a.x <= b.x)) << count << " " << k;
        }
        // The two NaN points may come in either order, so their indices are sorted before the
        // comparison.
        std::vector<int> tail(order.end() - 2, order.end());
        std::sort(tail.begin(), tail.end());
        EXPECT_EQ(tail, (std::vector<int> { 3, 5 }));
    }
}

} // namespace extend_polyline_test
