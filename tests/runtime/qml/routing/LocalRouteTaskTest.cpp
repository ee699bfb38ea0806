// The QML local route task over networks the engine's test writers
// generate: totals of its results beside networkx (local_route_oracle.py),
// directions, the solve cycle's statuses and what writes during a solve do.

#include "RoutingFixture.h"

#include "local_route_grid.h"

#include "features/QmlFeatureSet.h"
#include "features/QmlGraphic.h"
#include "routing/QmlAttributeParameterValue.h"
#include "routing/QmlDirectionsString.h"
#include "routing/QmlLocalRouteTask.h"
#include "routing/QmlLocalRouteTaskParameters.h"
#include "routing/QmlNAFeaturesAsFeature.h"
#include "routing/QmlRoute.h"
#include "routing/QmlRoutingDirection.h"
#include "routing/QmlRoutingResult.h"
#include "routing/QmlStopGraphic.h"
#include "values/QmlServiceError.h"

#include "routing/LocalRouteTask.h"
#include "routing/StopGraphic.h"

#include <QDeadlineTimer>
#include <QEventLoop>
#include <QQmlListReference>
#include <QSignalSpy>
#include <QThread>
#include <QTimer>

#include <cmath>
#include <functional>
#include <random>

namespace LocalRouteTaskTest {

using local_route_grid::Placed_stop;

// Solves routes on one generated grid network and compares them with an independent oracle, then
// checks what happens when solves fail, are replaced or overlap. A solve runs on a worker: solve()
// returns with the status InProgress, and the answer reaches the wrapper when the event loop
// turns, so tests call waitUntil before they read a result. Route_input bundles parameters with
// the objects they refer to, and must be given the task through setTask before it is solved.
// Results, routes and errors handed out by the task are owned by the caller and kept in unique
// pointers.
class QmlLocalRouteTasks : public RoutingFixture
{
};

// The grid is built on the first call and shared by all tests of the process, so its files are
// generated once. It is handed out const because a change would leak into the other tests.
const local_route_grid::Grid& grid()
{
    static const local_route_grid::Grid grid("qml_local_route", 6, 4417);
    return grid;
}

// The tolerance is relative to b but does not shrink below that of 1. With 1e-9, an expected 200
// allows 2e-7, and an expected 0.5 still allows 1e-9, so values near zero do not need an exact
// match.
bool near(double a, double b, double relative)
{
    return std::abs(a - b) <= relative * std::max(1.0, std::abs(b));
}

// Sleeps until an event comes, or the tick, between looks: processEvents
// returns at once when nothing is pending, and looking again at once kept a
// processor busy for the whole solve.
bool waitUntil(const std::function<bool()>& done)
{
    // One minute bounds a solve that never answers, so the test fails instead of hanging.
    QDeadlineTimer deadline(60000);
    QTimer tick;
    // The timer wakes the loop every 5 ms. Without it the wait for events could sleep on after the
    // condition became true or the deadline passed.
    tick.start(5);
    // The condition is looked at before the deadline and before any event is handled; if it
    // already holds, the function returns true without turning the event loop.
    while (!done()) {
        if (deadline.hasExpired())
            return false;
        QCoreApplication::processEvents(QEventLoop::AllEvents | QEventLoop::WaitForMoreEvents);
    }
    return true;
}

// The settings of the engine's oracle cases, written through the QML
// parameters while they are still pending.
struct Route_input
{
    // The parameters are given the addresses of the two members below, so all three are kept in
    // one object and must outlive the solves that use them.
    QmlLocalRouteTaskParameters parameters;
    QmlNAFeaturesAsFeature stops;
    QmlAttributeParameterValue prohibited;

