// The QML online route, closest-facility and service-area tasks against the
// routing stand-in (tests/servers/portal/routeservice.py) over a street
// network route_oracle.py generates, networkx the oracle: the solve cycle,
// the one request a refused second solve leaves on the wire, replacement of
// the public task during a solve, and the answers beside networkx.

#include "Routing_stand_in.h"
#include "Runtime_module.h"

#include "features/QmlFeatureSet.h"
#include "routing/QmlClosestFacilityResult.h"
#include "routing/QmlClosestFacilityTask.h"
#include "routing/QmlClosestFacilityTaskParameters.h"
#include "routing/QmlNAFeaturesAsFeature.h"
#include "routing/QmlOnlineRouteTask.h"
#include "routing/QmlOnlineRouteTaskParameters.h"
#include "routing/QmlRoute.h"
#include "routing/QmlRoutingResult.h"
#include "routing/QmlServiceAreaResult.h"
#include "routing/QmlServiceAreaTask.h"
#include "routing/QmlServiceAreaTaskParameters.h"
#include "routing/QmlStopGraphic.h"
#include "values/QmlServiceError.h"

#include "features/FeatureSet.h"
#include "features/Graphic.h"
#include "geometry/GeometryEngine.h"

#include <QEventLoop>
#include <QLoggingCategory>
#include <QQmlListReference>
#include <QSignalSpy>
#include <QTimer>
#include <QUrlQuery>

#include <map>
#include <random>

namespace OnlineTasksTest {

using namespace routing_stand_in;

namespace {

// The debug lines of the network-analysis category while it lives.
struct CaughtLines
{
    // The message handler is a plain function pointer, so the lambda can capture nothing and
    // reaches this object's list through the static pointer. That pointer is set before the
    // handler goes in, and two of these objects must not live at the same time, since the second
    // would take over the first one's lines.
    CaughtLines()
    {
        QLoggingCategory::setFilterRules(QStringLiteral("Terrix.Runtime.NA.debug=true"));
        caught = &lines;
        previous = qInstallMessageHandler([](QtMsgType, const QMessageLogContext&, const QString& message) {
            if (caught)
                caught->append(message);
        });
    }
    // The earlier handler goes back first, so no message can reach the list once the pointer is
    // cleared and the members are destroyed.
    ~CaughtLines()
    {
        qInstallMessageHandler(previous);
        caught = nullptr;
        QLoggingCategory::setFilterRules(QString());
    }
    // Both halves of the text must stand in the same line for it to count. The && gives a bool, so
    // a line adds 1 or 0: a line with the first half alone adds 0.
    int refusals() const
    {
        int count = 0;
        for (const QString& line : lines)
            count += line.contains(QStringLiteral("Solve blocked. There is a solve operation currently in progress."))
                && line.contains(QStringLiteral(" Please try again when the current operation has completed."));
        return count;
    }

    // Holds each message that arrives while the handler is installed, whatever its type or
    // category, which is why refusals() picks its lines by text.
    QStringList lines;
    QtMessageHandler previous = nullptr;
    static inline QStringList* caught = nullptr;
};

} // namespace

class QmlOnlineTasks : public Routing_stand_in_test
{
public:
    // The list properties' element types, known once the module registered.
    static void SetUpTestSuite()
    {
        registerRuntimeModule();
        Routing_stand_in_test::SetUpTestSuite();
    }

protected:
    // Stops at the junctions through the QML input, its stops its own.
    static QmlNAFeaturesAsFeature* qmlStopsAt(const QList<int>& junctions, QObject* owner)
    {
        // The owner deletes the features object, so a test decides how long its stops live by the
        // life of the owner it passes. The public stops are in turn created under the features'
        // own public object.
        auto* features = new QmlNAFeaturesAsFeature(owner);
        for (int id : junctions) {
            auto* stop = new StopGraphic(junction(id), features->naFeatures());
            // The variant is made to hold a plain QObject pointer rather than the wrapper's own
            // type, the form in which addFeature receives it here.
            features->addFeature(QVariant::fromValue<QObject*>(QmlObject::wrapperFor<QmlStopGraphic>(stop, nullptr)));
        }
        return features;
    }

