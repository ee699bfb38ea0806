// The online route task against the routing stand-in
// (tests/servers/portal/routeservice.py in portalserver.py) over a street
// network the test generates, with networkx (route_oracle.py, run by
// /usr/bin/python3) as the oracle of the totals.

#include "Routing_stand_in.h"

#include "features/Graphic.h"
#include "geometry/Point.h"
#include "geometry/Polyline.h"
#include "network/UserCredentials.h"
#include "routing/AttributeUnits.h"
#include "routing/ClosestFacilityTaskParameters.h"
#include "routing/LocalRouteTaskParameters.h"
#include "routing/NAFeaturesAsFeature.h"
#include "routing/OnlineRouteTask.h"
#include "routing/OnlineRouteTaskParameters.h"
#include "routing/Route_task_impl.h"
#include "routing/RoutingResult.h"
#include "routing/StopGraphic.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QSignalSpy>
#include <QTemporaryFile>
#include <QThread>

#include <cmath>
#include <functional>
#include <memory>
#include <random>

using namespace VexaRuntimeQt;

namespace {

using namespace routing_stand_in;

using OnlineRouteTaskTest = Routing_stand_in_test;

} // namespace

TEST_F(OnlineRouteTaskTest, ParametersAreCheckedBeforeAnyRequest)
{
    // The three refused solves are a null background solve, a background solve with parameters of
    // another class, and a null blocking solve. Each must add one error, in that order, because
    // the checks below pick errors by index.
    OnlineRouteTask task(url());
    QSignalSpy errors(&task, &RouteTask::solveRouteError);
    QSignalSpy completions(&task, &RouteTask::solveTaskComplete);
    task.solve(nullptr);
    ClosestFacilityTaskParameters closest;
    // The cast goes through the shared base first, so the task receives a pointer to the
    // NATaskParameters part of the object. The task has to find the real class at run time, since
    // the pointer's declared type is wrong.
    task.solve(reinterpret_cast<RouteTaskParameters*>(static_cast<NATaskParameters*>(&closest)));
    EXPECT_EQ(task.solveSynchronously(nullptr), nullptr);
    // No event loop is run here before counting, so the errors must have been signalled by the
    // time the calls return.
    ASSERT_EQ(errors.size(), 3);
    // A spy entry is the argument list of one signal, and the error is its first argument.
    const auto error_of = [&errors](int i) { return errors.at(i).at(0).value<ServiceError>(); };
    EXPECT_EQ(error_of(0).code(), -1);
    EXPECT_EQ(error_of(0).message(), "No parameters provided for solve task.");
    EXPECT_EQ(error_of(1).message(), "Unable to solve. Error processing route task parameters.");
    EXPECT_TRUE(error_of(1).details().isEmpty());
    EXPECT_TRUE(completions.isEmpty());
    // Qt finds a type by this name only once it is registered, which queued signal connections
    // need in order to carry the argument.
    EXPECT_NE(QMetaType::type("VexaRuntimeQt::RoutingResult*"), int(QMetaType::UnknownType));
    EXPECT_NE(QMetaType::type("VexaRuntimeQt::ServiceError"), int(QMetaType::UnknownType));
    EXPECT_EQ(task.url(), url());
}

