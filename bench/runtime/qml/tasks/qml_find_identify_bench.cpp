// The QML find and identify tasks beside the bare public tasks, each on one
// recorded answer replayed by a small server on its own thread: a find of
// 1,000 results whose every result is read (the QML side through
// findResults, one wrapper per element: the wrapper cost per result), and an
// identify of 100 results (aim: overhead <= 10 %).

#include "geometry/QmlEnvelope.h"
#include "geometry/QmlGeometry.h"
#include "geometry/QmlGeometryFactory.h"
#include "tasks/QmlFindResult.h"
#include "tasks/QmlFindTask.h"
#include "tasks/QmlIdentifyParameters.h"
#include "tasks/QmlIdentifyResult.h"
#include "tasks/QmlIdentifyTask.h"

#include "geometry/Envelope.h"
#include "geometry/Point.h"
#include "tasks/FindParameters.h"
#include "tasks/FindResult.h"
#include "tasks/FindTask.h"
#include "tasks/IdentifyParameters.h"
#include "tasks/IdentifyResult.h"
#include "tasks/IdentifyTask.h"

#include "support/Ratio_reporter.h"
#include "support/Replay_server.h"

#include <QCoreApplication>
#include <QEventLoop>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLoggingCategory>

#include <benchmark/benchmark.h>

#include <memory>

using namespace VexaRuntimeQt;

