// A route of 10 stops given as points on a generated grid of about 10^6
// edges, stored with one polyline per edge and one point per junction in a
// real geodatabase with spatial indexes: the whole solve (locating, checks,
// nine legs, measured true shape), its nine leg searches alone between the
// located stops beside Boost's dijkstra_shortest_paths stopped at the target
// on a compressed_sparse_row_graph of the same directed edges and costs
// (junction to junction between the legs' located edges), and locating 1,000
// stops with the sources held in memory beside GEOS's STRtree nearest query
// over the same features (both indexes built before timing, their builds
// reported; the distances compared after). TALLYFORM_SOLVER_BENCH_SIDE sets
// the grid's side (708).

#include "support/Ratio_reporter.h"

#include "network_analyst/search/grid_csr_graph.h"
#include "network_analyst/solver/routed_grid.h"

#include "network_analyst/locations/Widening_search.h"
#include "network_analyst/search/Shortest_path_search.h"
#include "network_analyst/traversal/Traversal_result.h"

#include "geodatabase/schema/table_schema.h"

#include <benchmark/benchmark.h>
#include <boost/graph/dijkstra_shortest_paths.hpp>
#include <boost/property_map/property_map.hpp>
#include <geos_c.h>

#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <random>

namespace Gdb = Vexa_runtimecore::Geodatabase;
namespace Geo = Vexa_runtimecore::Geometry;
namespace Na = Vexa_runtimecore::Network_analyst;

namespace {

using grid_csr_graph::Csr_graph;

struct Setup
{
    located_grid::Located_grid grid;
    std::shared_ptr<Na::Route_task> task;
    Na::Route_settings route;
    std::vector<Na::Route_stop> thousand;
    Csr_graph graph;
    std::vector<double> distance;
    std::vector<std::size_t> predecessor;
    std::vector<boost::default_color_type> colour;
    GEOSContextHandle_t geos = nullptr;
    GEOSSTRtree* tree = nullptr;
    std::vector<GEOSGeometry*> lines;
    std::vector<GEOSGeometry*> points;
    double tree_build_ms = 0;
};

Setup& setup()
{
    static Setup* s = [] {
        auto* s = new Setup;
        const char* side_text = std::getenv("TALLYFORM_SOLVER_BENCH_SIDE");
        const std::int32_t side = side_text != nullptr ? std::atoi(side_text) : 708;
        s->grid = located_grid::make_grid("route_solver_bench", side, 167, { 0 });
        const auto& database = s->grid.streets.city.database;
        const auto transaction = database->begin_transaction();
        transaction->begin();
        for (const char* table : { "Streets", "City_ND_Junctions" })
            Gdb::create_index(database->schema_access(), table, { Gdb::Index_kind::spatial, "", { "Shape" } }, false);
        transaction->commit();
        s->task = std::make_shared<Na::Route_task>(s->grid.streets.network);
        std::mt19937 random(1670);
        const double extent = (side - 1) * located_grid::spacing;
        std::uniform_real_distribution<double> coordinate(0, extent);
        std::vector<Geo::Point_2D> ten;
        for (int i = 0; i < 10; ++i)
            ten.push_back({ coordinate(random), coordinate(random) });
        s->route = routed_grid::settings(*s->task, ten);
        s->geos = GEOS_init_r();
        for (int i = 0; i < 1000; ++i) {
            const Geo::Point_2D at { coordinate(random), coordinate(random) };
            s->thousand.push_back(routed_grid::stop_at(at.x, at.y));
            s->points.push_back(GEOSGeom_createPointFromXY_r(s->geos, at.x, at.y));
        }
        s->graph = grid_csr_graph::make_graph(s->grid.grid);
        const auto vertices = static_cast<std::size_t>(s->grid.grid.network.junction_count);
        s->distance.resize(vertices);
        s->predecessor.resize(vertices);
        s->colour.resize(vertices);
        const auto tree_start = std::chrono::steady_clock::now();
        s->tree = GEOSSTRtree_create_r(s->geos, 10);
        for (std::int32_t e = 1; e <= s->grid.grid.edge_count(); ++e) {
            const auto [a, b] = s->grid.ends(e);
            GEOSCoordSequence* sequence = GEOSCoordSeq_create_r(s->geos, 2, 2);
            GEOSCoordSeq_setXY_r(s->geos, sequence, 0, a.x, a.y);
            GEOSCoordSeq_setXY_r(s->geos, sequence, 1, b.x, b.y);
            s->lines.push_back(GEOSGeom_createLineString_r(s->geos, sequence));
            GEOSSTRtree_insert_r(s->geos, s->tree, s->lines.back(), s->lines.back());
        }
        // The tree builds on its first query.
        GEOSSTRtree_nearest_r(s->geos, s->tree, s->points.front());
        s->tree_build_ms
            = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - tree_start).count();
        // Located once, for the searches alone.
        s->task->solve(s->route);
        return s;
    }();
    return *s;
}

double& index_build_ms()
{
    static double ms = 0;
    return ms;
}

void route_solve(benchmark::State& state)
{
    Setup& s = setup();
    for (auto _ : state) {
        Na::Route_settings settings = s.route;
        settings.relocate_stops = true;
        benchmark::DoNotOptimize(s.task->solve(settings).total("Minutes"));
    }
}

