// A tap on a web map of 20 feature layers with popups, answered by the
// feature-service stand-in (tests/servers): WebMapIdentify from the call to
// its last answer, beside the same 20 queries through bare QueryTasks (the
// share an identify spends in its query tasks); and WebMapSearch sorting
// 1,000 results by moves (the moves counted). The plugins are loaded from
// the build's bin/qml, in a real window (Xvfb here):
//   xvfb-run -a -s "-screen 0 1280x1024x24" env QSG_RENDER_LOOP=basic build-bench/bench/bin/runtime_qml_imports_identify_bench

#include "support/Ratio_reporter.h"

#include "Qml_bench_scene.h"

#include <QElapsedTimer>
#include <QGuiApplication>

#include <benchmark/benchmark.h>

#include <functional>
#include <memory>

namespace {

constexpr int window_width = 512;
constexpr int window_height = 384;

std::unique_ptr<Qml_bench_scene>& scene_instance()
{
    static std::unique_ptr<Qml_bench_scene> scene;
    return scene;
}

// The scene with its web map loaded and viewed at the origin; null with the
// reason in the state when that fails.
Qml_bench_scene* loaded_scene(benchmark::State& state)
{
    if (!scene_instance()) {
        scene_instance() = std::make_unique<Qml_bench_scene>(QStringLiteral(BENCH_QML), window_width, window_height);
        Qml_bench_scene& scene = *scene_instance();
        if (scene.errors.isEmpty()) {
            QMetaObject::invokeMethod(scene.harness.get(), "load");
            if (!serve_until([&] { return scene.harness->property("ready").toBool(); }))
                scene.errors = QStringLiteral("the web map's layers did not all initialise");
            QMetaObject::invokeMethod(scene.harness.get(), "viewAtOrigin");
            QElapsedTimer settle;
            settle.start();
            serve_until([&] { return settle.elapsed() > 2000; });
        }
    }
    Qml_bench_scene& scene = *scene_instance();
    if (!scene.errors.isEmpty()) {
        state.SkipWithError(scene.errors.toUtf8().constData());
        return nullptr;
    }
    return &scene;
}

// Times each call of the harness's method from the call until `done`
// holds; the posted deletions after it are not timed.
void time_each_call(
    benchmark::State& state, const char* method, const std::function<bool(QObject&)>& done, const char* failure)
{
    Qml_bench_scene* scene = loaded_scene(state);
    if (!scene)
        return;
    QObject& harness = *scene->harness;
    for (auto _ : state) {
        QElapsedTimer timer;
        timer.start();
        QMetaObject::invokeMethod(&harness, method);
        if (!serve_until([&] { return done(harness); })) {
            state.SkipWithError(failure);
            return;
        }
        state.SetIterationTime(static_cast<double>(timer.nsecsElapsed()) * 1e-9);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
}

void BM_webmap_identify(benchmark::State& state)
{
    time_each_call(
        state, "tap", [](QObject& harness) { return harness.property("identified").toBool(); },
        "the identify did not end");
}

void BM_bare_query_tasks(benchmark::State& state)
{
    time_each_call(
        state, "bareQueries", [](QObject& harness) { return harness.property("bareRunning").toInt() == 0; },
        "the queries did not end");
}

void BM_sort_results(benchmark::State& state)
{
    Qml_bench_scene* scene = loaded_scene(state);
    if (!scene)
        return;
    int moves = 0;
    for (auto _ : state) {
        state.PauseTiming();
        QMetaObject::invokeMethod(scene->harness.get(), "fillResults", Q_ARG(QVariant, 1000));
        state.ResumeTiming();
        QVariant counted;
        QMetaObject::invokeMethod(scene->harness.get(), "sortResults", Q_RETURN_ARG(QVariant, counted));
        moves = counted.toInt();
    }
    state.counters["moves"] = moves;
}

} // namespace

BENCHMARK(BM_webmap_identify)->UseManualTime()->Unit(benchmark::kMillisecond)->MinTime(3.0)->Repetitions(3);
BENCHMARK(BM_bare_query_tasks)->UseManualTime()->Unit(benchmark::kMillisecond)->MinTime(3.0)->Repetitions(3);
BENCHMARK(BM_sort_results)->Unit(benchmark::kMillisecond)->Repetitions(3);

int main(int argc, char** argv)
{
    use_gles_without_vsync();
    QGuiApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    // The bare queries over the identify: the share of an identify spent in
    // its query tasks.
    Ratio_reporter reporter(std::vector<std::pair<std::string, std::string>> {
        { "BM_webmap_identify/min_time:3.000/repeats:3/manual_time",
            "BM_bare_query_tasks/min_time:3.000/repeats:3/manual_time" } });
    benchmark::RunSpecifiedBenchmarks(&reporter);
    scene_instance().reset();
    return 0;
}
