#include "features/FeatureLayerInfo.h"
#include "query/ServiceInfoTask.h"

#include "Query_stand_in.h"

#include <memory>

namespace service_info_task_test {

using namespace VexaRuntimeQt;
using namespace query_stand_in;

// Records the signals of one task in order, with the last info or error each brought. Both error
// signals write the same error field, so the entry in events tells which kind of fetch failed. The
// lambdas hold this, so a log must stay at its address for as long as its task can emit.
struct Info_log
{
    explicit Info_log(ServiceInfoTask& task)
    {
        QObject::connect(&task, &ServiceInfoTask::featureServiceInfoComplete, [this](const FeatureServiceInfo& i) {
            feature_info = i;
            events.append(QStringLiteral("feature"));
        });
        QObject::connect(&task, &ServiceInfoTask::mapServiceInfoComplete, [this](const MapServiceInfo& i) {
            map_info = i;
            events.append(QStringLiteral("map"));
        });
        QObject::connect(&task, &ServiceInfoTask::featureServiceInfoError, [this](const ServiceError& e) {
            error = e;
            events.append(QStringLiteral("featureError"));
        });
        QObject::connect(&task, &ServiceInfoTask::mapServiceInfoError, [this](const ServiceError& e) {
            error = e;
            events.append(QStringLiteral("mapError"));
        });
    }
    FeatureServiceInfo feature_info;
    MapServiceInfo map_info;
    ServiceError error;
    QStringList events;
};

using ServiceInfoTaskTest = Query_stand_in_test;

// Gives the paths in the order the server received them, so a comparison with a list checks order
// and count as well as content.
QStringList request_paths(const TestPortalServer& server)
{
    QStringList paths;
    for (const RecordedRequest& request : service_requests(server))
        paths.append(request.path);
    return paths;
}

TEST_F(ServiceInfoTaskTest, ServicePageThenEachLayerInListOrder)
{
    const QString url = server->httpUrl(service_path).toString();
    ServiceInfoTask task(url, nullptr);
    Info_log log(task);
    task.fetchFeatureServiceInfo();
    ASSERT_TRUE(wait_until([&] { return !log.events.isEmpty(); }));
    // The wait ends at the first event. One more pass over the event loop delivers what is already
    // queued, so that a second signal would show up in the comparison below.
    QCoreApplication::processEvents();
    EXPECT_EQ(log.events, QStringList { "feature" });
    // The service also has a table, counted in tables() below, but the fetch requests no page for
    // it.
    EXPECT_EQ(request_paths(*server),
        (QStringList { service_path, service_path + "/0", service_path + "/1", service_path + "/2" }));
    const QList<FeatureLayerInfo*> layers = log.feature_info.layers();
    ASSERT_EQ(layers.size(), 3);
    EXPECT_EQ(layers[0]->name(), QStringLiteral("Parcels"));
    EXPECT_EQ(layers[0]->url(), url + QStringLiteral("/0"));
    EXPECT_EQ(layers[0]->fields().size(), 6);
    EXPECT_EQ(layers[2]->geometryType(), GeometryTypePolyline);
    EXPECT_EQ(log.feature_info.tables().size(), 1);
    EXPECT_EQ(log.feature_info.maximumRecordCount(), 5000);
}

TEST_F(ServiceInfoTaskTest, FailingSecondLayerEndsTheFetch)
{
    // The skip of 1 lets the first layer page through, so the failure meets layer 1.
    feature_control(*server, QJsonObject { { "fail", QJsonObject { { "kind", "layer" }, { "mode", "jsonError" }, { "skip", 1 } } } });
    ServiceInfoTask task(server->httpUrl(service_path).toString(), nullptr);
    Info_log log(task);
    task.fetchFeatureServiceInfo();
    ASSERT_TRUE(wait_until([&] { return !log.events.isEmpty(); }));
    QCoreApplication::processEvents();
    EXPECT_EQ(log.events, QStringList { "featureError" });
    EXPECT_EQ(log.error.code(), 500);
    // Layer 2 is missing from the list: the fetch stops at the first failure and reports it once,
    // without a partial info.
    EXPECT_EQ(request_paths(*server), (QStringList { service_path, service_path + "/0", service_path + "/1" }));
}

TEST_F(ServiceInfoTaskTest, ServiceWithoutLayersAndLayerIdsThatNameNoLayer)
{
    const QString empty = QStringLiteral("/server/rest/services/Empty/FeatureServer");
    // With no layers there is no layer reply to wait for, so the fetch has to complete from the
    // service page alone.
    server->addRoute({ { "method", "GET" }, { "path", empty }, { "body", R"({"currentVersion":10.9,"layers":[]})" } });
    ServiceInfoTask task(server->httpUrl(empty).toString(), nullptr);
    Info_log log(task);
    task.fetchFeatureServiceInfo();
    ASSERT_TRUE(wait_until([&] { return !log.events.isEmpty(); }));
    EXPECT_EQ(log.events, QStringList { "feature" });
    EXPECT_TRUE(log.feature_info.layers().isEmpty());

    // Ids that are no non-negative integers make no request: credentials go
    // only to "<service URL>/<digits>".
    const QString odd = QStringLiteral("/server/rest/services/Odd/FeatureServer");
    // Of these five ids only 4 leads to a request. The string "2" is refused too, although it
    // holds a digit, because it is not a JSON number.
    server->addRoute({ { "method", "GET" }, { "path", odd },
        { "body", R"({"layers":[{"id":"../../../sharing/rest"},{"id":-1},{"id":1.5},{"id":"2"},{"id":4}]})" } });
    server->addRoute({ { "method", "GET" }, { "path", odd + "/4" }, { "body", R"({"id":4,"name":"Four"})" } });
    // Drops the request for the empty service, which would otherwise stand first in the list
    // compared below.
    server->clearRequests();
    ServiceInfoTask odd_task(server->httpUrl(odd).toString(), nullptr);
    Info_log odd_log(odd_task);
    odd_task.fetchFeatureServiceInfo();
    ASSERT_TRUE(wait_until([&] { return !odd_log.events.isEmpty(); }));
    // Reads all requests and not request_paths, whose filter on service paths could hide a request
    // that had left the service.
    QStringList paths;
    for (const RecordedRequest& request : server->requests())
        paths.append(request.path);
    EXPECT_EQ(paths, (QStringList { odd, odd + "/4" }));
    ASSERT_EQ(odd_log.feature_info.layers().size(), 1);
    EXPECT_EQ(odd_log.feature_info.layers()[0]->name(), QStringLiteral("Four"));
}

TEST_F(ServiceInfoTaskTest, MapServicePageAndItsErrors)
{
    const QString roads = server->httpUrl(QStringLiteral("/terrix/server/rest/services/Roads/MapServer")).toString();
    ServiceInfoTask task(roads, nullptr);
    Info_log log(task);
    task.fetchMapServiceInfo();
    ASSERT_TRUE(wait_until([&] { return !log.events.isEmpty(); }));
    EXPECT_EQ(log.events, QStringList { "map" });
    EXPECT_EQ(log.map_info.url(), roads);
    EXPECT_FALSE(log.map_info.layers().isEmpty());

    StandInControl::send(server->httpUrl(QStringLiteral("/_server/mapservice")), "POST",
        R"({"switch":{"kind":"service","mode":"error"}})");
    // A new task with its own log starts from an empty event list, so the map event of the first
    // fetch cannot end this wait.
    ServiceInfoTask failing(roads, nullptr);
    Info_log failing_log(failing);
    failing.fetchMapServiceInfo();
    ASSERT_TRUE(wait_until([&] { return !failing_log.events.isEmpty(); }));
    QCoreApplication::processEvents();
    EXPECT_EQ(failing_log.events, QStringList { "mapError" });
    EXPECT_EQ(failing_log.error.code(), 500);

    // HTML in place of the page is an error, not an empty description.
    StandInControl::send(server->httpUrl(QStringLiteral("/_server/mapservice")), "POST",
        R"({"switch":{"kind":"service","mode":"html"}})");
    ServiceInfoTask html(roads, nullptr);
    Info_log html_log(html);
    html.fetchMapServiceInfo();
    ASSERT_TRUE(wait_until([&] { return !html_log.events.isEmpty(); }));
    EXPECT_EQ(html_log.events, QStringList { "mapError" });
    // The HTML page carries no error code of the service, and the task reports -1, where the error
    // reply above gave 500.
    EXPECT_EQ(html_log.error.code(), -1);
}

} // namespace service_info_task_test