    explicit Route_input(const std::vector<Placed_stop>& placed)
    {
        for (const Placed_stop& stop : placed) {
            VexaRuntimeQt::StopGraphic* rtStop = grid().stop_graphic(stop);
            // The public stop is made a child of the input first, so the input frees it, whatever
            // becomes of the wrapper made on the next line.
            rtStop->setParent(stops.naFeatures());
            stops.addFeature(QVariant::fromValue<QObject*>(QmlObject::wrapperFor<QmlStopGraphic>(rtStop, nullptr)));
        }
        // No task is set yet, so this and the writes that follow are held as pending until
        // setTask.
        parameters.setStops(&stops);
        parameters.setReturnStops(true);
        parameters.setRestrictUTurns(QmlEnums::UTurnRestrictionAllowBacktrack);
        parameters.setUseHierarchy(false);
        // Routes are chosen by minutes, and meters are only summed along the way. The oracle
        // reports both, so both totals can be compared.
        parameters.setImpedanceAttributeName(QStringLiteral("Minutes"));
        parameters.setAccumulateAttributeNames({ QStringLiteral("Meters") });
        // Attribute, parameter and value together say how one-way streets are treated. They must
        // agree with the oracle's rules, or the totals would differ.
        prohibited.setAttributeName(QStringLiteral("Oneway"));
        prohibited.setParameterName(QStringLiteral("Restriction Usage"));
        prohibited.setValue(QStringLiteral("Prohibited"));
        // The list property has no setter in C++, so the value is appended through a list
        // reference.
        QQmlListReference(&parameters, "attributeParameterValues").append(&prohibited);
    }
};

// Gives null when there is no result or it has no route. The result wrapper is freed on return,
// while the route wrapper stays valid and passes to the caller.
std::unique_ptr<QmlRoute> firstRoute(QmlLocalRouteTask& task)
{
    std::unique_ptr<QmlRoutingResult> result(task.solveResult());
    if (!result)
        return nullptr;
    QQmlListReference routes(result.get(), "routes");
    if (routes.count() < 1)
        return nullptr;
    return std::unique_ptr<QmlRoute>(qobject_cast<QmlRoute*>(routes.at(0)));
}

TEST_F(QmlLocalRouteTasks, newTaskIsReady)
{
    QmlLocalRouteTask task;
    EXPECT_EQ(task.solveStatus(), QmlEnums::SolveStatusReady);
    // No result is null, whereas no error is still an object, with code -1 and an empty message.
    EXPECT_EQ(task.solveResult(), nullptr);
    std::unique_ptr<QmlServiceError> error(task.solveError());
    EXPECT_EQ(error->code(), -1);
    EXPECT_EQ(error->message(), QString());
    std::unique_ptr<QmlServiceError> again(task.solveError());
    // Each call makes a new error wrapper, which is why the callers keep it in a unique pointer.
    EXPECT_NE(error.get(), again.get());
}

TEST_F(QmlLocalRouteTasks, solvesEqualNetworkx)
{
    QmlLocalRouteTask task;
    task.setDatabase(grid().path());
    task.setNetwork(grid().network());
    // A wrong path or network name is caught here, before it would show up as a failed solve.
    ASSERT_TRUE(task.localRouteTask()->isValid());
    std::mt19937 random(44170);
    std::vector<std::vector<Placed_stop>> cases;
    // The four cases have 2, 3, 4 and 2 stops.
    for (int r = 0; r < 4; ++r)
        cases.push_back(grid().random_stops(random, 2 + r % 3));
    // All cases go to the oracle in one call, and its answers come back in the same order.
    const auto expected = grid().oracle(cases);
    ASSERT_EQ(expected.size(), cases.size());
    for (std::size_t r = 0; r < cases.size(); ++r) {
        SCOPED_TRACE(r);
        Route_input input(cases[r]);
        // Directions are asked for in the first case alone; the checks on them below depend on the
        // same condition.
        input.parameters.setReturnDirections(r == 0);
        // Given the task only now: the pending values are applied before
        // the solve.
        input.parameters.setTask(&task);
        ASSERT_FALSE(input.parameters.isPending());
        QSignalSpy status(&task, &QmlRouteTask::solveStatusChanged);
        task.solve(&input.parameters);
        // The status changes before solve() returns, so waiting for it to leave InProgress cannot
        // end too early on an old status.
        EXPECT_EQ(task.solveStatus(), QmlEnums::SolveStatusInProgress);
        ASSERT_TRUE(waitUntil([&] { return task.solveStatus() != QmlEnums::SolveStatusInProgress; }));
        std::unique_ptr<QmlServiceError> error(task.solveError());
        ASSERT_EQ(task.solveStatus(), QmlEnums::SolveStatusCompleted) << error->message().toStdString();
        const std::unique_ptr<QmlRoute> route = firstRoute(task);
        ASSERT_TRUE(route);
        // The minutes are cumulative per stop, so the last entry is the total of the route.
        EXPECT_TRUE(near(route->totalMinutes(), expected[r].cumulative_minutes.back(), 1e-9))
            << route->totalMinutes() << " networkx " << expected[r].cumulative_minutes.back();
        // The oracle counts in meters and the route in kilometers: 2500 meters are compared as
        // 2.5.
        EXPECT_TRUE(near(route->totalKilometers(), expected[r].meters / 1000, 1e-9))
            << route->totalKilometers() << " networkx " << expected[r].meters / 1000;
        // This wrapper is registered and returned again on the next call, so it is not put into an
        // owning pointer like the others.
        QmlGraphic* graphic = route->route();
        EXPECT_TRUE(graphic);
        EXPECT_EQ(route->route(), graphic) << "one registered graphic wrapper";
        if (r == 0) {
            QQmlListReference directions(route.get(), "routingDirections");
            // A route has at least a departure and an arrival, so the first and the last direction
            // are different elements.
            ASSERT_GE(directions.count(), 2);
            std::unique_ptr<QObject> first(directions.at(0));
            std::unique_ptr<QObject> last(directions.at(directions.count() - 1));
            EXPECT_EQ(first->property("maneuver").toInt(), int(QmlEnums::RoutingManeuverDepart))
                << first->property("text").toString().toStdString();
            EXPECT_EQ(last->property("maneuver").toInt(), int(QmlEnums::RoutingManeuverStop))
                << last->property("text").toString().toStdString();
            // The first direction's string departs, the last one's arrives.
            const std::pair<QObject*, int> ends[] { { first.get(), int(QmlEnums::DirectionsStringTypeDepart) },
                { last.get(), int(QmlEnums::DirectionsStringTypeArrive) } };
            // The same check runs at both ends: each must have at least one string, and the first
            // string must be of the type paired with that end.
            for (const auto& [end, type] : ends) {
                QQmlListReference strings(end, "directionsStrings");
                ASSERT_GE(strings.count(), 1);
                std::unique_ptr<QObject> string(strings.at(0));
                EXPECT_EQ(string->property("directionsStringType").toInt(), type)
                    << string->property("value").toString().toStdString();
            }
            // The index equal to the count is one past the end and gives an element with empty
            // text, not null.
            std::unique_ptr<QObject> outside(directions.at(directions.count()));
            ASSERT_TRUE(outside);
            EXPECT_EQ(outside->property("text").toString(), QString());
        }
    }
}

// The stops are read when the task solves: a stop added to the assigned
// features afterwards is visited, and the features refilled with two give
// the two-stop route again.
TEST_F(QmlLocalRouteTasks, stopsAreReadWhenTheTaskSolves)
{
    QmlLocalRouteTask task;
    task.setDatabase(grid().path());
    task.setNetwork(grid().network());
    std::mt19937 random(4419);
    const std::vector<Placed_stop> three = grid().random_stops(random, 3);
    // The two stops are the first two of the three, so the cases differ by the third stop alone.
    const std::vector<Placed_stop> two(three.begin(), three.begin() + 2);
    const auto expected = grid().oracle({ two, three });
    ASSERT_EQ(expected.size(), 2u);
    Route_input input(two);
    input.parameters.setTask(&task);
    // Solves and returns the kilometers, or -1 on a timeout, a failed solve or a missing route. A
    // length cannot be near -1, so such a failure fails the comparison too.
    const auto solvedKilometers = [&]() -> double {
        task.solve(&input.parameters);
        if (!waitUntil([&] { return task.solveStatus() != QmlEnums::SolveStatusInProgress; }))
            return -1;
        const std::unique_ptr<QmlRoute> route = firstRoute(task);
        return task.solveStatus() == QmlEnums::SolveStatusCompleted && route ? route->totalKilometers() : -1;
    };
    EXPECT_TRUE(near(solvedKilometers(), expected[0].meters / 1000, 1e-9));

    // The stop goes into the same features object the parameters already hold; setStops is not
    // called again.
    VexaRuntimeQt::StopGraphic* third = grid().stop_graphic(three[2]);
    third->setParent(input.stops.naFeatures());
    input.stops.addFeature(QVariant::fromValue<QObject*>(QmlObject::wrapperFor<QmlStopGraphic>(third, nullptr)));
    const double withThird = solvedKilometers();
    EXPECT_TRUE(near(withThird, expected[1].meters / 1000, 1e-9))
        << withThird << " networkx " << expected[1].meters / 1000;
    std::unique_ptr<QmlRoutingResult> result(task.solveResult());
    ASSERT_TRUE(result);
    std::unique_ptr<QmlFeatureSet> stops(result->stops());
    ASSERT_TRUE(stops);
    // The result lists the stops it visited, which confirms the third one apart from the length.
    EXPECT_EQ(stops->count(), 3);

    // Without clearing, the two stops would be added to the three already there and the route
    // would visit five.
    input.stops.clearFeatures();
    for (const Placed_stop& stop : two) {
        VexaRuntimeQt::StopGraphic* again = grid().stop_graphic(stop);
        again->setParent(input.stops.naFeatures());
        input.stops.addFeature(QVariant::fromValue<QObject*>(QmlObject::wrapperFor<QmlStopGraphic>(again, nullptr)));
    }
    // Equal to the first length again, so nothing of the three-stop solve is carried over.
    EXPECT_TRUE(near(solvedKilometers(), expected[0].meters / 1000, 1e-9));
}

// Pending parameters and null end the solve Errored without a solve; a
// failure after a success keeps the result.
TEST_F(QmlLocalRouteTasks, invalidParametersEndErroredAndKeepTheResult)
{
    QmlLocalRouteTask task;
    task.setDatabase(grid().path());
    task.setNetwork(grid().network());
    std::mt19937 random(5);
    Route_input input(grid().random_stops(random, 2));
    input.parameters.setTask(&task);
    // A successful solve comes first, so that there is a result for the later failures to keep.
    task.solve(&input.parameters);
    ASSERT_TRUE(waitUntil([&] { return task.solveStatus() != QmlEnums::SolveStatusInProgress; }));
    ASSERT_EQ(task.solveStatus(), QmlEnums::SolveStatusCompleted);

    // These parameters are never given a task, so they stay pending.
    QmlLocalRouteTaskParameters pending;
    task.solve(&pending);
    // The status is checked without waiting: a refused solve ends before solve() returns.
    EXPECT_EQ(task.solveStatus(), QmlEnums::SolveStatusErrored);
    std::unique_ptr<QmlServiceError> error(task.solveError());
    EXPECT_EQ(error->message(), QStringLiteral("Invalid parameters"));
    task.solve(nullptr);
    EXPECT_EQ(task.solveStatus(), QmlEnums::SolveStatusErrored);
    std::unique_ptr<QmlRoutingResult> kept(task.solveResult());
    EXPECT_TRUE(kept) << "a failure after a success keeps the result";

    task.solve(&input.parameters);
    ASSERT_TRUE(waitUntil([&] { return task.solveStatus() != QmlEnums::SolveStatusInProgress; }));
    EXPECT_EQ(task.solveStatus(), QmlEnums::SolveStatusCompleted);
    std::unique_ptr<QmlServiceError> keptError(task.solveError());
    // The old message outlives the success, so the status and not the error tells how the last
    // solve ended.
    EXPECT_EQ(keptError->message(), QStringLiteral("Invalid parameters")) << "a success keeps the error";
}

// A database write during a solve replaces the public task: the running
// solve ends Errored at once, and the old task's answer never arrives.
TEST_F(QmlLocalRouteTasks, replacingTheTaskDuringASolveCancelsIt)
{
    QmlLocalRouteTask task;
    task.setDatabase(grid().path());
    task.setNetwork(grid().network());
    std::mt19937 random(6);
    Route_input input(grid().random_stops(random, 3));
    input.parameters.setTask(&task);
    task.solve(&input.parameters);
    // The solve must still be running here, or the write below would have nothing to cancel.
    ASSERT_EQ(task.solveStatus(), QmlEnums::SolveStatusInProgress);
    // The name matches no network, so the new task could not produce an answer that might be
    // mistaken for the old one.
    task.setNetwork(QStringLiteral("No_such_ND"));
    EXPECT_EQ(task.solveStatus(), QmlEnums::SolveStatusErrored);
    std::unique_ptr<QmlServiceError> error(task.solveError());
    EXPECT_EQ(error->message(), QStringLiteral("Request cancelled"));
    // The spy starts after the cancelling, so it counts only changes that come later.
    QSignalSpy status(&task, &QmlRouteTask::solveStatusChanged);
    QEventLoop settle;
    // The loop runs for a second and a half to give the old answer time to arrive; without turning
    // it, the count would be zero in any case.
    QTimer::singleShot(1500, &settle, &QEventLoop::quit);
    settle.exec();
    EXPECT_EQ(status.count(), 0) << "the old task's late answer is dropped";
    // No solve of this task has completed, so a result here could only be the cancelled one.
    EXPECT_EQ(task.solveResult(), nullptr);
}

// A solve whose answer was already sent, but not yet received, when a newer
// solve began: that answer is dropped, and only the newer one is stored.
TEST_F(QmlLocalRouteTasks, anAnswerSentBeforeANewerSolveIsDropped)
{
    QmlLocalRouteTask task;
    task.setDatabase(grid().path());
    task.setNetwork(grid().network());
    std::mt19937 random(7);
    // Two stops against four let the count at the end tell whose answer was stored.
    Route_input older(grid().random_stops(random, 2));
    Route_input newer(grid().random_stops(random, 4));
    older.parameters.setTask(&task);
    newer.parameters.setTask(&task);
    QSignalSpy status(&task, &QmlRouteTask::solveStatusChanged);
    task.solve(&older.parameters);
    // The older answer is sent from the worker; without turning the event
    // loop it stays on its way to the wrapper.
    QDeadlineTimer deadline(60000);
    // Sleeping here instead of calling waitUntil is essential: handling events would deliver the
    // older answer before the newer solve starts.
    while (task.localRouteTask()->answersSent() == 0 && !deadline.hasExpired())
        QThread::msleep(2);
    ASSERT_EQ(task.localRouteTask()->answersSent(), 1);
    task.solve(&newer.parameters);
    // The count is taken after the second solve began, so status changes made by starting either
    // solve are not counted below.
    const int started = status.count();
    // From here on events are handled, so the older answer is delivered and has its chance to be
    // taken wrongly.
    ASSERT_TRUE(waitUntil([&] { return task.localRouteTask()->answersSent() == 2; }));
    ASSERT_TRUE(waitUntil([&] { return status.count() > started; }));
    // One more turn of the loop picks up anything still queued, so a second status change would be
    // seen by the next check.
    QCoreApplication::processEvents(QEventLoop::AllEvents, 50);
    EXPECT_EQ(status.count(), started + 1) << "only the newer solve's answer is taken";
    ASSERT_EQ(task.solveStatus(), QmlEnums::SolveStatusCompleted);
    std::unique_ptr<QmlRoutingResult> result(task.solveResult());
    ASSERT_TRUE(result);
    std::unique_ptr<QmlFeatureSet> stops(result->stops());
    ASSERT_TRUE(stops);
    EXPECT_EQ(stops->count(), 4) << "the stored route is the newer solve's";
}

} // namespace LocalRouteTaskTest