// A blocking solve refuses parameters of another class as the background
// solve does: one error, a null result, no request and nothing written into
// the parameters; the task then solves as before.
TEST_F(OnlineRouteTaskTest, SolveSynchronouslyReportsParametersOfAnotherClass)
{
    OnlineRouteTask task(url());
    QObject owner;
    ClosestFacilityTaskParameters closest;
    closest.setImpedanceAttributeName("Meters");
    LocalRouteTaskParameters local; // stores nothing until a local task attaches its settings
    // Both pointers lead to one object. The task gets it as RouteTaskParameters, while the test
    // reads it through the common base, which is valid for the closest facility object too. The
    // local parameters need no cast because they are route parameters, so the compiler cannot keep
    // them out.
    const struct
    {
        const char* name;
        RouteTaskParameters* parameters;
        NATaskParameters* held;
    } cases[] = {
        { "closest facility", reinterpret_cast<RouteTaskParameters*>(static_cast<NATaskParameters*>(&closest)),
            &closest },
        { "local route", &local, &local },
    };
    QSignalSpy errors(&task, &RouteTask::solveRouteError);
    QSignalSpy completions(&task, &RouteTask::solveTaskComplete);
    // The whole set of call counters is kept, so a request of any counted kind would make the
    // later comparison fail.
    const QJsonObject calls_before = control({}).value("calls").toObject();
    for (const auto& c : cases) {
        // The spy collects over both cases, so the new error sits at the old size: index 0 for the
        // first case, 1 for the second.
        const int before = errors.size();
        // For the closest facility case this is "Meters", so an impedance written in by the solve
        // would be noticed.
        const QString impedance = c.held->impedanceAttributeName();
        const QStringList accumulate = c.held->accumulateAttributeNames();
        EXPECT_EQ(task.solveSynchronously(c.parameters), nullptr) << c.name;
        ASSERT_EQ(errors.size(), before + 1) << c.name;
        const ServiceError error = errors.at(before).at(0).value<ServiceError>();
        EXPECT_EQ(error.code(), -1) << c.name;
        EXPECT_EQ(error.message(), "Unable to solve. Error processing route task parameters.") << c.name;
        EXPECT_TRUE(error.details().isEmpty()) << c.name;
        // The attribute preparation did not run on them.
        EXPECT_EQ(c.held->impedanceAttributeName(), impedance) << c.name;
        EXPECT_EQ(c.held->accumulateAttributeNames(), accumulate) << c.name;
    }
    // Neither the description nor a solve was asked for.
    EXPECT_EQ(control({}).value("calls").toObject(), calls_before);

    // Reading the defaults needs the service's description, so this has to come after the call
    // counters were compared.
    auto* parameters = qobject_cast<OnlineRouteTaskParameters*>(task.defaultParameters());
    ASSERT_NE(parameters, nullptr);
    parameters->setStops(stops_at({ 0, 5 }, &owner));
    // The caller owns the result of a blocking solve.
    const std::unique_ptr<RoutingResult> result(task.solveSynchronously(parameters));
    ASSERT_NE(result, nullptr);
    EXPECT_EQ(result->routes().size(), 1);
    // Signals still waiting in the event queue are delivered before the final counts are taken.
    QCoreApplication::processEvents();
    // Both errors stem from the refused cases; the good solve adds none.
    EXPECT_EQ(errors.size(), 2);
    EXPECT_TRUE(completions.isEmpty()); // a blocking solve signals no completion
}

TEST_F(OnlineRouteTaskTest, DescriptionAndDefaultsFromTheService)
{
    OnlineRouteTask task(url());
    // The counter may already hold calls made earlier, so the tests compare differences and not
    // absolute values.
    const auto description_calls = [] { return control({}).value("calls").toObject().value("description").toInt(); };
    const int calls_before = description_calls();
    const NetworkDescription description = task.networkDescription();
    EXPECT_EQ(description.name(), "Streets");
    ASSERT_EQ(description.costAttributes().size(), 2);
    // Index 1 is the second cost attribute in the order the service lists them.
    EXPECT_EQ(description.costAttributes().at(1).units(), AttributeUnitsMeters);
    EXPECT_EQ(description.restrictionAttributes().at(0).parameters().at(0).defaultValue(), "Prohibited");
    auto* defaults = qobject_cast<OnlineRouteTaskParameters*>(task.defaultParameters());
    ASSERT_NE(defaults, nullptr);
    // The parent is the task's implementation object, so the defaults live no longer than it does
    // unless the caller gives them another parent.
    EXPECT_EQ(defaults->parent(), static_cast<QObject*>(task.get_impl()));
    EXPECT_EQ(defaults->impedanceAttributeName(), "Minutes");
    EXPECT_EQ(defaults->restrictionAttributeNames(), QStringList { "Oneway" });
    // Direction lengths are therefore in miles by default, which the comparison with the oracle's
    // totals further down relies on.
    EXPECT_EQ(defaults->directionsLengthUnit(), DirectionsLengthUnitMiles);
    // The description and the defaults together cost one request, whichever of them is read first
    // here.
    EXPECT_EQ(description_calls() - calls_before, 1);
}

