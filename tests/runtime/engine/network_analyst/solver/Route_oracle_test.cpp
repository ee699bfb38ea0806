// Routes solved end to end on generated grids against two oracles. Stops
// given as points beside the streets (2 to 10 in given order, curb
// approaches 0 to 2) among random one-way edges and barriers of every kind,
// each barrier on a street of its own: a restriction point, a point adding
// cost, a line crossing a street, a restriction polygon and a cost-scaling
// polygon over a street's middle third. The route's total is the sum over
// its legs of Boost.Graph's Dijkstra on the line graph of the grid with the
// barriers' effect (line_graph.h) between the located positions, and a leg
// without a path there is the solve's kind 22; each stop's distance to the
// network is the nearest of all segments by brute force and by GEOS.

#include "network_analyst/search/line_graph.h"
#include "network_analyst/solver/routed_grid.h"

#include "network_analyst/locations/Widening_search.h"

#include <geos_c.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <numeric>
#include <optional>
#include <random>

namespace Route_oracle_test {

using located_grid::Located_grid;
using located_grid::spacing;

namespace Geo = Vexa_runtimecore::Geometry;
namespace Na = Vexa_runtimecore::Network_analyst;

// The grid's features as GEOS line strings.
class Geos_features
{
public:
    explicit Geos_features(const Located_grid& grid)
        : context_(GEOS_init_r())
    {
        for (std::int32_t e = 1; e <= grid.grid.edge_count(); ++e) {
            const auto [a, b] = grid.ends(e);
            GEOSCoordSequence* sequence = GEOSCoordSeq_create_r(context_, 2, 2);
            GEOSCoordSeq_setXY_r(context_, sequence, 0, a.x, a.y);
            GEOSCoordSeq_setXY_r(context_, sequence, 1, b.x, b.y);
            lines_.push_back(GEOSGeom_createLineString_r(context_, sequence));
        }
    }
    ~Geos_features()
    {
        for (GEOSGeometry* line : lines_)
            GEOSGeom_destroy_r(context_, line);
        GEOS_finish_r(context_);
    }
    Geos_features(const Geos_features&) = delete;
    Geos_features& operator=(const Geos_features&) = delete;

    double nearest(Geo::Point_2D p) const
    {
        GEOSGeometry* point = GEOSGeom_createPointFromXY_r(context_, p.x, p.y);
        double best = std::numeric_limits<double>::max();
        for (const GEOSGeometry* line : lines_) {
            double d = 0;
            GEOSDistance_r(context_, point, line, &d);
            best = std::min(best, d);
        }
        GEOSGeom_destroy_r(context_, point);
        return best;
    }

private:
    GEOSContextHandle_t context_;
    std::vector<GEOSGeometry*> lines_;
};

// One route's input: the stops' points and approaches, the settings'
// barriers, and the grid as the oracle sees it with them.
struct Route_case
{
    std::vector<Geo::Point_2D> points;
    std::vector<std::int32_t> approaches;
    Na::Route_settings settings;
    search_grid::Grid oracle_grid;
};

class Route_maker
{
public:
    Route_maker(Located_grid& grid, Na::Route_task& task, std::uint32_t seed)
        : grid_(grid)
        , task_(task)
        , random_(seed)
    { }

