// The turn a reader finds at the top vertex of a ring still in its buffer
// agrees with the polygon's own top vertex (find_top_vertex) on rings of
// every length around the reader's runs of four, with ties, signed zeros,
// infinities and NaN ordinates anywhere, where the top depends on the order
// of the vertices.

#include "geometry/formats/imported_rings.h"

#include "geometry/base/Point_2D.h"
#include "geometry/multi_vertex/Multi_path_impl.h"
#include "geometry/multi_vertex/Polygon.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <random>
#include <vector>

namespace imported_rings_test {

using namespace Vexa_runtimecore::Geometry;

// The turn at the top vertex of the ring as a polygon holds it.
int polygon_turn(const std::vector<double>& xy)
{
    const int count = int(xy.size() / 2);
    Polygon polygon;
    polygon.start_path(xy[0], xy[1]);
    for (int v = 1; v < count; ++v)
        polygon.line_to(xy[2 * v], xy[2 * v + 1]);
    const auto& impl = static_cast<const Multi_path_impl&>(*polygon.get_impl());
    const int top = impl.find_top_vertex(0);
    const Point_2D before = impl.get_xy_unchecked(top == 0 ? count - 1 : top - 1);
    const Point_2D after = impl.get_xy_unchecked(top == count - 1 ? 0 : top + 1);
    return Point_2D::orientation_2D(before, impl.get_xy_unchecked(top), after);
}

TEST(imported_ring_turn, agrees_with_the_polygons_top_vertex)
{
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const double inf = std::numeric_limits<double>::infinity();
    // Few values, so that ties are common.
    const double values[] = { 0.0, -0.0, 1.0, 2.0, -3.0, 2.5, inf, -inf, nan };
    std::mt19937 random(196);
    std::uniform_int_distribution<int> pick(0, 8);
    std::uniform_int_distribution<int> plain(0, 5);
    for (int count = 2; count <= 13; ++count) {
        for (int trial = 0; trial < 400; ++trial) {
            // Every fourth ring without NaN or infinities, the reader's
            // usual case.
            const bool usual = trial % 4 == 0;
            std::vector<double> xy(2 * std::size_t(count));
            for (double& ordinate : xy)
                ordinate = values[usual ? plain(random) : pick(random)];
            EXPECT_EQ(imported_ring_turn(xy.data(), count), polygon_turn(xy)) << count << " " << trial;
        }
    }
}

} // namespace imported_rings_test
