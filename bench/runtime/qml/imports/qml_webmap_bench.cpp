// Loading a web map of 50 operational layers from the portal stand-in
// (tests/servers) until every layer has initialised: the WebMap of
// Terrix.Velkit.Runtime.WebMap given the item id, beside a script that
// downloads the same item with the same portal tasks and makes the same
// layers itself with TerrixRuntime.createObject and addLayer
// (webmap_bench.qml); and the script's createObject calls alone, to show
// their share. The plugins are loaded from the build's bin/qml, in a real
// window (Xvfb here):
//   xvfb-run -a -s "-screen 0 1280x1024x24" env QSG_RENDER_LOOP=basic build-bench/bench/bin/runtime_qml_imports_bench

#include "support/Ratio_reporter.h"

#include "Qml_bench_scene.h"

#include <QElapsedTimer>
#include <QGuiApplication>

#include <benchmark/benchmark.h>

#include <memory>

namespace {

constexpr int window_width = 512;
constexpr int window_height = 384;

// The scene of every run.
std::unique_ptr<Qml_bench_scene>& scene_instance()
{
    static std::unique_ptr<Qml_bench_scene> scene;
    return scene;
}

Qml_bench_scene& shared_scene()
{
    if (!scene_instance())
        scene_instance() = std::make_unique<Qml_bench_scene>(QStringLiteral(BENCH_QML), window_width, window_height);
    return *scene_instance();
}

// One load a iteration, timed from the start to the last layer's
// initialisation; the map is dropped outside the time.
void load(benchmark::State& state, const char* start)
{
    Qml_bench_scene& scene = shared_scene();
    if (!scene.errors.isEmpty()) {
        state.SkipWithError(scene.errors.toUtf8().constData());
        return;
    }
    for (auto _ : state) {
        QElapsedTimer timer;
        timer.start();
        QVariant made;
        QMetaObject::invokeMethod(scene.harness.get(), start, Q_RETURN_ARG(QVariant, made));
        QObject* map = made.value<QObject*>();
        if (!map || !serve_until([&] { return map->property("done").toBool(); })) {
            state.SkipWithError("the layers did not all initialise");
            return;
        }
        state.SetIterationTime(static_cast<double>(timer.nsecsElapsed()) * 1e-9);
        QMetaObject::invokeMethod(scene.harness.get(), "finish");
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QCoreApplication::processEvents();
    }
}

void BM_webmap_load(benchmark::State& state)
{
    load(state, "startWebMap");
}

void BM_script_load(benchmark::State& state)
{
    load(state, "startScript");
}

void BM_script_create_objects(benchmark::State& state)
{
    Qml_bench_scene& scene = shared_scene();
    if (!scene.errors.isEmpty()) {
        state.SkipWithError(scene.errors.toUtf8().constData());
        return;
    }
    for (auto _ : state) {
        QVariant count;
        QMetaObject::invokeMethod(scene.harness.get(), "createOnly", Q_RETURN_ARG(QVariant, count));
        benchmark::DoNotOptimize(count);
        state.PauseTiming();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        state.ResumeTiming();
    }
}

} // namespace

BENCHMARK(BM_webmap_load)->UseManualTime()->Unit(benchmark::kMillisecond)->MinTime(5.0)->Repetitions(3);
BENCHMARK(BM_script_load)->UseManualTime()->Unit(benchmark::kMillisecond)->MinTime(5.0)->Repetitions(3);
BENCHMARK(BM_script_create_objects)->Unit(benchmark::kMillisecond)->Repetitions(3);

int main(int argc, char** argv)
{
    use_gles_without_vsync();
    QGuiApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    // The first ratio is the script's load over the web map's (above 1:
    // the web map is faster); the second the createObject calls' share of
    // the script's load.
    Ratio_reporter reporter(std::vector<std::pair<std::string, std::string>> {
        { "BM_webmap_load/min_time:5.000/repeats:3/manual_time", "BM_script_load/min_time:5.000/repeats:3/manual_time" },
        { "BM_script_load/min_time:5.000/repeats:3/manual_time", "BM_script_create_objects/repeats:3" } });
    benchmark::RunSpecifiedBenchmarks(&reporter);
    scene_instance().reset();
    return 0;
}