// However often its defaults and description are read, a task asks its
// service once and hands out one parameters object: no request per read
// and no child per read. Credentials that change make the description be
// asked for again; defaults a caller took as its own are replaced.
TEST_F(OnlineRouteTaskTest, DescriptionIsAskedForOncePerTask)
{
    // Declared before the task, the credentials are destroyed after it, so the task's pointer
    // stays valid for its whole life.
    UserCredentials credentials;
    OnlineRouteTask task(url(), &credentials);
    const auto description_calls = [] { return control({}).value("calls").toObject().value("description").toInt(); };
    const int calls_before = description_calls();
    RouteTaskParameters* defaults = task.defaultParameters();
    ASSERT_NE(defaults, nullptr);
    // Counted after the first read, so the parameters object is already among the children and any
    // growth in the loop comes from repeated reads.
    const int children = task.get_impl()->children().size();
    for (int i = 0; i < 50; ++i) {
        EXPECT_EQ(task.defaultParameters(), defaults);
        EXPECT_EQ(task.networkDescription().name(), "Streets");
    }
    EXPECT_EQ(task.get_impl()->children().size(), children);
    // One request covers the first read of the defaults and the 100 reads in the loop.
    EXPECT_EQ(description_calls() - calls_before, 1);

    credentials.set_user_name(QStringLiteral("field"));
    // A change notice that is queued gets its chance to reach the task before the description is
    // read again.
    QCoreApplication::processEvents();
    EXPECT_EQ(task.networkDescription().name(), "Streets");
    // Still two and not four. Reading a description appends to its lists, so the repeated request
    // must fill an empty description and not the one already held.
    EXPECT_EQ(task.networkDescription().costAttributes().size(), 2);
    EXPECT_EQ(description_calls() - calls_before, 2);
    // The new description does not replace the defaults, so a pointer handed out earlier stays the
    // current one.
    EXPECT_EQ(task.defaultParameters(), defaults);

    QObject owner;
    // A new parent takes over ownership. From here the task may not hand this object out again, as
    // the owner can delete it at any time.
    defaults->setParent(&owner);
    RouteTaskParameters* next = task.defaultParameters();
    ASSERT_NE(next, nullptr);
    EXPECT_NE(next, defaults);
    EXPECT_EQ(next->parent(), static_cast<QObject*>(task.get_impl()));
    EXPECT_EQ(next->impedanceAttributeName(), "Minutes");
    // The replacement is built from the description already held, so the count stays at 2.
    EXPECT_EQ(description_calls() - calls_before, 2);
}

// A solve asks for the accumulation that gives its lengths ("Meters") in
// the request alone: the caller's parameters, the task's own defaults
// here, stay as the caller left them, for a blocking and a background
// solve.
TEST_F(OnlineRouteTaskTest, SolvesLeaveTheCallersParametersAsTheyWere)
{
    OnlineRouteTask task(url());
    QObject owner;
    auto* parameters = qobject_cast<OnlineRouteTaskParameters*>(task.defaultParameters());
    ASSERT_NE(parameters, nullptr);
    parameters->setStops(stops_at({ 0, 5 }, &owner));
    // Both attributes are emptied first, so that anything the solve writes into the parameters
    // would be visible afterwards.
    parameters->setAccumulateAttributeNames({});
    parameters->setDirectionsTimeAttributeName(QString());
    // Taken after the setup is complete. It covers everything that is encoded for the service,
    // including fields not checked one by one.
    const QVariantMap before = parameters->json();
    QSignalSpy completions(&task, &RouteTask::solveTaskComplete);
    // Both ways of solving run in turn on the same task and parameters, so a change left by the
    // blocking solve would also show in the second round.
    for (const bool background : { false, true }) {
        if (background) {
            task.solve(parameters);
            ASSERT_TRUE(wait_until([&] { return !completions.isEmpty(); }));
            // The result of a background solve belongs to the receiver of the signal, here the
            // test.
            delete completions.at(0).at(0).value<RoutingResult*>();
        } else {
            const std::unique_ptr<RoutingResult> result(task.solveSynchronously(parameters));
            ASSERT_NE(result, nullptr);
            ASSERT_EQ(result->routes().size(), 1);
            // The caller asked for no accumulation, so a length above zero shows that the request
            // carried it.
            EXPECT_GT(result->routes().at(0).totalKilometers(), 0.0);
        }
        const QJsonObject sent = control({}).value("parameters").toObject();
        EXPECT_TRUE(sent.value("accumulateAttributeNames").toArray().contains("Meters")) << background;
        EXPECT_TRUE(parameters->accumulateAttributeNames().isEmpty()) << background;
        EXPECT_TRUE(parameters->directionsTimeAttributeName().isEmpty()) << background;
        EXPECT_EQ(parameters->impedanceAttributeName(), "Minutes") << background;
        EXPECT_EQ(parameters->json(), before) << background;
    }
}