    static int calls(const QString& endpoint)
    {
        const QJsonObject summary
            = QJsonDocument::fromJson(StandInControl::send(server->httpUrl("/_server/routeservice"), "GET", {}))
                  .object();
        // An endpoint missing from the summary reads as 0, because an undefined JSON value
        // converts to an empty object and then to 0.
        return summary.value("calls").toObject().value(endpoint).toInt();
    }

    // The items of the last request whose path ends with the endpoint.
    static QMap<QString, QString> sentTo(const QString& endpoint)
    {
        QMap<QString, QString> items;
        for (const RecordedRequest& request : server->requests()) {
            if (!request.path.endsWith(endpoint))
                continue;
            // Starting afresh at each match leaves only the last matching request's items, with
            // nothing mixed in from earlier ones. If no request matches, the map comes back empty.
            items.clear();
            // A request with a query is read from its query, one without from its body, so the
            // helper serves GET and POST alike. The items are decoded fully, so that a JSON value
            // such as the stops can be parsed directly.
            const QUrlQuery form(request.query.isEmpty() ? QString::fromUtf8(request.body) : request.query);
            for (const auto& [key, value] : form.queryItems(QUrl::FullyDecoded))
                items.insert(key, value);
        }
        return items;
    }

    // True means only that the task left the in-progress state, and an Errored end counts as well.
    // Callers still have to check which status it ended in.
    template <typename Task>
    static bool settled(Task& task)
    {
        return wait_until([&] { return task.solveStatus() != QmlEnums::SolveStatusInProgress; });
    }

