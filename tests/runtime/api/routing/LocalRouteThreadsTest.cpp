// Background local solves: a newer solve cancels the running one unless the
// task was made for concurrent solves, and destroying the task cancels its
// running solves instead of waiting for them to end.

#include "local_route_grid.h"

#include "features/FeatureSet.h"
#include "routing/LocalRouteTask.h"
#include "routing/RouteTaskParameters.h"
#include "routing/RoutingResult.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QSignalSpy>

#include <algorithm>
#include <memory>

namespace {

using namespace VexaRuntimeQt;
using local_route_grid::Placed_stop;

const local_route_grid::Grid& grid()
{
    static const local_route_grid::Grid made("local_route_threads", 40, 2350);
    return made;
}

// Parameters with `count` stops (a long solve for many).
RouteTaskParameters* parameters_with(LocalRouteTask& task, int count, std::uint32_t seed)
{
    RouteTaskParameters* parameters = task.defaultParameters();
    std::mt19937 random(seed);
    QList<Graphic*> stops;
    for (const Placed_stop& stop : grid().random_stops(random, count))
        stops.append(grid().stop_graphic(stop));
    parameters->setStops(local_route_grid::collection(stops, parameters));
    parameters->setReturnStops(true);
    parameters->setRestrictUTurns(UTurnRestrictionAllowBacktrack);
    return parameters;
}

void wait_for(QSignalSpy& spy, int count)
{
    while (spy.count() < count)
        ASSERT_TRUE(spy.wait(300000));
}

TEST(LocalRouteThreadsTest, ANewerSolveCancelsTheRunningOne)
{
    LocalRouteTask task(grid().path(), grid().network(), false);
    QSignalSpy completions(&task, &RouteTask::solveTaskComplete);
    QSignalSpy errors(&task, &RouteTask::solveRouteError);
    task.solve(parameters_with(task, 400, 1));
    task.solve(parameters_with(task, 3, 2));
    wait_for(completions, 1);
    // The first solve ended before the second began; whatever it queued
    // was delivered before the second's completion.
    QCoreApplication::processEvents();
    ASSERT_EQ(completions.count(), 1);
    EXPECT_EQ(errors.count(), 0);
    std::unique_ptr<RoutingResult> result(completions.at(0).at(0).value<RoutingResult*>());
    ASSERT_TRUE(result);
    EXPECT_EQ(result->parent(), nullptr);
    EXPECT_EQ(result->thread(), task.thread());
    ASSERT_TRUE(result->stops());
    EXPECT_EQ(result->stops()->features().size(), 3);
}

TEST(LocalRouteThreadsTest, ConcurrentSolvesAllComplete)
{
    LocalRouteTask task(grid().path(), grid().network(), true);
    QSignalSpy completions(&task, &RouteTask::solveTaskComplete);
    QSignalSpy errors(&task, &RouteTask::solveRouteError);
    for (std::uint32_t s = 0; s < 4; ++s)
        task.solve(parameters_with(task, 2 + int(s), 10 + s));
    wait_for(completions, 4);
    EXPECT_EQ(errors.count(), 0);
    QList<int> stop_counts;
    for (const auto& completion : completions) {
        std::unique_ptr<RoutingResult> result(completion.at(0).value<RoutingResult*>());
        stop_counts.append(result->stops()->features().size());
    }
    std::sort(stop_counts.begin(), stop_counts.end());
    EXPECT_EQ(stop_counts, (QList<int> { 2, 3, 4, 5 }));
}

// Each solve reads a copy of the parameters taken when it starts: what the
// caller changes meanwhile neither reaches the running solve nor its result.
TEST(LocalRouteThreadsTest, EditingTheParametersDuringASolveLeavesItAlone)
{
    LocalRouteTask task(grid().path(), grid().network(), false);
    QSignalSpy completions(&task, &RouteTask::solveTaskComplete);
    QSignalSpy errors(&task, &RouteTask::solveRouteError);
    RouteTaskParameters* parameters = parameters_with(task, 60, 4);
    parameters->setReturnDirections(false);
    parameters->setAccumulateAttributeNames({ QStringLiteral("Meters") });
    std::unique_ptr<RoutingResult> alone(task.solveSynchronously(parameters));
    ASSERT_TRUE(alone);
    const double minutes = alone->routes().at(0).totalCost(QStringLiteral("Minutes"));
    const double meters = alone->routes().at(0).totalCost(QStringLiteral("Meters"));

    task.solve(parameters);
    std::mt19937 random(5);
    for (int edit = 0; edit < 50; ++edit) {
        QList<Graphic*> stops;
        for (const Placed_stop& stop : grid().random_stops(random, 2))
            stops.append(grid().stop_graphic(stop));
        parameters->setStops(local_route_grid::collection(stops, parameters));
        parameters->setImpedanceAttributeName(QStringLiteral("Meters"));
        parameters->setAccumulateAttributeNames({});
        parameters->setReturnStops(false);
    }
    wait_for(completions, 1);
    EXPECT_EQ(errors.count(), 0);
    std::unique_ptr<RoutingResult> result(completions.at(0).at(0).value<RoutingResult*>());
    ASSERT_TRUE(result);
    const Route route = result->routes().at(0);
    EXPECT_EQ(route.totalCost(QStringLiteral("Minutes")), minutes);
    EXPECT_EQ(route.totalCost(QStringLiteral("Meters")), meters);
    ASSERT_TRUE(result->stops());
    EXPECT_EQ(result->stops()->features().size(), 60);
}

// The QML type builds a new task on every database change: destroying one
// with a long solve running must not hold the caller until it ends.
TEST(LocalRouteThreadsTest, DestroyingTheTaskCancelsItsRunningSolves)
{
    for (const bool concurrent : { false, true }) {
        SCOPED_TRACE(concurrent ? "concurrent" : "one at a time");
        auto task = std::make_unique<LocalRouteTask>(grid().path(), grid().network(), concurrent);
        std::unique_ptr<RouteTaskParameters> alone(parameters_with(*task, 400, 3));
        alone->setParent(nullptr);
        QElapsedTimer timer;
        timer.start();
        std::unique_ptr<RoutingResult> result(task->solveSynchronously(alone.get()));
        const qint64 whole = timer.elapsed();
        ASSERT_TRUE(result);
        int reported = 0;
        QObject receiver;
        QObject::connect(task.get(), &RouteTask::solveTaskComplete, &receiver, [&] { ++reported; });
        task->solve(parameters_with(*task, 400, 3));
        timer.restart();
        task.reset();
        const qint64 destruction = timer.elapsed();
        QCoreApplication::processEvents();
        EXPECT_EQ(reported, 0);
        // A cancelled solve stops at its next leg.
        EXPECT_LT(destruction, whole / 2 + 50) << "a whole solve takes " << whole << " ms";
    }
}

} // namespace
