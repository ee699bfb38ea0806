// The QML query task beside the bare public QueryTask on one recorded
// answer of 1,000 features, replayed by a small server on its own thread:
// each run starts the query, waits for its answer in an event loop and
// reads the result (the QML side through queryResult). The difference is
// what the wrapper adds: status, shared result, wrapper per read.
//
// Then the graphics of a 50,000-feature FeatureSet read as QML reads them,
// twice: the first read makes every graphic's registered wrapper, the
// second finds them; and the resident memory the first read adds.

#include "features/QmlFeatureSet.h"
#include "features/QmlGraphic.h"
#include "features/QmlQuery.h"
#include "tasks/QmlQueryTask.h"

#include "features/FeatureSet.h"
#include "features/Query.h"
#include "query/QueryTask.h"

#include "StandInControl.h"
#include "TestPortalServer.h"
#include "support/Ratio_reporter.h"
#include "support/Replay_server.h"
#include "support/peak_memory.h"

#include <QCoreApplication>
#include <QEventLoop>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLoggingCategory>
#include <QNetworkAccessManager>
#include <QNetworkReply>

#include <benchmark/benchmark.h>

#include <cstdio>
#include <memory>

using namespace VexaRuntimeQt;

namespace {

constexpr int query_feature_count = 1000;
constexpr int set_feature_count = 50000;
constexpr int query_map_count = 100000;

// Main fills these once the application object exists. The benchmarks read replay_layer_url, so it
// has to be set before they run.
std::unique_ptr<TestPortalServer> server;
QByteArray reply_bytes;
QString replay_layer_url;

// Lays the parcels out 40 to a row, with the remainder as column and the whole-number quotient as
// row: feature 41 falls at x 10.01, y 45.01. Each outline ends on its first point, as a ring must,
// and its 0.005 sides stay within the 0.01 step, so neighbours do not touch.
void load_features()
{
    QJsonArray features;
    for (int i = 0; i < query_feature_count; ++i) {
        const double x = 10.0 + (i % 40) * 0.01;
        const double y = 45.0 + (i / 40) * 0.01;
        features.append(QJsonObject {
            { "attributes",
                QJsonObject { { "NAME", QStringLiteral("Parcel %1").arg(i) }, { "POP", i }, { "AREA", i * 0.75 },
                    { "NOTE", QStringLiteral("note %1").arg(i % 17) } } },
            { "geometry",
                QJsonObject { { "rings",
                    QJsonArray { QJsonArray { QJsonArray { x, y }, QJsonArray { x, y + 0.005 },
                        QJsonArray { x + 0.005, y + 0.005 }, QJsonArray { x, y } } } } } } });
    }
    const QJsonObject load { { "load", QJsonObject { { "service", "Query" }, { "layer", 0 }, { "features", features } } } };
    StandInControl::send(server->httpUrl(QStringLiteral("/_server/featureservice")), "POST",
        QJsonDocument(load).toJson(QJsonDocument::Compact));
}

// Waits for the reply in a local event loop. The finished signal follows a network error too, so
// the wait ends either way; the reply is deleted before the manager that is its parent.
QByteArray bare_get(const QUrl& url)
{
    QNetworkAccessManager manager;
    QNetworkReply* reply = manager.get(QNetworkRequest(url));
    QEventLoop loop;
    QObject::connect(reply, &QNetworkReply::finished, &loop, &QEventLoop::quit);
    loop.exec();
    const QByteArray body = reply->readAll();
    delete reply;
    return body;
}

std::unique_ptr<Replay_thread> replay;

Query all_features()
{
    Query query;
    query.setWhere(QStringLiteral("1=1"));
    return query;
}

// The count starts at -1 and only the completion handler changes it, so an error cannot pass for
// an answer, not even for an empty one, which gives 0. The handler owns the set it receives and
// deletes it.
int bare_query(QueryTask& task)
{
    int count = -1;
    QEventLoop loop;
    const auto done = QObject::connect(&task, &QueryTask::queryTaskComplete, &loop, [&](FeatureSet* set) {
        count = set->features().size();
        delete set;
        loop.quit();
    });
    const auto failed = QObject::connect(&task, &QueryTask::queryTaskError, &loop, [&] { loop.quit(); });
    task.executeAsync(all_features());
    // Calling quit does nothing to a loop that is not running yet, so this wait relies on the
    // signals arriving after executeAsync has returned.
    loop.exec();
    QObject::disconnect(done);
    QObject::disconnect(failed);
    return count;
}

int qml_query(QmlQueryTask& task)
{
    QEventLoop loop;
    const auto changed = QObject::connect(&task, &QmlQueryTask::queryTaskStatusChanged, &loop, [&] {
        // Starting the query may itself change the status; quitting on that change would read the
        // result before the answer is there.
        if (task.queryTaskStatus() != QmlEnums::QueryTaskStatusInProgress)
            loop.quit();
    });
    task.execute(QVariantMap { { "where", "1=1" } });
    loop.exec();
    QObject::disconnect(changed);
    // The reader owns the wrapper that queryResult hands out; without the unique_ptr each
    // iteration would leave one behind. A null result becomes -1, which matches no expected count.
    std::unique_ptr<QmlFeatureSet> result(task.queryResult());
    return result ? result->count() : -1;
}

void bare_query_task(benchmark::State& state)
{
    QueryTask task(replay_layer_url, nullptr);
    for (auto _ : state) {
        if (bare_query(task) != query_feature_count)
            state.SkipWithError("wrong count");
    }
}

void qml_query_task(benchmark::State& state)
{
    QmlQueryTask task;
    task.setUrl(replay_layer_url);
    for (auto _ : state) {
        if (qml_query(task) != query_feature_count)
            state.SkipWithError("wrong count");
    }
}

// Builds points along a line: index 2 gets OBJECTID 3, NAME "2" and x 0.002.
std::shared_ptr<FeatureSet> big_set()
{
    QJsonArray features;
    for (int i = 0; i < set_feature_count; ++i) {
        features.append(QJsonObject { { "attributes", QJsonObject { { "OBJECTID", i + 1 }, { "NAME", QString::number(i) } } },
            { "geometry", QJsonObject { { "x", i * 0.001 }, { "y", 1.0 } } } });
    }
    const QJsonObject json { { "objectIdFieldName", "OBJECTID" }, { "geometryType", "vexaGeometryPoint" },
        { "features", features } };
    auto set = std::make_shared<FeatureSet>();
    set->setJson(QString::fromUtf8(QJsonDocument(json).toJson(QJsonDocument::Compact)));
    return set;
}

// Calls the list property's own count and at functions with its address, as the QML engine does to
// walk a list. The sum of non-null results depends on every read, so the timed callers can hand it
// to DoNotOptimize to keep the reads.
int read_all_graphics(QmlFeatureSet& wrapper)
{
    QQmlListProperty<QmlGraphic> graphics = wrapper.graphics();
    const int count = graphics.count(&graphics);
    int found = 0;
    for (int i = 0; i < count; ++i)
        found += graphics.at(&graphics, i) != nullptr;
    return found;
}

void graphics_first_read(benchmark::State& state)
{
    for (auto _ : state) {
        // Wrappers made in one iteration would be found again in the next, so each iteration needs
        // a new set, built with the clock stopped.
        state.PauseTiming();
        std::shared_ptr<FeatureSet> set = big_set();
        QmlFeatureSet wrapper(set, nullptr);
        state.ResumeTiming();
        benchmark::DoNotOptimize(read_all_graphics(wrapper));
        state.PauseTiming();
        set.reset();
        // No event loop runs here, so objects given to deleteLater would stay queued from one
        // iteration to the next; this carries out their deletion, untimed.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        state.ResumeTiming();
    }
}

void graphics_second_read(benchmark::State& state)
{
    std::shared_ptr<FeatureSet> set = big_set();
    QmlFeatureSet wrapper(set, nullptr);
    // This untimed read makes the wrappers, so that even the first timed iteration only finds
    // them.
    read_all_graphics(wrapper);
    for (auto _ : state)
        benchmark::DoNotOptimize(read_all_graphics(wrapper));
}

// The maps a script hands to queryFeatures or execute: a where clause and a
// few of the keys it changes, so that the keys it leaves out are filled.
QVariantList query_maps()
{
    QVariantList maps;
    maps.reserve(query_map_count);
    for (int i = 0; i < query_map_count; ++i) {
        // For i = 7 the map holds where "OBJECTID > 7", objectIds "7,8" and returnZ false; an even
        // i gives true.
        maps.append(QVariantMap { { "where", QStringLiteral("OBJECTID > %1").arg(i) }, { "outFields", "NAME,POP" },
            { "objectIds", QStringLiteral("%1,%2").arg(i).arg(i + 1) }, { "returnZ", (i % 2) == 0 } });
    }
    return maps;
}

// No map has a returnGeometry key, so each true comes from a default and not from the map. Added
// up as 0 or 1 they must reach 100,000; one map short and the run is reported as an error.
void query_from_maps(benchmark::State& state)
{
    const QVariantList maps = query_maps();
    for (auto _ : state) {
        int kept = 0;
        for (const QVariant& map : maps)
            kept += QmlQuery::rtQuery(map).returnGeometry();
        if (kept != query_map_count)
            state.SkipWithError("a map lost the query's geometry");
    }
    state.SetItemsProcessed(state.iterations() * query_map_count);
}

// The public reader on the JSON texts of the same maps: what the QML side
// adds is the map's conversion to text and the defaults it fills.
void bare_query_from_text(benchmark::State& state)
{
    QStringList texts;
    texts.reserve(query_map_count);
    for (const QVariant& map : query_maps())
        texts.append(QString::fromUtf8(
            QJsonDocument(QJsonObject::fromVariantMap(map.toMap())).toJson(QJsonDocument::Compact)));
    for (auto _ : state) {
        int read = 0;
        for (const QString& text : texts) {
            // A new Query for each text, so that a where clause left from the text before cannot
            // hide one that was not read.
            Query query;
            query.setJson(text);
            read += !query.where().isEmpty();
        }
        if (read != query_map_count)
            state.SkipWithError("a text lost its where clause");
    }
    state.SetItemsProcessed(state.iterations() * query_map_count);
}

} // namespace

