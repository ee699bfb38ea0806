// LocalRouteTask::solveSynchronously of 10-stop routes on a generated grid
// of 10^5 edges beside the bare engine's Route_task::solve of the same
// settings (those the task's parameters hold after their first solve), with
// directions off and on: the ratio is the API's overhead (parameters copied,
// result built, stops read back), aimed at no more than 10 %.

#include "routing/engine_route_task.h"

#include "local_route_network.h"

#include "features/Graphic.h"
#include "routing/LocalRouteTask.h"
#include "routing/Local_route_task_parameters_impl.h"
#include "routing/Route.h"
#include "routing/RouteTaskParameters.h"
#include "routing/RoutingResult.h"
#include "vocabulary/directions_lists.h"

#include "support/Ratio_reporter.h"

#include <QCoreApplication>
#include <QFile>

#include <benchmark/benchmark.h>

#include <cstdio>
#include <memory>
#include <random>
#include <vector>

using namespace VexaRuntimeQt;
namespace Na = Vexa_runtimecore::Network_analyst;
namespace Gdb = Vexa_runtimecore::Geodatabase;

namespace {

constexpr int route_count = 4;
constexpr int stops_per_route = 10;

struct Setup
{
    std::unique_ptr<local_route_grid::Street_grid> grid;
    std::unique_ptr<LocalRouteTask> task;
    // Without and with directions.
    std::vector<RouteTaskParameters*> parameters[2];
    std::shared_ptr<Na::Route_task> bare;
    std::vector<Na::Route_settings> settings[2];
};

// Null when the grid's routes do not solve.
Setup* setup()
{
    static Setup* made = [] {
        auto* s = new Setup;
        // 2 n (n - 1) edges: 100,016.
        s->grid = std::make_unique<local_route_grid::Street_grid>("local_route_bench", 224, 2360);
        s->task = std::make_unique<LocalRouteTask>(s->grid->path(), s->grid->network(), false);
        QObject::connect(s->task.get(), &RouteTask::solveRouteError, [](const ServiceError& error) {
            std::fprintf(stderr, "solve error: %s\n", qPrintable(error.message()));
        });
        std::mt19937 random(2361);
        for (int r = 0; r < route_count; ++r) {
            const std::vector<local_route_grid::Placed_stop> stops = s->grid->random_stops(random, stops_per_route);
            for (int directions = 0; directions < 2; ++directions) {
                RouteTaskParameters* parameters = s->task->defaultParameters();
                QList<Graphic*> graphics;
                for (const local_route_grid::Placed_stop& stop : stops)
                    graphics.append(s->grid->stop_graphic(stop));
                parameters->setStops(local_route_grid::collection(graphics, parameters));
                parameters->setRestrictUTurns(UTurnRestrictionAllowBacktrack);
                parameters->setReturnStops(true);
                parameters->setReturnDirections(directions == 1);
                // The first solve writes the resolved attribute names back.
                const std::unique_ptr<RoutingResult> first(s->task->solveSynchronously(parameters));
                if (!first || first->routes().isEmpty()) {
                    std::fprintf(stderr, "route %d did not solve\n", r);
                    return static_cast<Setup*>(nullptr);
                }
                s->parameters[directions].push_back(parameters);
                s->settings[directions].push_back(
                    *static_cast<Local_route_task_parameters_impl*>(parameters->get_impl())->route_settings());
            }
        }
        s->bare = std::make_shared<Na::Route_task>(
            Gdb::open_transportation_network(Gdb::Database::open(s->grid->path().toStdString()), "Streets_ND"));
        QFile document(directions_language_resource(QStringLiteral("NA Plenar"), QStringLiteral("en")));
        if (!document.open(QIODevice::ReadOnly | QIODevice::Text)) {
            std::fprintf(stderr, "no directions document\n");
            return static_cast<Setup*>(nullptr);
        }
        s->bare->set_directions_language(document.readAll().toStdString());
        return s;
    }();
    return made;
}

void local_route_task_solve(benchmark::State& state)
{
    const auto& parameters = setup()->parameters[state.range(0)];
    std::size_t i = 0;
    for (auto _ : state) {
        const std::unique_ptr<RoutingResult> result(setup()->task->solveSynchronously(parameters[i++ % parameters.size()]));
        benchmark::DoNotOptimize(result->routes().at(0).totalMinutes());
    }
}
BENCHMARK(local_route_task_solve)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->Repetitions(9);

void bare_route_task_solve(benchmark::State& state)
{
    const auto& settings = setup()->settings[state.range(0)];
    std::size_t i = 0;
    for (auto _ : state) {
        // The solve writes what it located into its settings: each starts
        // from the same copy, as each of the task's solves does.
        Na::Route_settings solved = settings[i++ % settings.size()];
        const std::atomic<bool> never(false);
        benchmark::DoNotOptimize(setup()->bare->solve(solved, &never).totals.size());
    }
}
BENCHMARK(bare_route_task_solve)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->Repetitions(9);

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    if (!setup())
        return 2;
    // The two sides' repetitions interleaved: the load of a shared machine
    // then disturbs both alike (flags given on the command line still win).
    std::vector<char*> arguments(argv, argv + argc);
    char interleaving[] = "--benchmark_enable_random_interleaving=true";
    arguments.insert(arguments.begin() + 1, interleaving);
    int count = int(arguments.size());
    benchmark::Initialize(&count, arguments.data());
    Ratio_reporter reporter({ { "local_route_task_solve/0/repeats:9", "bare_route_task_solve/0/repeats:9" },
                                { "local_route_task_solve/1/repeats:9", "bare_route_task_solve/1/repeats:9" } },
        Ratio_reporter::Clock::cpu);
    benchmark::RunSpecifiedBenchmarks(&reporter);
    return 0;
}