    Route_case make()
    {
        Route_case route { {}, {}, routed_grid::settings(task_, {}), grid_.grid };
        std::vector<std::int32_t> edges(static_cast<std::size_t>(grid_.grid.edge_count()));
        std::iota(edges.begin(), edges.end(), 1);
        std::shuffle(edges.begin(), edges.end(), random_);
        // The first five carry one barrier each; stops lie beside the others.
        add_barriers(route, { edges.begin(), edges.begin() + 5 });
        std::uniform_int_distribution<std::size_t> street(5, edges.size() - 1);
        std::uniform_int_distribution<std::int32_t> count(2, 10);
        std::uniform_int_distribution<std::int32_t> approach(0, 2);
        std::uniform_real_distribution<double> unit(0, 1);
        const std::int32_t stops = count(random_);
        for (std::int32_t s = 0; s < stops; ++s) {
            const auto [a, b] = grid_.ends(edges[street(random_)]);
            const double t = 0.05 + 0.9 * unit(random_);
            // Nearer to this street than to any other.
            const double offset = (0.01 + 0.9 * unit(random_) * (std::min({ t, 1 - t, 0.33 }) - 0.01))
                * (unit(random_) < 0.5 ? -1 : 1) * spacing;
            const Geo::Point_2D at = middle(a, b, t);
            const bool horizontal = a.y == b.y;
            route.points.push_back({ at.x + (horizontal ? 0 : offset), at.y + (horizontal ? offset : 0) });
            route.approaches.push_back(approach(random_));
            route.settings.stops.push_back(routed_grid::stop_at(route.points.back().x, route.points.back().y));
            route.settings.stops.back().curb_approach = route.approaches.back();
        }
        route.settings.u_turn_policy = unit(random_) < 0.5 ? 4 : 0;
        return route;
    }

private:
    static Geo::Point_2D middle(Geo::Point_2D a, Geo::Point_2D b, double t)
    {
        return { a.x + t * (b.x - a.x), a.y + t * (b.y - a.y) };
    }

    // The rectangle over the middle third of a street, a tenth of a spacing
    // to either side.
    static Na::Line_barrier middle_third(Geo::Point_2D a, Geo::Point_2D b)
    {
        const Geo::Point_2D p = middle(a, b, 1.0 / 3);
        const Geo::Point_2D q = middle(a, b, 2.0 / 3);
        const double w = 0.1 * spacing;
        return located_grid::rectangle(std::min(p.x, q.x) - (a.x == b.x ? w : 0),
            std::min(p.y, q.y) - (a.y == b.y ? w : 0), std::max(p.x, q.x) + (a.x == b.x ? w : 0),
            std::max(p.y, q.y) + (a.y == b.y ? w : 0));
    }

    void add_barriers(Route_case& route, const std::vector<std::int32_t>& edges)
    {
        std::uniform_real_distribution<double> added(1, 5);
        std::uniform_real_distribution<double> factor(1.5, 3);
        search_grid::Grid& oracle = route.oracle_grid;
        const auto each_direction = [&](std::int32_t e, auto change) {
            for (const std::size_t eid : { 2 * e - 2, 2 * e - 1 })
                change(eid);
        };
        Na::Route_settings& settings = route.settings;
        // A restriction point beside the middle of the street.
        auto [a, b] = grid_.ends(edges[0]);
        Geo::Point_2D at = middle(a, b, 0.5);
        settings.point_barriers.emplace_back(Geo::Point(at.x + 0.01 * spacing, at.y + 0.01 * spacing));
        each_direction(edges[0], [&](std::size_t eid) { oracle.prohibited[eid] = true; });
        // A point adding cost.
        std::tie(a, b) = grid_.ends(edges[1]);
        at = middle(a, b, 0.4);
        settings.point_barriers.emplace_back(Geo::Point(at.x, at.y));
        settings.point_barriers.back().barrier_type = 1;
        const double cost = added(random_);
        settings.point_barriers.back().set_added_cost("Minutes", cost);
        each_direction(edges[1], [&](std::size_t eid) { oracle.cost[eid] += cost; });
        // A line across the street's middle.
        std::tie(a, b) = grid_.ends(edges[2]);
        at = middle(a, b, 0.5);
        Geo::Polyline across;
        const bool horizontal = a.y == b.y;
        across.start_path(at.x - (horizontal ? 0 : 0.1 * spacing), at.y - (horizontal ? 0.1 * spacing : 0));
        across.line_to(at.x + (horizontal ? 0 : 0.1 * spacing), at.y + (horizontal ? 0.1 * spacing : 0));
        settings.polyline_barriers.emplace_back(across);
        each_direction(edges[2], [&](std::size_t eid) { oracle.prohibited[eid] = true; });
        // Polygons over the middle third: one blocks, one scales the cost.
        std::tie(a, b) = grid_.ends(edges[3]);
        settings.polygon_barriers.push_back(middle_third(a, b));
        each_direction(edges[3], [&](std::size_t eid) { oracle.prohibited[eid] = true; });
        std::tie(a, b) = grid_.ends(edges[4]);
        settings.polygon_barriers.push_back(middle_third(a, b));
        settings.polygon_barriers.back().barrier_type = 1;
        const double scale = factor(random_);
        settings.polygon_barriers.back().set_scale_factor("Minutes", scale);
        each_direction(edges[4], [&](std::size_t eid) { oracle.cost[eid] *= 1 + (scale - 1) / 3; });
    }