// Repetitions adds "/repeats:5" to the run's name, and main gives the reporter that full name;
// changing the 5 here or on the next line means changing it there.
BENCHMARK(bare_query_task)->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly(true);
BENCHMARK(qml_query_task)->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly(true);
// The count is fixed because the library otherwise picks iterations by timed work, which leaves
// out the paused building of each 50,000-feature set.
BENCHMARK(graphics_first_read)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(graphics_second_read)->Unit(benchmark::kMillisecond);
BENCHMARK(bare_query_from_text)->Unit(benchmark::kMillisecond)->Repetitions(3)->ReportAggregatesOnly(true);
BENCHMARK(query_from_maps)->Unit(benchmark::kMillisecond)->Repetitions(3)->ReportAggregatesOnly(true);

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QCoreApplication app(argc, argv);
    // Off as a QML engine's set-up turns them: the wrappers' debug lines
    // would be timed too.
    QLoggingCategory::setFilterRules(QStringLiteral("Terrix.*.debug=false"));
    server = std::make_unique<TestPortalServer>();
    if (!server->isRunning())
        return 1;
    load_features();
    {
        // This query checks that all 1,000 features were loaded, and leaves its request as the
        // last one the server recorded.
        QueryTask task(server->httpUrl(QStringLiteral("/server/rest/services/Query/FeatureServer/0")).toString(), nullptr);
        std::unique_ptr<FeatureSet> first(task.execute(all_features()));
        if (!first || first->features().size() != query_feature_count)
            return 2;
    }
    // Has to be read before another request is sent. Fetching its path and query again gives the
    // body that the replay thread then serves to both tasks.
    const RecordedRequest sent = server->requests().last();
    reply_bytes = bare_get(server->httpUrl(sent.path + QLatin1Char('?') + sent.query));
    replay = std::make_unique<Replay_thread>(reply_bytes);
    replay_layer_url
        = QStringLiteral("http://127.0.0.1:%1/server/rest/services/Query/FeatureServer/0").arg(replay->port());

    benchmark::Initialize(&argc, argv);
    Ratio_reporter reporter({ { "qml_query_task/repeats:5", "bare_query_task/repeats:5" } });
    benchmark::RunSpecifiedBenchmarks(&reporter);
    std::printf("\nresident memory added by the first read of %d graphics\n", set_feature_count);
    // A new set, whose graphics have not been read yet, built ahead of peak_mib so that only the
    // read runs inside the measured function.
    std::shared_ptr<FeatureSet> set = big_set();
    QmlFeatureSet wrapper(set, nullptr);
    std::printf("  %-44s %8.1f MiB\n", "QmlFeatureSet graphics, first read",
        peak_mib([&] { benchmark::DoNotOptimize(read_all_graphics(wrapper)); }));
    // Both are globals and would otherwise outlive app, which is destroyed when main returns.
    replay.reset();
    server.reset();
    return 0;
}
