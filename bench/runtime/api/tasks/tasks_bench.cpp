// Identify and find round trips of 1,000 results each from the portal
// stand-in's map service (over its feature service's store), beside the
// same GET through a bare QNetworkAccessManager with QJsonDocument parsing
// the reply, the floor any client pays for the stand-in, the wire and a
// parse. The ratio floor / ours tells the API's share: 0.91 or more keeps
// the overhead of building the results within 10 % of the round trip.

#include "features/Feature.h"
#include "geometry/Point.h"
#include "tasks/FindTask.h"
#include "tasks/IdentifyTask.h"

#include "StandInControl.h"
#include "TestPortalServer.h"
#include "support/Ratio_reporter.h"

#include <QCoreApplication>
#include <QEventLoop>
#include <QGuiApplication>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QNetworkAccessManager>
#include <QNetworkReply>

#include <benchmark/benchmark.h>

#include <memory>

using namespace VexaRuntimeQt;

namespace {

// The number of points loaded and also the number of results each query must return; main compares
// the two before anything is timed.
constexpr int result_count = 1000;

// main fills these globals in a fixed order: the server, then map_url, then the two GET addresses.
// The benchmark functions read them, so none of them may run earlier.
std::unique_ptr<TestPortalServer> server;
QString map_url;
QUrl identify_get;
QUrl find_get;

void load_points()
{
    QJsonArray features;
    // The points form a grid of 40 columns and 25 rows, 0.01 apart: i = 41 gives x = 10.01, y =
    // 20.01, and the last, i = 999, gives x = 10.39, y = 20.24. The identify point must stay close
    // to all of them.
    for (int i = 0; i < result_count; ++i)
        features.append(QJsonObject {
            { "attributes",
                QJsonObject { { "NAME", QStringLiteral("Point %1").arg(i) }, { "POP", i },
                    { "NOTE", QStringLiteral("{8D5C0F3A-1B2C-4D5E-8F90-%1}").arg(i, 12, 10, QLatin1Char('0')) } } },
            { "geometry", QJsonObject { { "x", 10.0 + (i % 40) * 0.01 }, { "y", 20.0 + (i / 40) * 0.01 } } } });
    // The service name and layer id must match those the tasks ask for: Query in map_url and layer
    // 1 in both parameter sets.
    StandInControl::send(server->httpUrl(QStringLiteral("/_server/featureservice")), "POST",
        QJsonDocument(QJsonObject { { "load",
                          QJsonObject { { "service", "Query" }, { "layer", 1 }, { "features", features } } } })
            .toJson(QJsonDocument::Compact));
}

// Turns an asynchronous task into a blocking call: a local event loop runs until the completion
// signal arrives. The signal has to come after start returns, because quitting a loop that is not
// yet running has no effect.
template <typename Task, typename Result, typename Start>
int round_trip(Task& task, Start start, void (Task::*complete)(const QList<Result*>&))
{
    QEventLoop loop;
    int count = -1;
    const QMetaObject::Connection connection = QObject::connect(&task, complete, [&](const QList<Result*>& results) {
        count = results.size();
        // The handler takes ownership of the results, so freeing them is part of the measured
        // round trip.
        qDeleteAll(results);
        loop.quit();
    });
    start();
    loop.exec();
    // The handler holds references to count and loop, which end with this call, so it must not
    // stay connected to a task that lives on.
    QObject::disconnect(connection);
    return count;
}

IdentifyParameters identify_parameters()
{
    IdentifyParameters parameters;
    // A map 100 pixels wide over 100 units gives one unit per pixel, so a tolerance of 1 reaches
    // about one unit. The farthest grid point, x = 10, y = 20, is about 0.23 away, so all 1,000
    // points match.
    parameters.setGeometry(Point(10.2, 20.12));
    parameters.setMapExtent(Envelope(0, 0, 100, 100));
    parameters.setMapWidth(100);
    parameters.setMapHeight(100);
    parameters.setTolerance(1);
    parameters.setLayers({ 1 });
    return parameters;
}

FindParameters find_parameters()
{
    FindParameters parameters;
    // Each loaded NAME starts with "Point", so the search matches the whole layer.
    parameters.setSearchText(QStringLiteral("Point"));
    parameters.setLayerIds({ 1 });
    parameters.setSearchFields({ QStringLiteral("NAME") });
    return parameters;
}

int identify_api()
{
    IdentifyTask task;
    task.setUrl(map_url);
    const IdentifyParameters parameters = identify_parameters();
    return round_trip<IdentifyTask, IdentifyResult>(
        task, [&] { task.executeAsync(parameters); }, &IdentifyTask::identifyTaskComplete);
}

int find_api()
{
    FindTask task(map_url, nullptr);
    const FindParameters parameters = find_parameters();
    return round_trip<FindTask, FindResult>(task, [&] { task.executeAsync(parameters); }, &FindTask::findTaskComplete);
}

int floor_get(const QUrl& url)
{
    // A new manager for each call has no open connection to reuse, so setting one up is part of
    // the floor.
    QNetworkAccessManager manager;
    QNetworkReply* reply = manager.get(QNetworkRequest(url));
    QEventLoop loop;
    QObject::connect(reply, &QNetworkReply::finished, &loop, &QEventLoop::quit);
    loop.exec();
    const QJsonDocument document = QJsonDocument::fromJson(reply->readAll());
    delete reply;
    // A reply that does not parse, or has no results array, counts as 0, which main's check tells
    // apart from the expected 1,000.
    return document.object().value(QStringLiteral("results")).toArray().size();
}

void identify_round_trip(benchmark::State& state)
{
    for (auto _ : state)
        benchmark::DoNotOptimize(identify_api());
}

void identify_floor(benchmark::State& state)
{
    for (auto _ : state)
        benchmark::DoNotOptimize(floor_get(identify_get));
}

void find_round_trip(benchmark::State& state)
{
    for (auto _ : state)
        benchmark::DoNotOptimize(find_api());
}

void find_floor(benchmark::State& state)
{
    for (auto _ : state)
        benchmark::DoNotOptimize(floor_get(find_get));
}

// These names are the keys by which main pairs each round trip with its floor; change both
// together.
BENCHMARK(identify_floor)->Name("identify_floor")->Unit(benchmark::kMillisecond);
BENCHMARK(identify_round_trip)->Name("identify_round_trip")->Unit(benchmark::kMillisecond);
BENCHMARK(find_floor)->Name("find_floor")->Unit(benchmark::kMillisecond);
BENCHMARK(find_round_trip)->Name("find_round_trip")->Unit(benchmark::kMillisecond);

// The GET each task sent, as the stand-in recorded it.
QUrl last_request_url()
{
    const RecordedRequest sent = server->requests().last();
    return server->httpUrl(sent.path + QLatin1Char('?') + sent.query);
}

} // namespace

int main(int argc, char** argv)
{
    // Has to be set before QGuiApplication is constructed, which picks the platform plugin;
    // offscreen needs no display.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    server = std::make_unique<TestPortalServer>();
    if (!server->isRunning())
        return 1;
    load_points();
    map_url = server->httpUrl(QStringLiteral("/server/rest/services/Query/MapServer")).toString();
    if (identify_api() != result_count)
        return 2;
    // Must be read before the find runs, since last_request_url returns the latest recorded
    // request.
    identify_get = last_request_url();
    if (find_api() != result_count)
        return 3;
    find_get = last_request_url();
    // Replays both recorded GETs to prove that the floor fetches as many results as the task it is
    // compared with.
    if (floor_get(identify_get) != result_count || floor_get(find_get) != result_count)
        return 4;

    benchmark::Initialize(&argc, argv);
    const std::vector<std::pair<std::string, std::string>> pairs { { "identify_round_trip", "identify_floor" },
        { "find_round_trip", "find_floor" } };
    Ratio_reporter reporter(pairs);
    benchmark::RunSpecifiedBenchmarks(&reporter);
    // Destroys the server while app still exists; the global pointer would otherwise release it
    // after main has returned.
    server.reset();
    return 0;
}