    Located_grid& grid_;
    Na::Route_task& task_;
    std::mt19937 random_;
};

struct Expected
{
    std::optional<double> total;
    // The first leg without a path.
    std::int32_t failing_leg = -1;
};

Expected oracle_route(const Route_case& route, const std::vector<Na::Route_stop>& located)
{
    const line_graph::Line_graph graph(route.oracle_grid, route.settings.u_turn_policy);
    const auto stop = [&](std::size_t i) {
        const Na::Network_location& at = located[i].network_location;
        return line_graph::Stop { false, at.source_object_id, at.position, located[i].curb_approach, at.side_of_edge };
    };
    Expected expected { 0.0, -1 };
    for (std::size_t leg = 1; leg < located.size(); ++leg) {
        const std::optional<double> cost = graph.path_cost(stop(leg - 1), stop(leg));
        if (!cost)
            return { std::nullopt, static_cast<std::int32_t>(leg) };
        *expected.total += *cost;
    }
    return expected;
}

TEST(Route_oracle, TotalsEqualTheLineGraphOverTheLegs)
{
    std::int32_t routes = 0;
    std::int32_t agreeing = 0;
    std::int32_t without_path = 0;
    std::int32_t stops_checked = 0;
    for (std::uint32_t g = 0; g < 10; ++g) {
        Located_grid grid = located_grid::make_grid("route_oracle_" + std::to_string(g), 6 + g % 3 * 2, 170 + g);
        Na::Route_task task(grid.streets.network);
        const Geos_features geos(grid);
        Route_maker maker(grid, task, 1670 + g);
        for (std::int32_t r = 0; r < 20; ++r, ++routes) {
            SCOPED_TRACE("grid " + std::to_string(g) + " route " + std::to_string(r));
            Route_case route = maker.make();
            std::optional<double> total;
            Na::Network_analyst_exception::Problem missing { -1, {} };
            try {
                total = task.solve(route.settings).total("Minutes");
            } catch (const Na::Network_analyst_exception& e) {
                ASSERT_EQ(e.type(), 1) << e.what();
                ASSERT_EQ(e.problems().size(), 1u);
                missing = e.problems()[0];
            }
            const std::vector<Na::Route_stop>& stops = route.settings.stops;
            for (std::size_t i = 0; i < stops.size(); ++i, ++stops_checked) {
                ASSERT_EQ(stops[i].located, 1) << i;
                const Geo::Point_2D p = route.points[i];
                const double nearest = grid.nearest_feature_distance(p);
                const double found = stops[i].distance_to_network * Na::degrees_per_metre;
                EXPECT_NEAR(found, nearest, 1e-9) << i;
                EXPECT_NEAR(found, geos.nearest(p), 1e-9) << i;
            }
            const Expected expected = oracle_route(route, stops);
            bool same = false;
            if (expected.total && total)
                same = std::abs(*total - *expected.total) <= 1e-9 * std::max(1.0, *expected.total);
            else if (!expected.total && !total)
                same = missing.kind == 22
                    && missing.indices == std::vector<std::int32_t> { expected.failing_leg - 1, expected.failing_leg };
            without_path += !expected.total;
            agreeing += same;
            EXPECT_TRUE(same) << "solve " << (total ? *total : -1.0) << " oracle "
                              << (expected.total ? *expected.total : -1.0) << " failing leg " << expected.failing_leg;
        }
    }
    EXPECT_EQ(agreeing, routes);
    EXPECT_EQ(routes, 200);
    std::printf("%d routes agree with the line graph (%d without a path), %d stops with both distance oracles\n",
        agreeing, without_path, stops_checked);
}

} // namespace Route_oracle_test