// Decided: a failed description request is reported and not kept.
TEST_F(OnlineRouteTaskTest, FailedDescriptionRequestsAreReported)
{
    OnlineRouteTask task(url());
    QSignalSpy errors(&task, &RouteTask::solveRouteError);
    // The switch affects a single request: the call right after it fails, and a later one is
    // answered normally again.
    control(QJsonObject { { "switch", QJsonObject { { "mode", "error" } } } });
    // A failed request gives an empty description, and the error goes out through the signal.
    EXPECT_TRUE(task.networkDescription().isEmpty());
    control(QJsonObject { { "switch", QJsonObject { { "mode", "html" } } } });
    // Without a description no defaults can be built, so the result is null and callers must check
    // for it.
    EXPECT_EQ(task.defaultParameters(), nullptr);
    ASSERT_EQ(errors.size(), 2);
    EXPECT_EQ(errors.at(0).at(0).value<ServiceError>().code(), 400);
    // A reply that is not JSON carries no service code, so the task reports -1, where the first
    // failure passed on the service's 400.
    EXPECT_EQ(errors.at(1).at(0).value<ServiceError>().code(), -1);
    // Not cached: the next call asks again and succeeds.
    EXPECT_EQ(task.networkDescription().name(), "Streets");
}

TEST_F(OnlineRouteTaskTest, ServiceErrorIsOneErrorAndNoCompletion)
{
    OnlineRouteTask task(url());
    QObject owner;
    auto* parameters = qobject_cast<OnlineRouteTaskParameters*>(task.defaultParameters());
    ASSERT_NE(parameters, nullptr);
    parameters->setStops(stops_at({ 0, 5 }, &owner));
    QSignalSpy errors(&task, &RouteTask::solveRouteError);
    QSignalSpy completions(&task, &RouteTask::solveTaskComplete);
    // Switched only after the defaults were read, so that the failure hits the solve and not the
    // description request.
    control(QJsonObject { { "switch", QJsonObject { { "mode", "error" } } } });
    task.solve(parameters);
    ASSERT_TRUE(wait_until([&] { return !errors.isEmpty(); }));
    const ServiceError error = errors.at(0).at(0).value<ServiceError>();
    EXPECT_EQ(error.code(), 400);
    EXPECT_EQ(error.message(), "Unable to complete operation.");
    EXPECT_EQ(error.details(), "a b");
    // Two solves on one manager: one connection, so each reply completes once.
    task.solve(parameters);
    // Started without waiting for the first, so two replies are under way at once. If each solve
    // added a connection of its own, a reply would complete more than once and the count would
    // pass 2.
    task.solve(parameters);
    ASSERT_TRUE(wait_until([&] { return completions.size() >= 2; }));
    // Waiting stops at the second completion, so this lets a surplus one arrive before the exact
    // count is checked.
    QCoreApplication::processEvents();
    EXPECT_EQ(completions.size(), 2);
    // The one error is from the failed solve; the task recovers without adding another.
    EXPECT_EQ(errors.size(), 1);
    for (const QList<QVariant>& completion : completions) {
        std::unique_ptr<RoutingResult> result(completion.at(0).value<RoutingResult*>());
        // With no parent, nothing else deletes the result, so the test takes it over.
        EXPECT_EQ(result->parent(), nullptr);
        EXPECT_EQ(result->routes().size(), 1);
    }
}

