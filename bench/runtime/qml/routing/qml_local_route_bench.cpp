// A local route of 20 stops on a generated 100 x 100 street grid (each leg
// crossing the grid, about 1,000 maneuvers in all) through
// the QML LocalRouteTask's solve (pending parameters given the task, the
// answer awaited on the event loop) beside the public LocalRouteTask's solve
// of the same stops and settings (aim: public time / QML time >= 0.91); and
// the reading of the route's directions with their strings through the QML
// wrappers beside the same reads on the public values (the wrappers' cost,
// reported).

#include "local_route_network.h"

#include "routing/QmlDirectionsString.h"
#include "routing/QmlLocalRouteTask.h"
#include "routing/QmlLocalRouteTaskParameters.h"
#include "routing/QmlNAFeaturesAsFeature.h"
#include "routing/QmlRoute.h"
#include "routing/QmlRoutingDirection.h"
#include "routing/QmlRoutingResult.h"
#include "routing/QmlStopGraphic.h"

#include "routing/LocalRouteTask.h"
#include "routing/Route.h"
#include "routing/RouteTaskParameters.h"
#include "routing/RoutingDirection.h"
#include "routing/RoutingResult.h"
#include "routing/routing_direction_enumerations.h"

#include "support/Ratio_reporter.h"

#include <QCoreApplication>
#include <QQmlListProperty>

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdio>
#include <memory>
#include <random>
#include <vector>

