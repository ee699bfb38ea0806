// The topological cleans and the overlays give the same results whichever
// half-edge the walk round each cluster starts at, as deleting the interior
// edges from the graph in another order would make it start: rings may
// begin elsewhere and come in another order, but the point set is the same
// and every call ends.
#include "geometry/overlay/dissolve.h"
#include "geometry/overlay/topological_overlay.h"

#include "geometry/base/Geometry_type.h"
#include "geometry/model/Geometry.h"
#include "geometry/multi_vertex/Multi_path.h"
#include "geometry/multi_vertex/Polygon.h"
#include "geometry/topology/Topological_operations.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <memory>
#include <random>
#include <string>
#include <vector>

namespace dissolve_walk_order_test {

using namespace Vexa_runtimecore::Geometry;

using Operand = std::shared_ptr<Geometry>;

class Walk_seed
{
public:
    explicit Walk_seed(std::uint32_t seed) { Topological_operations::set_walk_seed_for_testing(seed); }
    ~Walk_seed() { Topological_operations::set_walk_seed_for_testing(0); }
    Walk_seed(const Walk_seed&) = delete;
    Walk_seed& operator=(const Walk_seed&) = delete;
};

// Rings through random points of a 6 x 6 grid: they cross, touch
// themselves and one another at grid points and run along one another.
Operand grid_rings(std::mt19937& random)
{
    std::uniform_int_distribution<int> coordinate(0, 5);
    std::uniform_int_distribution<int> rings(1, 3);
    std::uniform_int_distribution<int> vertices(3, 12);
    auto polygon = std::make_shared<Polygon>();
    for (int r = 0, n = rings(random); r < n; ++r) {
        polygon->start_path(coordinate(random), coordinate(random));
        for (int v = 1, m = vertices(random); v < m; ++v)
            polygon->line_to(coordinate(random), coordinate(random));
    }
    return polygon;
}

struct Outcome
{
    double area = 0;
    int vertices = 0;
    std::string error;
};

template <typename Operation>
Outcome outcome_of(Operation operation)
{
    Outcome outcome;
    try {
        const Operand result = operation();
        outcome.area = result->calculate_area_2D();
        outcome.vertices = result->get_impl()->get_point_count();
    } catch (const std::exception& e) {
        outcome.error = e.what();
    }
    return outcome;
}

void expect_same(const Outcome& walked, const Outcome& plain, const std::string& what)
{
    EXPECT_EQ(walked.error, plain.error) << what;
    EXPECT_NEAR(walked.area, plain.area, 1e-9 * std::fmax(std::fabs(plain.area), 1.0)) << what;
    EXPECT_EQ(walked.vertices, plain.vertices) << what;
}

TEST(Dissolve_walk_order, cleans_and_overlays_of_grid_rings_do_not_depend_on_where_the_walks_start)
{
    std::mt19937 random(118);
    for (int round = 0; round < 300; ++round) {
        const Operand a = grid_rings(random);
        const Operand b = grid_rings(random);
        const std::string name = "round " + std::to_string(round);
        const auto ogc = [&] { return dissolve_with_topology_ogc(a, nullptr, 1e-10); };
        const auto winding = [&] { return dissolve_with_topology(a, true, false, nullptr, 1e-10); };
        const auto both = [&] {
            const Operand operands[] = { a, b };
            return dissolve_geometries(operands, 2, nullptr, nullptr);
        };
        const auto common = [&] { return topological_intersection(a, b, nullptr, nullptr); };
        const Outcome plain[] = { outcome_of(ogc), outcome_of(winding), outcome_of(both), outcome_of(common) };
        for (std::uint32_t seed = 1; seed <= 6; ++seed) {
            const Walk_seed walk(seed);
            const std::string what = name + ", walk seed " + std::to_string(seed);
            expect_same(outcome_of(ogc), plain[0], what + ", OGC clean");
            expect_same(outcome_of(winding), plain[1], what + ", winding clean");
            expect_same(outcome_of(both), plain[2], what + ", union");
            expect_same(outcome_of(common), plain[3], what + ", intersection");
        }
    }
}

} // namespace dissolve_walk_order_test