void route_leg_searches(benchmark::State& state)
{
    Setup& s = setup();
    Na::Shortest_path_search search(*s.grid.view->view, {});
    Na::Traversal_result result(*s.grid.view->view);
    // The solve's restrictions: "Oneway" alone.
    Na::Route_attribute_lists lists = search_grid::minutes_lists();
    lists.restriction_names = { "Oneway" };
    lists.restriction_indices = { search_grid::oneway };
    std::vector<Na::Network_analyst_exception::Problem> messages;
    for (auto _ : state)
        for (std::size_t leg = 1; leg < s.route.stops.size(); ++leg)
            benchmark::DoNotOptimize(
                search.find_path(s.route.stops[leg - 1], s.route.stops[leg], lists, result, messages, true));
}

// From the end of the origin's edge in its digitized direction to the start
// of the destination's.
void boost_dijkstra_legs(benchmark::State& state)
{
    Setup& s = setup();
    const auto index = boost::get(boost::vertex_index, s.graph);
    for (auto _ : state)
        for (std::size_t leg = 1; leg < s.route.stops.size(); ++leg) {
            const auto edge_of = [&](const Na::Route_stop& stop) {
                return s.grid.grid.network.edges[static_cast<std::size_t>(stop.network_location.source_object_id - 1)];
            };
            const auto source = static_cast<std::size_t>(edge_of(s.route.stops[leg - 1]).to - 1);
            const auto target = static_cast<std::size_t>(edge_of(s.route.stops[leg]).from - 1);
            try {
                boost::dijkstra_shortest_paths(s.graph, source,
                    boost::weight_map(boost::get(&grid_csr_graph::Arc::cost, s.graph))
                        .distance_map(boost::make_iterator_property_map(s.distance.begin(), index))
                        .predecessor_map(boost::make_iterator_property_map(s.predecessor.begin(), index))
                        .color_map(boost::make_iterator_property_map(s.colour.begin(), index))
                        .visitor(grid_csr_graph::Stop_at_target<boost::default_dijkstra_visitor>(target)));
            } catch (const grid_csr_graph::Found&) { }
            benchmark::DoNotOptimize(s.distance[target]);
        }
}

// The locator's sources held in memory first, as the STRtree is built
// before its queries are timed; the build is reported after the table.
void route_locate_1000_stops(benchmark::State& state)
{
    Setup& s = setup();
    Na::Network_locator locator = s.grid.locator();
    const auto start = std::chrono::steady_clock::now();
    locator.index_sources();
    index_build_ms() = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
    std::vector<Na::Route_stop> stops;
    for (auto _ : state) {
        stops = s.thousand;
        benchmark::DoNotOptimize(locator.locate_stops(stops, true));
    }
    state.counters["stops_per_second"] = benchmark::Counter(1000, benchmark::Counter::kIsIterationInvariantRate);
    // Every edge has a direction open: each stop lies on its nearest line,
    // as far from it as the STRtree's nearest.
    for (std::size_t i = 0; i < stops.size(); ++i) {
        const GEOSGeometry* nearest
            = static_cast<const GEOSGeometry*>(GEOSSTRtree_nearest_r(s.geos, s.tree, s.points[i]));
        double peer = -1;
        GEOSDistance_r(s.geos, s.points[i], nearest, &peer);
        const double ours = stops[i].distance_to_network * Na::degrees_per_metre;
        if (stops[i].located == 0 || std::abs(ours - peer) > 1e-9) {
            std::fprintf(stderr, "stop %zu: ours %.12g, GEOS %.12g\n", i, ours, peer);
            return state.SkipWithError("the located stops disagree with GEOS");
        }
    }
}

void geos_strtree_nearest_1000(benchmark::State& state)
{
    Setup& s = setup();
    for (auto _ : state)
        for (GEOSGeometry* point : s.points)
            benchmark::DoNotOptimize(GEOSSTRtree_nearest_r(s.geos, s.tree, point));
    state.counters["stops_per_second"] = benchmark::Counter(1000, benchmark::Counter::kIsIterationInvariantRate);
}

BENCHMARK(route_solve)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(route_leg_searches)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(boost_dijkstra_legs)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(route_locate_1000_stops)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(geos_strtree_nearest_1000)->Unit(benchmark::kMillisecond)->Iterations(3);

} // namespace

int main(int argc, char** argv)
{
    benchmark::Initialize(&argc, argv);
    Ratio_reporter reporter({ { "route_leg_searches/iterations:3", "boost_dijkstra_legs/iterations:3" },
                                { "route_locate_1000_stops/iterations:3", "geos_strtree_nearest_1000/iterations:3" } },
        Ratio_reporter::Clock::cpu);
    benchmark::RunSpecifiedBenchmarks(&reporter);
    std::printf("aims: route_leg_searches >= 0.5, route_locate_1000_stops >= 0.5\n");
    if (index_build_ms() > 0)
        std::printf("sources held in memory in %.0f ms (GEOS STRtree built in %.0f ms)\n", index_build_ms(),
            setup().tree_build_ms);
    benchmark::Shutdown();
}