// For generated routes of 2 to 5 stops, the totals equal networkx's
// shortest paths by Minutes; the directions join up and cover the route.
TEST_F(OnlineRouteTaskTest, TotalsMatchNetworkxShortestPaths)
{
    OnlineRouteTask task(url());
    auto* parameters = qobject_cast<OnlineRouteTaskParameters*>(task.defaultParameters());
    ASSERT_NE(parameters, nullptr);
    // The fixed seed repeats the same routes in each run with the same library, so a failing route
    // number can be looked up again.
    std::mt19937 random(231);
    QJsonArray routes;
    for (int i = 0; i < 50; ++i) {
        // Both limits are included, and two stops are the least that make a route.
        const int count = std::uniform_int_distribution<int>(2, 5)(random);
        routes.append(random_stops(random, count));
    }
    // All 50 routes go to the oracle in one call, and its answers come back in the same order, so
    // index i links a route with its totals.
    const QJsonArray expected = oracle_answers("routes", network, routes);
    ASSERT_EQ(expected.size(), routes.size());

    for (int i = 0; i < routes.size(); ++i) {
        // The stops of one round belong to this object. The next round sets new ones before it
        // solves.
        QObject owner;
        const QList<int> ids = junction_ids(routes.at(i).toArray());
        parameters->setStops(stops_at(ids, &owner));
        // Meters only through the attribute preparation: the defaults
        // accumulate nothing.
        parameters->setAccumulateAttributeNames({});
        std::unique_ptr<RoutingResult> result(task.solveSynchronously(parameters));
        // A null result ends the test here, since the lines below would dereference it.
        ASSERT_NE(result, nullptr) << "route " << i;
        ASSERT_EQ(result->routes().size(), 1);
        const Route route = result->routes().at(0);
        const double minutes = expected.at(i)["minutes"].toDouble();
        const double meters = expected.at(i)["meters"].toDouble();
        EXPECT_TRUE(nearly_equal(route.totalCost("Minutes"), minutes)) << i << ": " << route.totalCost("Minutes") << " " << minutes;
        EXPECT_TRUE(nearly_equal(route.totalCost("Meters"), meters)) << i;
        EXPECT_TRUE(nearly_equal(route.totalMinutes(), minutes)) << i;
        // A mile is 1609.344 metres, so an oracle answer of 3218.688 metres must read as 2 miles.
        EXPECT_TRUE(nearly_equal(route.totalMiles(), meters / 1609.344)) << i;
        EXPECT_TRUE(nearly_equal(route.totalKilometers(), meters / 1000)) << i;

        const QList<RoutingDirection> directions = route.routingDirections();
        double length = 0;
        for (int d = 0; d < directions.size(); ++d) {
            length += directions.at(d).length();
            // The last direction has no successor, so n directions give n - 1 joins to check.
            if (d + 1 < directions.size()) {
                const Polyline here(directions.at(d).geometry());
                const Polyline next(directions.at(d + 1).geometry());
                ASSERT_GT(here.pointCount(), 1);
                // The last vertex of one direction must be the first vertex of the next, so the
                // route has no gap or jump.
                EXPECT_NEAR(here.point(here.pointCount() - 1).x(), next.point(0).x(), 1e-6);
                EXPECT_NEAR(here.point(here.pointCount() - 1).y(), next.point(0).y(), 1e-6);
            }
        }
        // The lengths are summed in miles, the default unit, so the oracle's metres are converted.
        // A direction left out or counted twice would show here even where the ends join up.
        EXPECT_TRUE(nearly_equal(length, meters / 1609.344)) << i;
    }
}
