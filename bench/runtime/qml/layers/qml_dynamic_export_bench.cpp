// Export round trips of a dynamic map service served by the portal stand-in
// (tests/servers): from the engine's request for a new view to the decoded
// answer handed to the engine image layer and its progress of 100 reported,
// through a TerrixDynamicMapServiceLayer declared in QML (its progress
// property) beside the bare public layer (its layerProgress signal); aimed
// at 10 % overhead at most. Round trips per second are the inverse of the
// times shown. Run it as
//   build-bench/bench/bin/runtime_qml_layers_export_bench

#include "layers/QmlTerrixDynamicMapServiceLayer.h"
#include "plugin/QmlUtils.h"

#include "layers/TerrixDynamicMapServiceLayer.h"
#include "layers/Terrix_dynamic_map_service_impl.h"
#include "map/LayerType.h"

#include "support/Ratio_reporter.h"

#include "TestPortalServer.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QGuiApplication>
#include <QQmlComponent>
#include <QQmlEngine>

#include <benchmark/benchmark.h>

#include <functional>
#include <memory>
#include <random>
#include <vector>

using namespace VexaRuntimeQt;

namespace {

// Views the engine might ask for, one per round trip: every export answers
// a new extent, so no answer is dropped as stale.
struct View
{
    double xmin, ymin, xmax, ymax;
};

const std::vector<View>& views()
{
    static const std::vector<View> list = [] {
        std::mt19937 random(11);
        std::uniform_real_distribution<double> centre_x(-170, 170);
        std::uniform_real_distribution<double> centre_y(-80, 80);
        std::uniform_real_distribution<double> half(0.01, 10);
        std::vector<View> made;
        for (int i = 0; i < 4096; ++i) {
            const double x = centre_x(random), y = centre_y(random), h = half(random);
            made.push_back({ x - h, y - h * 0.75, x + h, y + h * 0.75 });
        }
        return made;
    }();
    return list;
}

// The stand-in's dynamic service, started once for both runs.
QString service_url()
{
    static TestPortalServer server;
    return server.httpUrl(QStringLiteral("/terrix/server/rest/services/WorldDynamic/MapServer")).toString();
}

bool serve_until(const std::function<bool()>& condition)
{
    QDeadlineTimer deadline(60000);
    while (!condition() && !deadline.hasExpired())
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
    return condition();
}

constexpr int picture_width = 512;
constexpr int picture_height = 384;

// One round trip per iteration: the request the engine would make for the
// next view, then events served until the answer is in.
void round_trips(benchmark::State& state, Terrix_dynamic_map_service_impl& impl, const bool& answered)
{
    std::size_t i = 0;
    for (auto _ : state) {
        const View& v = views()[i++ % views().size()];
        impl.on_request_image(picture_width, picture_height, v.xmin, v.ymin, v.xmax, v.ymax);
        if (!serve_until([&] { return answered; })) {
            state.SkipWithError("an export was not answered");
            return;
        }
    }
}

void BM_qml_export_round_trip(benchmark::State& state)
{
    QQmlEngine engine;
    QQmlComponent component(&engine);
    component.setData(QStringLiteral("import Terrix.Velkit.Runtime 1.0\nTerrixDynamicMapServiceLayer { url: \"%1\" }")
                          .arg(service_url())
                          .toUtf8(),
        QUrl(QStringLiteral("qrc:/export.qml")));
    std::unique_ptr<QmlTerrixDynamicMapServiceLayer> layer(
        qobject_cast<QmlTerrixDynamicMapServiceLayer*>(component.create()));
    if (!layer) {
        state.SkipWithError("no QML layer");
        return;
    }
    QQmlEngine::setObjectOwnership(layer.get(), QQmlEngine::CppOwnership);
    layer->rtLayer()->initialize();
    if (!serve_until([&] { return layer->status() == QmlEnums::LayerStatusInitialized; })) {
        state.SkipWithError("the QML layer did not initialise");
        return;
    }
    bool answered = false;
    QObject::connect(layer.get(), &QmlLayer::progressChanged, [&] { answered = layer->progress() == 1.0; });
    round_trips(state, static_cast<Terrix_dynamic_map_service_impl&>(*layer->rtLayer()->implementation()), answered);
}

void BM_public_export_round_trip(benchmark::State& state)
{
    TerrixDynamicMapServiceLayer layer;
    layer.setUrl(service_url());
    layer.initialize();
    if (!serve_until([&] { return layer.status() == LayerStatusInitialized; })) {
        state.SkipWithError("the public layer did not initialise");
        return;
    }
    bool answered = false;
    QObject::connect(&layer, &Layer::layerProgress, [&](int progress) { answered = progress == 100; });
    round_trips(state, static_cast<Terrix_dynamic_map_service_impl&>(*layer.implementation()), answered);
}

} // namespace

BENCHMARK(BM_qml_export_round_trip)->Unit(benchmark::kMillisecond)->MinTime(3.0)->Repetitions(5);
BENCHMARK(BM_public_export_round_trip)->Unit(benchmark::kMillisecond)->MinTime(3.0)->Repetitions(5);

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    QmlUtils::registerTypes("Terrix.Velkit.Runtime");
    benchmark::Initialize(&argc, argv);
    Ratio_reporter reporter({ { "BM_qml_export_round_trip/min_time:3.000/repeats:5",
        "BM_public_export_round_trip/min_time:3.000/repeats:5" } });
    benchmark::RunSpecifiedBenchmarks(&reporter);
    return 0;
}
