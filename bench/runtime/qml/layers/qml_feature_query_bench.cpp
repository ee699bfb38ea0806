// A queryFeatures round trip of 1,000 features of the portal stand-in's
// feature service (tests/servers): a TerrixFeatureLayer declared in QML,
// from the call to the Completed status with its feature set, beside
// ogr2ogr (gdal-bin) reading the same query URL with GDAL's feature-service
// JSON driver into GeoJSON (aim: ogr2ogr's time / ours >= 1). Run it as
//   build-bench/bench/bin/runtime_qml_layers_feature_query_bench

#include "features/QmlFeatureSet.h"
#include "layers/QmlTerrixFeatureLayer.h"
#include "plugin/QmlUtils.h"

#include "features/FeatureSet.h"

#include "support/Ratio_reporter.h"

#include "StandInControl.h"
#include "TestPortalServer.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QGuiApplication>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QQmlComponent>
#include <QQmlEngine>

#include <benchmark/benchmark.h>

#include <functional>
#include <memory>

namespace {

// Both the number of points stored and the number each benchmark requires back. The y coordinate
// is i / 100, so a count above 9,100 would give latitudes over 90 in the 4326 reference used
// below.
constexpr int feature_count = 1000;

// The stand-in, started once, with the points stored in its "Query"
// service's layer 1; the layer's url.
QString layer_url()
{
    // Constructed on the first call, which comes from a benchmark and so after main has made the
    // application object. The url below is built from this server, so the server has to be
    // declared first.
    static TestPortalServer server;
    static const QString url = [] {
        QJsonArray features;
        // Integer division lays the points out in rows of 100: i = 257 gets NAME P257, POP 57, x
        // 57 and y 2. Positions are distinct, while POP repeats in every row.
        for (int i = 0; i < feature_count; ++i)
            features.append(QJsonObject {
                { "attributes", QJsonObject { { "NAME", QStringLiteral("P%1").arg(i) }, { "POP", i % 100 } } },
                { "geometry",
                    QJsonObject { { "x", i % 100 }, { "y", i / 100 },
                        { "spatialReference", QJsonObject { { "wkid", 4326 } } } } } });
        const QJsonObject command { { "load",
            QJsonObject { { "service", "Query" }, { "layer", 1 }, { "features", features } } } };
        // Runs once, inside the initialiser of url, so the features are sent before either
        // benchmark can get the address to query.
        StandInControl::send(server.httpUrl(QStringLiteral("/_server/featureservice")), "POST",
            QJsonDocument(command).toJson(QJsonDocument::Compact));
        return server.httpUrl(QStringLiteral("/server/rest/services/Query/FeatureServer/1")).toString();
    }();
    return url;
}

bool serve_until(const std::function<bool()>& condition)
{
    QDeadlineTimer deadline(60000);
    // Without a wait-for-more-events flag a pass returns once nothing is pending, so the loop
    // polls instead of sleeping and 5 ms only bounds a busy pass.
    while (!condition() && !deadline.hasExpired())
        QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
    // Tested again so that an answer delivered in the last pass before the deadline still counts.
    return condition();
}

void BM_qml_query_features(benchmark::State& state)
{
    // Declared before the component and the layer, so it is destroyed after both.
    QQmlEngine engine;
    QQmlComponent component(&engine);
    component.setData(QStringLiteral("import Terrix.Velkit.Runtime 1.0\nTerrixFeatureLayer { url: \"%1\" }")
                          .arg(layer_url())
                          .toUtf8(),
        QUrl(QStringLiteral("qrc:/query.qml")));
    // A failed component yields null, and so does a root of another type; both end in the error
    // below.
    std::unique_ptr<QmlTerrixFeatureLayer> layer(qobject_cast<QmlTerrixFeatureLayer*>(component.create()));
    if (!layer) {
        state.SkipWithError("no QML layer");
        return;
    }
    // Keeps the engine's collector from deleting an object that the unique_ptr also deletes.
    QQmlEngine::setObjectOwnership(layer.get(), QQmlEngine::CppOwnership);
    layer->rtLayer()->initialize();
    if (!serve_until([&] { return layer->status() == QmlEnums::LayerStatusInitialized; })) {
        state.SkipWithError("the layer did not initialise");
        return;
    }
    const QVariantMap query { { "where", "1 = 1" }, { "outFields", QStringList { "*" } } };
    for (auto _ : state) {
        layer->queryFeatures(query);
        // From the second iteration the status starts as the previous Completed, so this wait
        // relies on queryFeatures setting it to in progress before returning. A failed query also
        // ends the wait, hence the second test.
        if (!serve_until([&] { return layer->queryFeaturesStatus() != QmlEnums::QueryFeaturesStatusInProgress; })
            || layer->queryFeaturesStatus() != QmlEnums::QueryFeaturesStatusCompleted) {
            state.SkipWithError("the query did not complete");
            return;
        }
        // Takes the set over and deletes it each iteration, within the measured time.
        std::unique_ptr<QmlFeatureSet> result(layer->queryFeaturesResult());
        if (!result || result->rtFeatureSet()->features().size() != feature_count) {
            state.SkipWithError("not every feature came");
            return;
        }
    }
}

void BM_ogr2ogr_query_features(benchmark::State& state)
{
    // %3D is an encoded equals sign, so the filter is 1=1, matching every feature as the layer's
    // query does.
    const QString url = layer_url() + QStringLiteral("/query?where=1%3D1&outFields=*&f=json");
    for (auto _ : state) {
        QProcess ogr;
        // The arguments reach the program without a shell, so the & and * in the address need no
        // quoting.
        ogr.start(QStringLiteral("ogr2ogr"),
            { QStringLiteral("-f"), QStringLiteral("GeoJSON"), QStringLiteral("/vsistdout/"),
                QStringLiteral("ESRIJSON:") + url });
        if (!ogr.waitForFinished(60000) || ogr.exitCode() != 0) {
            state.SkipWithError("ogr2ogr failed");
            return;
        }
        // Output that is not valid JSON gives an empty array, which the count check rejects.
        const QJsonArray features
            = QJsonDocument::fromJson(ogr.readAllStandardOutput()).object().value("features").toArray();
        if (features.size() != feature_count) {
            state.SkipWithError("ogr2ogr did not read every feature");
            return;
        }
    }
}

} // namespace

// The minimum time and repetitions become part of the run's name, so changing them here means
// changing the strings in main too.
BENCHMARK(BM_qml_query_features)->Unit(benchmark::kMillisecond)->MinTime(3.0)->Repetitions(3);
BENCHMARK(BM_ogr2ogr_query_features)->Unit(benchmark::kMillisecond)->MinTime(3.0)->Repetitions(3);

int main(int argc, char** argv)
{
    // Must precede the application object, whose constructor picks the platform plugin.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    QmlUtils::registerTypes("Terrix.Velkit.Runtime");
    benchmark::Initialize(&argc, argv);
    Ratio_reporter reporter(
        { { "BM_qml_query_features/min_time:3.000/repeats:3", "BM_ogr2ogr_query_features/min_time:3.000/repeats:3" } });
    benchmark::RunSpecifiedBenchmarks(&reporter);
    return 0;
}