namespace {

constexpr int find_result_count = 1000;
constexpr int identify_result_count = 100;

std::unique_ptr<Replay_thread> find_replay;
std::unique_ptr<Replay_thread> identify_replay;

// A service's answer of `count` results of points with four attributes.
QByteArray results_reply(int count, bool found)
{
    QJsonArray results;
    for (int i = 0; i < count; ++i) {
        QJsonObject result { { "layerId", i % 3 }, { "layerName", QStringLiteral("Layer %1").arg(i % 3) },
            { "displayFieldName", "NAME" }, { "value", QStringLiteral("Parcel %1").arg(i) },
            { "attributes",
                QJsonObject { { "OBJECTID", i + 1 }, { "NAME", QStringLiteral("Parcel %1").arg(i) }, { "POP", i },
                    { "AREA", i * 0.75 } } },
            { "geometry", QJsonObject { { "x", i * 0.01 }, { "y", 45.0 }, { "spatialReference", QJsonObject { { "wkid", 4326 } } } } } };
        if (found)
            result.insert("foundFieldName", "NAME");
        results.append(result);
    }
    return QJsonDocument(QJsonObject { { "results", results } }).toJson(QJsonDocument::Compact);
}

QString service_url(const Replay_thread& replay)
{
    return QStringLiteral("http://127.0.0.1:%1/server/rest/services/Query/MapServer").arg(replay.port());
}

FindParameters find_parameters()
{
    FindParameters parameters;
    parameters.setSearchText(QStringLiteral("Parcel"));
    return parameters;
}

IdentifyParameters identify_parameters()
{
    IdentifyParameters parameters;
    parameters.setGeometry(Point(1, 45, SpatialReference(4326)));
    parameters.setMapExtent(Envelope(0, 40, 20, 50, SpatialReference(4326)));
    parameters.setMapWidth(400);
    parameters.setMapHeight(200);
    parameters.setDPI(96);
    return parameters;
}

void bare_find(benchmark::State& state)
{
    FindTask task(service_url(*find_replay), nullptr);
    for (auto _ : state) {
        int read = 0;
        QEventLoop loop;
        const auto done = QObject::connect(&task, &FindTask::findTaskComplete, &loop, [&](const QList<FindResult*>& results) {
            for (FindResult* result : results) {
                read += !result->value().isEmpty();
                delete result;
            }
            loop.quit();
        });
        const auto failed = QObject::connect(&task, &FindTask::findTaskError, &loop, [&] { loop.quit(); });
        task.executeAsync(find_parameters());
        loop.exec();
        QObject::disconnect(done);
        QObject::disconnect(failed);
        if (read != find_result_count)
            state.SkipWithError("wrong count");
    }
}

void qml_find(benchmark::State& state)
{
    QmlFindTask task;
    task.setUrl(service_url(*find_replay));
    for (auto _ : state) {
        QEventLoop loop;
        const auto changed = QObject::connect(&task, &QmlFindTask::findTaskStatusChanged, &loop, [&] {
            if (task.findTaskStatus() != QmlEnums::FindTaskStatusInProgress)
                loop.quit();
        });
        task.execute(QVariantMap { { "searchText", "Parcel" } });
        loop.exec();
        QObject::disconnect(changed);
        int read = 0;
        for (const QVariant& element : task.findResults()) {
            std::unique_ptr<QObject> wrapper(element.value<QObject*>());
            read += !static_cast<QmlFindResult*>(wrapper.get())->value().toString().isEmpty();
        }
        if (read != find_result_count)
            state.SkipWithError("wrong count");
    }
}

// The results' own reading, apart from the request: what findResults adds
// per result is this beside reading the public results directly.
void find_results_read(benchmark::State& state)
{
    QmlFindTask task;
    task.setUrl(service_url(*find_replay));
    QEventLoop loop;
    QObject::connect(&task, &QmlFindTask::findTaskStatusChanged, &loop, [&] {
        if (task.findTaskStatus() != QmlEnums::FindTaskStatusInProgress)
            loop.quit();
    });
    task.execute(QVariantMap { { "searchText", "Parcel" } });
    loop.exec();
    for (auto _ : state) {
        int read = 0;
        for (const QVariant& element : task.findResults()) {
            std::unique_ptr<QObject> wrapper(element.value<QObject*>());
            read += !static_cast<QmlFindResult*>(wrapper.get())->value().toString().isEmpty();
        }
        benchmark::DoNotOptimize(read);
    }
    state.SetItemsProcessed(state.iterations() * find_result_count);
}

void bare_identify(benchmark::State& state)
{
    IdentifyTask task;
    task.setUrl(service_url(*identify_replay));
    for (auto _ : state) {
        int read = 0;
        QEventLoop loop;
        const auto done = QObject::connect(
            &task, &IdentifyTask::identifyTaskComplete, &loop, [&](const QList<IdentifyResult*>& results) {
                for (IdentifyResult* result : results) {
                    read += result->layerId() >= 0;
                    delete result;
                }
                loop.quit();
            });
        const auto failed = QObject::connect(&task, &IdentifyTask::identifyTaskError, &loop, [&] { loop.quit(); });
        task.executeAsync(identify_parameters());
        loop.exec();
        QObject::disconnect(done);
        QObject::disconnect(failed);
        if (read != identify_result_count)
            state.SkipWithError("wrong count");
    }
}

void qml_identify(benchmark::State& state)
{
    QmlIdentifyTask task;
    task.setUrl(service_url(*identify_replay));
    const IdentifyParameters values = identify_parameters();
    QmlIdentifyParameters parameters;
    const std::unique_ptr<QmlGeometry> point(QmlGeometryFactory::create(values.geometry(), nullptr));
    QmlEnvelope extent(values.mapExtent(), nullptr);
    parameters.setGeometry(point.get());
    parameters.setMapExtent(&extent);
    parameters.setMapWidth(values.mapWidth());
    parameters.setMapHeight(values.mapHeight());
    parameters.setDPI(values.DPI());
    QmlIdentifyParameters* wrapper = &parameters;
    for (auto _ : state) {
        QEventLoop loop;
        const auto changed = QObject::connect(&task, &QmlIdentifyTask::identifyTaskStatusChanged, &loop, [&] { loop.quit(); });
        task.execute(QVariant::fromValue<QObject*>(wrapper));
        loop.exec();
        QObject::disconnect(changed);
        int read = 0;
        for (const QVariant& element : task.identifyResult()) {
            std::unique_ptr<QObject> result(element.value<QObject*>());
            read += static_cast<QmlIdentifyResult*>(result.get())->layerId() >= 0;
        }
        if (read != identify_result_count)
            state.SkipWithError("wrong count");
    }
}

} // namespace

BENCHMARK(bare_find)->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly(true);
BENCHMARK(qml_find)->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly(true);
BENCHMARK(find_results_read)->Unit(benchmark::kMicrosecond);
BENCHMARK(bare_identify)->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly(true);
BENCHMARK(qml_identify)->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly(true);

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QCoreApplication app(argc, argv);
    // Off as a QML engine's set-up turns them: the wrappers' debug lines
    // would be timed too.
    QLoggingCategory::setFilterRules(QStringLiteral("Terrix.*.debug=false"));
    find_replay = std::make_unique<Replay_thread>(results_reply(find_result_count, true));
    identify_replay = std::make_unique<Replay_thread>(results_reply(identify_result_count, false));
    benchmark::Initialize(&argc, argv);
    Ratio_reporter reporter({ { "qml_find/repeats:5", "bare_find/repeats:5" },
        { "qml_identify/repeats:5", "bare_identify/repeats:5" } });
    benchmark::RunSpecifiedBenchmarks(&reporter);
    find_replay.reset();
    identify_replay.reset();
    return 0;
}
