// generate_leg over a generated staircase leg (a right or left turn onto a
// new street every ten edges, so about a tenth as many maneuvers as edges)
// with NA Plenar and its English document, beside the route-geometry walk
// alone: every element shape read once and appended to one route polyline,
// the floor of any directions run. The engine's time is split into
// recognition (with conflicts and instruction selection) and the rest
// (priming the evaluators, item geometry and text; the leg has no landmark
// sources), reported as counters. Reports the ratio walk time over engine time per size; the
// scaling from 10^3 to 10^4 edges reads off the table.

#include "support/Ratio_reporter.h"

#include "network_analyst/directions/engine/leg_costs.h"

#include "network_analyst/directions/engine/Directions_engine.h"
#include "network_analyst/directions/engine/Network_leg_phases.h"
#include "network_analyst/directions/evaluation/fixture_route.h"
#include "network_analyst/directions/styles/Directions_style_selection.h"
#include "network_analyst/network/Transportation_network.h"
#include "network_analyst/records/Route_settings.h"
#include "network_analyst/traversal/Traversal_result.h"

#include "geometry/multi_vertex/Polyline.h"

#include <benchmark/benchmark.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <string>

namespace {

namespace Gdb = Vexa_runtimecore::Geodatabase;
namespace Geo = Vexa_runtimecore::Geometry;
namespace Na = Vexa_runtimecore::Network_analyst;

using Clock = std::chrono::steady_clock;

// Edges of 10^-4 degrees, ten to a street, turning right and left in turn.
std::string fixture_text(int edge_count)
{
    std::string junctions = "[0,0]";
    std::string edges;
    std::string elements = "{\"junction_eid\":1}";
    double x = 0;
    double y = 0;
    for (int e = 1; e <= edge_count; ++e) {
        const bool east = (e - 1) / 10 % 2 == 1;
        (east ? x : y) += 1e-4;
        junctions += ",[" + std::to_string(x) + "," + std::to_string(y) + "]";
        edges += (e > 1 ? "," : "") + std::string("{\"from\":") + std::to_string(e) + ",\"to\":" + std::to_string(e + 1)
            + ",\"values\":{\"Minutes\":[10,10],\"RoadClass\":[1,1]},\"fields\":{\"Base\":\"Street "
            + std::to_string((e - 1) / 10) + "\"}}";
        elements += ",{\"edge_eid\":" + std::to_string(2 * e - 1) + ",\"junction_eid\":" + std::to_string(e + 1)
            + ",\"from_position\":0,\"to_position\":1,\"edge_costs\":[10]}";
    }
    return "{\"fields\":{\"Streets\":{\"Base\":8}},\"street_name_fields\":{\"Streets\":[{\"street_name\":\"Base\"}]},"
           "\"junctions\":["
        + junctions + "],\"edges\":[" + edges + "],\"route\":{\"stops\":[{\"junction\":1},{\"junction\":"
        + std::to_string(edge_count + 1) + "}],\"elements\":[" + elements + "]}}";
}

// The network's phases with the time spent in each.
class Timed_phases final : public Na::Leg_phases
{
public:
    std::unique_ptr<Na::Leg_landmarks> build_landmarks(const Na::Directions_style_config& style,
        const std::shared_ptr<Gdb::Transportation_network>& network, const Na::Route_settings& settings) override
    {
        return phases_.build_landmarks(style, network, settings);
    }
    void configure(const Na::Directions_style_config& style, Na::Recognition_data& data, std::int32_t units) override
    {
        phases_.configure(style, data, units);
    }
    Na::Leg_items recognize(Na::Recognition_data& data) override
    {
        const auto start = Clock::now();
        Na::Leg_items items = phases_.recognize(data);
        recognition += Clock::now() - start;
        return items;
    }
    Na::Item_geometry_access item_geometry(Na::Recognition_data& data, const Na::Route_settings& settings,
        const std::shared_ptr<Gdb::Transportation_network>& network) override
    {
        return phases_.item_geometry(data, settings, network);
    }

    std::chrono::duration<double> recognition {};

private:
    Na::Network_leg_phases phases_;
};

struct Leg
{
    explicit Leg(int edge_count)
    {
        const std::filesystem::path path = std::filesystem::temp_directory_path()
            / ("directions_engine_bench_" + std::to_string(edge_count) + ".json");
        std::ofstream(path) << fixture_text(edge_count);
        route = fixture_route::load_route("directions_engine_bench_" + std::to_string(edge_count), path.string());
        network = leg_costs::network_with_costs(*route);
        // The fixture's Minutes as meters, driven at 100 meters a minute.
        leg_costs::carry_costs(*route->traversal, { "Minutes", "Meters" }, { 0.01, 1.0 });
        settings.stops = route->stops;
        settings.return_directions = true;
        settings.directions_time_attribute_name = "Minutes";
        settings.impedance_attribute_name = "Minutes";
    }

    std::unique_ptr<fixture_route::Loaded_route> route;
    std::shared_ptr<Gdb::Transportation_network> network;
    Na::Route_settings settings;
};

Leg& leg(int edge_count)
{
    static std::map<int, std::unique_ptr<Leg>> legs;
    auto& made = legs[edge_count];
    if (!made)
        made = std::make_unique<Leg>(edge_count);
    return *made;
}

void generate_leg(benchmark::State& state)
{
    Leg& l = leg(static_cast<int>(state.range(0)));
    auto phases = std::make_unique<Timed_phases>();
    Timed_phases& timed = *phases;
    Na::Directions_engine engine(l.network, std::move(phases));
    engine.set_language_text(Na::builtin_language_text("plenar", "en"));
    // The first leg parses the language and builds the style.
    std::size_t items = engine.generate_leg(*l.route->traversal, 0, 1, { 0, 1 }, l.settings).size();
    timed.recognition = {};
    std::chrono::duration<double> total {};
    for (auto _ : state) {
        const auto start = Clock::now();
        const auto output = engine.generate_leg(*l.route->traversal, 0, 1, { 0, 1 }, l.settings);
        total += Clock::now() - start;
        items = output.size();
        benchmark::DoNotOptimize(output.data());
    }
    state.counters["items"] = static_cast<double>(items);
    state.counters["recognition_share"] = timed.recognition.count() / total.count();
    state.counters["prime_geometry_text_share"] = 1.0 - timed.recognition.count() / total.count();
}
BENCHMARK(generate_leg)->Arg(1'000)->Arg(10'000)->Unit(benchmark::kMillisecond);

// The floor: each element shape read once into one route polyline.
void route_geometry_walk(benchmark::State& state)
{
    Leg& l = leg(static_cast<int>(state.range(0)));
    Na::Traversal_result& traversal = *l.route->traversal;
    const auto count = static_cast<std::int32_t>(traversal.elements.size());
    for (auto _ : state) {
        Geo::Polyline route;
        for (std::int32_t i = 0; i < count; ++i) {
            if (traversal.elements[static_cast<std::size_t>(i)].edge_eid < 0)
                continue;
            Geo::Polyline shape;
            traversal.get_element_geometry(i, shape, false, 0.0, 0.0);
            route.add(shape, false);
        }
        benchmark::DoNotOptimize(route.get_point_count());
    }
}
BENCHMARK(route_geometry_walk)->Arg(1'000)->Arg(10'000)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv)
{
    benchmark::Initialize(&argc, argv);
    Ratio_reporter reporter(
        { { "generate_leg/1000", "route_geometry_walk/1000" }, { "generate_leg/10000", "route_geometry_walk/10000" } },
        Ratio_reporter::Clock::cpu);
    benchmark::RunSpecifiedBenchmarks(&reporter);
    return 0;
}