    // Starts a solve and at once a second one, which is refused with its
    // debug line: one request reaches the endpoint and the solve ends
    // Completed.
    template <typename Task, typename Parameters>
    static void solveRefusingASecond(Task& task, Parameters& parameters, const QString& endpoint)
    {
        // The count before the solves is kept so that the check at the end sees only what this
        // call added. The ASSERT lines return from this helper alone, so callers wrap it in
        // ASSERT_NO_FATAL_FAILURE to stop their own test too.
        const int before = calls(endpoint);
        {
            // The two solves follow each other with no wait between them, so the first is still
            // running when the second arrives. The block ends before the wait, which keeps
            // messages logged while the answer comes in out of the count.
            CaughtLines caught;
            task.solve(&parameters);
            task.solve(&parameters);
            EXPECT_EQ(caught.refusals(), 1);
        }
        ASSERT_TRUE(settled(task));
        // The caller owns the error object it reads. The message streamed after the assertion is
        // evaluated only when the assertion fails, so a completed solve with no error does not
        // dereference null.
        std::unique_ptr<QmlServiceError> error(task.solveError());
        ASSERT_EQ(task.solveStatus(), QmlEnums::SolveStatusCompleted) << error->message().toStdString();
        EXPECT_EQ(calls(endpoint) - before, 1) << "one request on the wire";
    }
};

TEST_F(QmlOnlineTasks, routeTotalsEqualNetworkx)
{
    // One task serves all the routes in turn, so each pass also checks that a finished solve
    // leaves the task ready for the next.
    QmlOnlineRouteTask task;
    task.setUrl(url());
    // The fixed seed draws the same stops on each run, so a failing index can be reproduced.
    std::mt19937 random(9);
    QJsonArray routes;
    // The number of stops cycles with i: for i from 0 to 4 the routes have 2, 3, 4, 2 and 3 stops.
    for (int i = 0; i < 5; ++i)
        routes.append(random_stops(random, 2 + i % 3));
    // The oracle answers all the routes in one call, in the order they were given. The size check
    // below guards the later indexing by i.
    const QJsonArray expected = oracle_answers("routes", network, routes);
    ASSERT_EQ(expected.size(), routes.size());
    for (int i = 0; i < routes.size(); ++i) {
        // Declared before the parameters and so destroyed after them: the stops it owns stay alive
        // for as long as the parameters refer to them.
        QObject owner;
        const QList<int> ids = junction_ids(routes.at(i).toArray());
        std::unique_ptr<QmlOnlineRouteTaskParameters> parameters(task.defaultParameters());
        parameters->setStops(qmlStopsAt(ids, &owner));
        parameters->setAccumulateAttributeNames({});
        parameters->setReturnStops(true);
        // Without this, a solve that sent nothing could be checked against the request of the pass
        // before.
        server->clearRequests();
        task.solve(parameters.get());
        ASSERT_TRUE(settled(task));
        std::unique_ptr<QmlServiceError> error(task.solveError());
        ASSERT_EQ(task.solveStatus(), QmlEnums::SolveStatusCompleted) << error->message().toStdString();
        // On the wire: every item of the parameters' REST map, the stops as
        // features at their junctions.
        const QMap<QString, QString> sent = sentTo(QStringLiteral("/solve"));
        const QVariantMap rest = parameters->json();
        // An empty map would let the loop below pass without checking anything.
        ASSERT_FALSE(rest.isEmpty());
        for (auto it = rest.cbegin(); it != rest.cend(); ++it) {
            ASSERT_TRUE(sent.contains(it.key())) << it.key().toStdString();
            // Strings and bools have one plain text form and are compared exactly. For other types
            // only the presence of the key is checked here; the stops get their own comparison
            // below.
            if (it.value().type() == QVariant::String || it.value().type() == QVariant::Bool) {
                EXPECT_EQ(sent.value(it.key()), it.value().toString()) << it.key().toStdString();
            }
        }
        const QJsonArray sentStops = QJsonDocument::fromJson(sent.value(QStringLiteral("stops")).toUtf8())
                                         .object()
                                         .value("features")
                                         .toArray();
        ASSERT_EQ(sentStops.size(), ids.size()) << sent.value(QStringLiteral("stops")).left(200).toStdString();
        for (int s = 0; s < ids.size(); ++s) {
            const QJsonObject geometry = sentStops.at(s).toObject().value("geometry").toObject();
            // The coordinates are compared without a tolerance, so they must survive the trip
            // through JSON text unchanged, down to the last bit.
            EXPECT_EQ(geometry.value("x").toDouble(), junction(ids.at(s)).x()) << i << " stop " << s;
            EXPECT_EQ(geometry.value("y").toDouble(), junction(ids.at(s)).y()) << i << " stop " << s;
        }
        std::unique_ptr<QmlRoutingResult> result(task.solveResult());
        QQmlListReference list(result.get(), "routes");
        ASSERT_EQ(list.count(), 1);
        // The object read from the list belongs to the test, which is why it goes into a
        // unique_ptr.
        std::unique_ptr<QmlRoute> route(qobject_cast<QmlRoute*>(list.at(0)));
        EXPECT_TRUE(nearly_equal(route->totalMinutes(), expected.at(i)["minutes"].toDouble())) << i;
        // The oracle gives metres and the route kilometres: 2500 from the oracle must read as 2.5
        // here.
        EXPECT_TRUE(nearly_equal(route->totalKilometers(), expected.at(i)["meters"].toDouble() / 1000)) << i;
        // The stops come back in their order; the service gives one
        // maneuver per street of the shortest paths.
        std::unique_ptr<QmlFeatureSet> stops(result->stops());
        ASSERT_TRUE(stops);
        const QList<Graphic*> returned = stops->rtFeatureSet()->features();
        ASSERT_EQ(returned.size(), ids.size());
        for (int s = 0; s < returned.size(); ++s) {
            // Sequence counts from 1 while the list counts from 0, so the stop at index 0 must
            // carry 1.
            EXPECT_EQ(returned.at(s)->attributeValue("Sequence").toInt(), s + 1) << i;
            const Point at(returned.at(s)->geometry());
            EXPECT_EQ(at.x(), junction(ids.at(s)).x()) << i << " stop " << s;
            EXPECT_EQ(at.y(), junction(ids.at(s)).y()) << i << " stop " << s;
        }
        QQmlListReference directions(route.get(), "routingDirections");
        EXPECT_EQ(directions.count(), expected.at(i)["streets"].toInt()) << i;
    }
}

TEST_F(QmlOnlineTasks, secondSolveIsRefusedWhileOneRuns)
{
    QmlOnlineRouteTask task;
    task.setUrl(url());
    QObject owner;
    QmlOnlineRouteTaskParameters parameters;
    parameters.setStops(qmlStopsAt({ 0, 20 }, &owner));
    ASSERT_NO_FATAL_FAILURE(solveRefusingASecond(task, parameters, QStringLiteral("solve")));
    // Each read of the result makes a new wrapper which the caller must delete, so two reads can
    // sit in two unique_ptrs. Both wrappers stand for the same public result, as the last check
    // shows.
    std::unique_ptr<QmlRoutingResult> first(task.solveResult());
    std::unique_ptr<QmlRoutingResult> second(task.solveResult());
    EXPECT_NE(first.get(), second.get());
    EXPECT_EQ(first->rtObject(), second->rtObject());
}

// Stops whose QML object went leave the parameters, which then read null:
// the solve goes without them and ends Errored.
TEST_F(QmlOnlineTasks, solveAfterTheStopsWentEndsErrored)
{
    QmlOnlineRouteTask task;
    task.setUrl(url());
    QmlOnlineRouteTaskParameters parameters;
    // The owner is on the heap so that the test can destroy it, and the stops with it, while the
    // parameters live on.
    auto owner = std::make_unique<QObject>();
    parameters.setStops(qmlStopsAt({ 0, 20 }, owner.get()));
    // Shows that the public parameters did hold the stops, so that the null read after the reset
    // is a change and not the starting state.
    ASSERT_TRUE(parameters.onlineRouteTaskParameters()->stops());
    owner.reset();
    EXPECT_EQ(parameters.stops(), nullptr);
    EXPECT_EQ(parameters.onlineRouteTaskParameters()->stops(), nullptr);
    task.solve(&parameters);
    ASSERT_TRUE(settled(task));
    EXPECT_EQ(task.solveStatus(), QmlEnums::SolveStatusErrored);
    EXPECT_EQ(task.solveResult(), nullptr);
}

// The first public task is connected at construction: a solve before any
// url write ends Errored rather than stay in progress.
TEST_F(QmlOnlineTasks, solveBeforeAnyUrlEnds)
{
    QObject owner;
    QmlOnlineRouteTask route;
    QmlOnlineRouteTaskParameters routeParameters;
    routeParameters.setStops(qmlStopsAt({ 0, 1 }, &owner));
    route.solve(&routeParameters);
    QmlServiceAreaTask area;
    QmlServiceAreaTaskParameters areaParameters;
    areaParameters.setFacilities(qmlStopsAt({ 0 }, &owner));
    area.solve(&areaParameters);
    QmlClosestFacilityTask closest;
    // Unlike the other two, these parameters get no inputs at all, and the solve must still come
    // to an end. All three solves are started before the first wait.
    QmlClosestFacilityTaskParameters closestParameters;
    closest.solve(&closestParameters);
    EXPECT_TRUE(settled(route));
    EXPECT_TRUE(settled(area));
    EXPECT_TRUE(settled(closest));
    EXPECT_EQ(route.solveStatus(), QmlEnums::SolveStatusErrored);
    EXPECT_EQ(area.solveStatus(), QmlEnums::SolveStatusErrored);
    EXPECT_EQ(closest.solveStatus(), QmlEnums::SolveStatusErrored);
    // Null parameters are refused on the spot: the error is read right after the call, with no
    // wait.
    route.solve(nullptr);
    std::unique_ptr<QmlServiceError> error(route.solveError());
    EXPECT_EQ(error->message(), QStringLiteral("Invalid parameters"));
}

// A url write during a solve ends it Errored ("Request cancelled"); the old
// task's late answer is dropped and the next solve runs.
TEST_F(QmlOnlineTasks, urlWriteDuringASolveCancelsIt)
{
    QmlOnlineRouteTask task;
    task.setUrl(url());
    QObject owner;
    QmlOnlineRouteTaskParameters parameters;
    parameters.setStops(qmlStopsAt({ 3, 40 }, &owner));
    task.solve(&parameters);
    ASSERT_EQ(task.solveStatus(), QmlEnums::SolveStatusInProgress);
    // The address is the same as before, yet the write still cancels the running solve. The status
    // and the error are checked at once, so the cancelling must happen inside the setter.
    task.setUrl(url());
    EXPECT_EQ(task.solveStatus(), QmlEnums::SolveStatusErrored);
    std::unique_ptr<QmlServiceError> error(task.solveError());
    EXPECT_EQ(error->message(), QStringLiteral("Request cancelled"));
    // The spy starts after the cancelling, so the change to Errored is not counted and a count
    // above 0 can come only from a later status change.
    QSignalSpy status(&task, &QmlRouteTask::solveStatusChanged);
    QEventLoop settle;
    // An answer that must not show cannot be waited for, so the event loop runs for 1.5 seconds to
    // give it time to arrive. A shorter wait could pass merely because the answer was still on its
    // way.
    QTimer::singleShot(1500, &settle, &QEventLoop::quit);
    settle.exec();
    EXPECT_EQ(status.count(), 0) << "the old task's answer is dropped";
    EXPECT_EQ(task.solveResult(), nullptr);
    task.solve(&parameters);
    ASSERT_TRUE(settled(task));
    EXPECT_EQ(task.solveStatus(), QmlEnums::SolveStatusCompleted);
}

// Truncated, HTML and error answers end the solve Errored; a failure keeps
// the last result and a success the last error.
TEST_F(QmlOnlineTasks, badAnswersEndErrored)
{
    QmlOnlineRouteTask task;
    task.setUrl(url());
    QObject owner;
    QmlOnlineRouteTaskParameters parameters;
    parameters.setStops(qmlStopsAt({ 5, 30 }, &owner));
    // A good solve comes first so that there is a result for the failures below to keep.
    task.solve(&parameters);
    ASSERT_TRUE(settled(task));
    ASSERT_EQ(task.solveStatus(), QmlEnums::SolveStatusCompleted);
    // The order matters: "error" comes last because the code 400 checked after the loop is that of
    // the last failure.
    for (const char* mode : { "truncated", "html", "error" }) {
        SCOPED_TRACE(mode);
        control(QJsonObject { { "switch", QJsonObject { { "mode", mode } } } });
        task.solve(&parameters);
        ASSERT_TRUE(settled(task));
        EXPECT_EQ(task.solveStatus(), QmlEnums::SolveStatusErrored);
        std::unique_ptr<QmlRoutingResult> kept(task.solveResult());
        EXPECT_TRUE(kept) << "a failure keeps the last result";
    }
    std::unique_ptr<QmlServiceError> error(task.solveError());
    EXPECT_EQ(error->code(), 400);
    // No control call comes before this solve, yet it must complete, so the test relies on a
    // switched mode not outlasting the solve it was set for.
    task.solve(&parameters);
    ASSERT_TRUE(settled(task));
    EXPECT_EQ(task.solveStatus(), QmlEnums::SolveStatusCompleted);
    std::unique_ptr<QmlServiceError> keptError(task.solveError());
    EXPECT_EQ(keptError->code(), 400) << "a success keeps the last error";
}

TEST_F(QmlOnlineTasks, closestFacilitiesInNetworkxOrder)
{
    QmlClosestFacilityTask task;
    task.setUrl(url("ClosestFacility"));
    std::mt19937 random(77);
    // Draws a junction index or an offset from 0 to n - 1, both ends included, so n must be at
    // least 1.
    const auto pick = [&random](int n) { return std::uniform_int_distribution<int>(0, n - 1)(random); };
    QJsonArray problems;
    for (int i = 0; i < 4; ++i) {
        QJsonArray facilities;
        QJsonArray incidents;
        // The count is drawn once, when the loop starts: pick(3) gives 0 to 2, hence 3 to 5
        // facilities. Junctions are drawn independently, so one may appear twice.
        for (int f = 3 + pick(3); f > 0; --f)
            facilities.append(pick(junction_count()));
        for (int n = 1 + pick(2); n > 0; --n)
            incidents.append(pick(junction_count()));
        // The cutoff and the count go to the oracle here and are read back from the same object
        // for the parameters below, so the two sides cannot drift apart.
        problems.append(QJsonObject {
            { "facilities", facilities }, { "incidents", incidents }, { "cutoff", 8.0 }, { "count", 2 } });
    }
    const QJsonArray expected = oracle_answers("closest", network, problems);
    ASSERT_EQ(expected.size(), problems.size());
    for (int i = 0; i < problems.size(); ++i) {
        QObject owner;
        const QJsonObject problem = problems.at(i).toObject();
        QmlClosestFacilityTaskParameters parameters;
        parameters.setFacilities(qmlStopsAt(junction_ids(problem.value("facilities").toArray()), &owner));
        parameters.setIncidents(qmlStopsAt(junction_ids(problem.value("incidents").toArray()), &owner));
        parameters.setDefaultCutoff(problem.value("cutoff").toDouble());
        parameters.setDefaultTargetFacilityCount(problem.value("count").toInt());
        parameters.setRestrictionAttributeNames({ "Oneway" });
        parameters.setTravelDirection(QmlEnums::NATravelDirectionToFacility);
        ASSERT_NO_FATAL_FAILURE(solveRefusingASecond(task, parameters, QStringLiteral("solveClosestFacility")));
        std::unique_ptr<QmlClosestFacilityResult> result(task.solveResult());
        QQmlListReference routes(result.get(), "routes");
        // Maps an incident's index to pairs of rank and facility index, gathered from the routes
        // in whatever order they come.
        std::map<int, std::vector<std::pair<int, int>>> found;
        for (int r = 0; r < routes.count(); ++r) {
            std::unique_ptr<QmlRoute> route(qobject_cast<QmlRoute*>(routes.at(r)));
            const VexaRuntimeQt::Graphic* graphic = route->route()->rtGraphic();
            // The service numbers incidents and facilities from 1 and the oracle's lists count
            // from 0: IncidentID 2 with FacilityID 1 is stored under key 1 as facility 0.
            found[graphic->attributeValue("IncidentID").toInt() - 1].emplace_back(
                graphic->attributeValue("FacilityRank").toInt(), graphic->attributeValue("FacilityID").toInt() - 1);
        }
        const QJsonArray answer = expected.at(i).toArray();
        for (int incident = 0; incident < answer.size(); ++incident) {
            // An incident with no route within the cutoff gets an empty list here, which then has
            // to match an empty answer from the oracle.
            std::vector<std::pair<int, int>> ranked = found[incident];
            // Pairs sort by their first member, the rank: (2, 0) and (1, 3) become (1, 3) and (2,
            // 0), and the facilities read 3, 0.
            std::sort(ranked.begin(), ranked.end());
            QJsonArray facilities;
            for (const auto& [rank, facility] : ranked)
                facilities.append(facility);
            EXPECT_EQ(facilities, answer.at(incident).toArray()) << "problem " << i << " incident " << incident;
        }
    }
}

TEST_F(QmlOnlineTasks, serviceAreaPolygonsPerBreak)
{
    QmlServiceAreaTask task;
    task.setUrl(url("ServiceArea"));
    QObject owner;
    QmlServiceAreaTaskParameters parameters;
    parameters.setFacilities(qmlStopsAt({ 12 }, &owner));
    parameters.setDefaultBreaks({ 1.5, 3.0 });
    parameters.setRestrictionAttributeNames({ "Oneway" });
    parameters.setImpedanceAttributeName(QStringLiteral("Minutes"));
    parameters.setTravelDirection(QmlEnums::NATravelDirectionFromFacility);
    ASSERT_NO_FATAL_FAILURE(solveRefusingASecond(task, parameters, QStringLiteral("solveServiceArea")));
    std::unique_ptr<QmlServiceAreaResult> result(task.solveResult());
    std::unique_ptr<QmlFeatureSet> polygons(result->serviceAreaPolygons());
    ASSERT_TRUE(polygons);
    const QList<VexaRuntimeQt::Graphic*> features = polygons->rtFeatureSet()->features();
    // One facility with two breaks gives two polygons, and the checks below also expect them in
    // ascending order of break.
    ASSERT_EQ(features.size(), 2);
    const QJsonArray expected = oracle_answers(
        "areas", network, QJsonArray { QJsonObject { { "facility", 12 }, { "breaks", QJsonArray { 1.5, 3.0 } } } });
    const double breaks[] = { 1.5, 3.0 };
    for (int b = 0; b < 2; ++b) {
        // Each polygon names its facility and its break.
        EXPECT_EQ(features.at(b)->attributeValue("FacilityID").toInt(), 1) << "break " << b;
        // The polygons are bands: the first runs from 0 to 1.5 and the second from 1.5 to 3.0, not
        // from 0 again.
        EXPECT_EQ(features.at(b)->attributeValue("FromBreak").toDouble(), b ? breaks[0] : 0.0) << "break " << b;
        EXPECT_EQ(features.at(b)->attributeValue("ToBreak").toDouble(), breaks[b]) << "break " << b;
        // The junctions are tested in ascending order and the arrays compared whole, so the
        // oracle's list for each break must be ascending too.
        QJsonArray inside;
        for (int id = 0; id < junction_count(); ++id) {
            if (VexaRuntimeQt::GeometryEngine::within(junction(id), features.at(b)->geometry()))
                inside.append(id);
        }
        EXPECT_EQ(inside, expected.at(0).toArray().at(b).toArray()) << "break " << b;
    }
}

} // namespace OnlineTasksTest