namespace {

constexpr int stop_count = 20;

struct Setup
{
    std::unique_ptr<local_route_grid::Street_grid> grid;
    std::vector<local_route_grid::Placed_stop> stops;
    // The QML side.
    std::unique_ptr<QmlLocalRouteTask> task;
    std::unique_ptr<QmlLocalRouteTaskParameters> parameters;
    std::unique_ptr<QmlNAFeaturesAsFeature> features;
    // The public side.
    std::unique_ptr<VexaRuntimeQt::LocalRouteTask> publicTask;
    VexaRuntimeQt::RouteTaskParameters* publicParameters = nullptr;
    std::unique_ptr<VexaRuntimeQt::RoutingResult> publicResult;
};

template <typename Parameters>
void configure(Parameters& parameters)
{
    parameters.setRestrictUTurns(decltype(parameters.restrictUTurns())(0));
    parameters.setReturnDirections(true);
    parameters.setReturnStops(true);
}

// The route's stops, taken in turn from the candidates nearest the first and
// the last rows of the grid (edges are numbered row by row), so that every
// leg crosses it and the route has about a thousand maneuvers.
std::vector<local_route_grid::Placed_stop> acrossTheGrid(std::vector<local_route_grid::Placed_stop> candidates)
{
    std::sort(candidates.begin(), candidates.end(), [](const auto& a, const auto& b) { return a.edge < b.edge; });
    std::vector<local_route_grid::Placed_stop> stops;
    for (std::size_t i = 0; i < stop_count / 2; ++i) {
        stops.push_back(candidates[i]);
        stops.push_back(candidates[candidates.size() - 1 - i]);
    }
    return stops;
}

Setup* setup()
{
    static Setup* made = [] {
        auto* s = new Setup;
        s->grid = std::make_unique<local_route_grid::Street_grid>("qml_local_route_bench", 100, 4242);
        std::mt19937 random(4243);
        s->stops = acrossTheGrid(s->grid->random_stops(random, 6 * stop_count));

        s->task = std::make_unique<QmlLocalRouteTask>();
        s->task->setDatabase(s->grid->path());
        s->task->setNetwork(s->grid->network());
        s->features = std::make_unique<QmlNAFeaturesAsFeature>();
        for (const local_route_grid::Placed_stop& stop : s->stops) {
            VexaRuntimeQt::StopGraphic* graphic = s->grid->stop_graphic(stop);
            graphic->setParent(s->features->naFeatures());
            s->features->addFeature(
                QVariant::fromValue<QObject*>(QmlObject::wrapperFor<QmlStopGraphic>(graphic, nullptr)));
        }
        s->parameters = std::make_unique<QmlLocalRouteTaskParameters>();
        s->parameters->setStops(s->features.get());
        configure(*s->parameters);
        s->parameters->setTask(s->task.get());

        s->publicTask = std::make_unique<VexaRuntimeQt::LocalRouteTask>(s->grid->path(), s->grid->network(), false);
        s->publicParameters = s->publicTask->defaultParameters();
        QList<VexaRuntimeQt::Graphic*> graphics;
        for (const local_route_grid::Placed_stop& stop : s->stops)
            graphics.append(s->grid->stop_graphic(stop));
        s->publicParameters->setStops(local_route_grid::collection(graphics, s->publicParameters));
        configure(*s->publicParameters);
        return s;
    }();
    return made;
}

bool qmlSolve(Setup& s)
{
    s.task->solve(s.parameters.get());
    while (s.task->solveStatus() == QmlEnums::SolveStatusInProgress)
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
    return s.task->solveStatus() == QmlEnums::SolveStatusCompleted;
}

bool publicSolve(Setup& s)
{
    bool done = false;
    bool solved = false;
    const auto complete = QObject::connect(
        s.publicTask.get(), &VexaRuntimeQt::RouteTask::solveTaskComplete, [&](VexaRuntimeQt::RoutingResult* result) {
            s.publicResult.reset(result);
            done = solved = true;
        });
    const auto error = QObject::connect(s.publicTask.get(), &VexaRuntimeQt::RouteTask::solveRouteError,
        [&](const VexaRuntimeQt::ServiceError&) { done = true; });
    s.publicTask->solve(s.publicParameters);
    while (!done)
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
    QObject::disconnect(complete);
    QObject::disconnect(error);
    return solved;
}

void qml_local_route_solve(benchmark::State& state)
{
    Setup& s = *setup();
    for (auto _ : state) {
        if (!qmlSolve(s))
            state.SkipWithError("the QML solve failed");
    }
}
BENCHMARK(qml_local_route_solve)->Unit(benchmark::kMillisecond)->UseRealTime();

void public_local_route_solve(benchmark::State& state)
{
    Setup& s = *setup();
    for (auto _ : state) {
        if (!publicSolve(s))
            state.SkipWithError("the public solve failed");
    }
}
BENCHMARK(public_local_route_solve)->Unit(benchmark::kMillisecond)->UseRealTime();

// Every direction's text and each of its strings' value and type literal.
std::size_t qmlReads(Setup& s)
{
    std::size_t characters = 0;
    std::unique_ptr<QmlRoutingResult> result(s.task->solveResult());
    QQmlListProperty<QmlRoute> routes = result->routes();
    std::unique_ptr<QmlRoute> route(routes.at(&routes, 0));
    QQmlListProperty<QmlRoutingDirection> directions = route->routingDirections();
    for (int d = 0, count = directions.count(&directions); d < count; ++d) {
        std::unique_ptr<QmlRoutingDirection> direction(directions.at(&directions, d));
        characters += std::size_t(direction->text().size());
        QQmlListProperty<QmlDirectionsString> strings = direction->directionsStrings();
        for (int i = 0, n = strings.count(&strings); i < n; ++i) {
            std::unique_ptr<QmlDirectionsString> string(strings.at(&strings, i));
            characters += std::size_t(string->value().size() + string->typeString().size());
        }
    }
    return characters;
}

std::size_t publicReads(Setup& s)
{
    std::size_t characters = 0;
    const VexaRuntimeQt::Route route = s.publicResult->routes().at(0);
    for (const VexaRuntimeQt::RoutingDirection& direction : route.routingDirections()) {
        characters += std::size_t(direction.text().size());
        for (const VexaRuntimeQt::DirectionsString& string : direction.directionsStrings())
            characters += std::size_t(
                string.value().size() + VexaRuntimeQt::directions_string_type_to_rest_string(string.type()).size());
    }
    return characters;
}

void qml_directions_reads(benchmark::State& state)
{
    Setup& s = *setup();
    for (auto _ : state)
        benchmark::DoNotOptimize(qmlReads(s));
}
BENCHMARK(qml_directions_reads)->Unit(benchmark::kMicrosecond);

void public_directions_reads(benchmark::State& state)
{
    Setup& s = *setup();
    for (auto _ : state)
        benchmark::DoNotOptimize(publicReads(s));
}
BENCHMARK(public_directions_reads)->Unit(benchmark::kMicrosecond);

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    Setup& s = *setup();
    if (!qmlSolve(s) || !publicSolve(s) || qmlReads(s) != publicReads(s)) {
        std::fprintf(stderr, "the two sides differ\n");
        return 2;
    }
    std::unique_ptr<QmlRoutingResult> result(s.task->solveResult());
    QQmlListProperty<QmlRoute> routes = result->routes();
    std::unique_ptr<QmlRoute> route(routes.at(&routes, 0));
    QQmlListProperty<QmlRoutingDirection> directions = route->routingDirections();
    std::printf("directions of the route: %d\n", directions.count(&directions));
    benchmark::Initialize(&argc, argv);
    Ratio_reporter reporter({ { "qml_local_route_solve/real_time", "public_local_route_solve/real_time" },
        { "qml_directions_reads", "public_directions_reads" } });
    benchmark::RunSpecifiedBenchmarks(&reporter);
    return 0;
}
