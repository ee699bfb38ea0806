// The map's view conversions beside the engine map's own: 1e5 toMapPoint and
// toScreenPoint calls against the engine's to_map_point and to_screen_point
// on the same points (the API's overhead, aimed at 10 % at most); and a
// one-finger touch sequence of 1,000 updates through the map's touch
// handling, whose view moves by exactly one engine pan an update.

#include "geometry/Envelope.h"
#include "geometry/Point.h"

#include "Bench_map.h"

#include "geometry/model/Point.h"
#include "map_renderer/map/Map.h"

#include "support/Ratio_reporter.h"

#include <QGuiApplication>
#include <QTouchDevice>
#include <QTouchEvent>

#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

namespace {

using namespace VexaRuntimeQt;

constexpr int point_count = 100000;
constexpr int touch_updates = 1000;

// A ready map of 512 × 512 view pixels, turned by 37 degrees.
struct Turned_map : bench::Ready_map
{
    Turned_map()
        : Ready_map(3857, -1e6, -1e6, 1e6, 1e6, true)
    {
        map.setExtent(Envelope(0, 0, 5120, 5120));
        engine().set_rotation(37);
    }
};

Turned_map& ready_map()
{
    static Turned_map& ready = *new Turned_map;
    return ready;
}

void to_map_point_api(benchmark::State& state)
{
    Map& map = ready_map().map;
    for (auto _ : state) {
        double sum = 0;
        for (int i = 0; i < point_count; ++i)
            sum += map.toMapPoint(i % 512, (i * 7) % 512).x();
        benchmark::DoNotOptimize(sum);
    }
}

// The engine's conversion of the view points, each result summed as `take`
// makes it a number.
template <typename Take>
void engine_to_map_points(benchmark::State& state, Take take)
{
    auto& engine = ready_map().engine();
    for (auto _ : state) {
        double sum = 0;
        for (int i = 0; i < point_count; ++i) {
            double x = 0;
            double y = 0;
            engine.to_map_point(static_cast<float>(i % 512), static_cast<float>((i * 7) % 512), x, y);
            sum += take(x, y);
        }
        benchmark::DoNotOptimize(sum);
    }
}

// The same of the map points.
template <typename Take>
void engine_to_screen_points(benchmark::State& state, Take take)
{
    auto& engine = ready_map().engine();
    for (auto _ : state) {
        double sum = 0;
        for (int i = 0; i < point_count; ++i) {
            float x = 0;
            float y = 0;
            engine.to_screen_point(i % 5120, (i * 7) % 5120, x, y);
            sum += take(x, y);
        }
        benchmark::DoNotOptimize(sum);
    }
}

void to_map_point_engine(benchmark::State& state)
{
    engine_to_map_points(state, [](double x, double) { return x; });
}

// The map points, made before the timing.
const std::vector<Point>& map_points()
{
    static const std::vector<Point>& points = *[] {
        auto* made = new std::vector<Point>;
        made->reserve(point_count);
        for (int i = 0; i < point_count; ++i)
            made->emplace_back(i % 5120, (i * 7) % 5120);
        return made;
    }();
    return points;
}

void to_screen_point_api(benchmark::State& state)
{
    Map& map = ready_map().map;
    const std::vector<Point>& points = map_points();
    for (auto _ : state) {
        double sum = 0;
        for (const Point& point : points)
            sum += map.toScreenPoint(point).x();
        benchmark::DoNotOptimize(sum);
    }
}

void to_screen_point_engine(benchmark::State& state)
{
    engine_to_screen_points(state, [](float x, float) { return x; });
}

// The engine's conversions that also make the engine point a public Point
// holds: what the public call adds beyond its result value.
void to_map_point_engine_value(benchmark::State& state)
{
    engine_to_map_points(
        state, [](double x, double y) { return std::make_shared<Vexa_runtimecore::Geometry::Point>(x, y)->get_x(); });
}

void to_screen_point_engine_value(benchmark::State& state)
{
    engine_to_screen_points(
        state, [](float x, float y) { return std::make_shared<Vexa_runtimecore::Geometry::Point>(x, y)->get_x(); });
}

QTouchEvent touch(QEvent::Type type, QPointF start, QPointF last, QPointF now, Qt::TouchPointState state)
{
    static QTouchDevice* device = [] {
        auto* made = new QTouchDevice;
        made->setType(QTouchDevice::TouchScreen);
        return made;
    }();
    QTouchEvent::TouchPoint point(0);
    point.setState(state);
    point.setStartPos(start);
    point.setLastPos(last);
    point.setPos(now);
    return QTouchEvent(type, device, Qt::NoModifier, state, { point });
}

void touch_sequence(benchmark::State& state)
{
    Turned_map& ready = ready_map();
    Map_impl& impl = *ready.map.implementation();
    ready.engine().set_rotation(0);
    double pans_per_update = 0;
    for (auto _ : state) {
        // Each sequence starts from the same view.
        state.PauseTiming();
        ready.map.setExtent(Envelope(0, 0, 5120, 5120));
        state.ResumeTiming();
        const Point before = impl.extent_center();
        const QPointF start(256, 256);
        QTouchEvent begin = touch(QEvent::TouchBegin, start, start, start, Qt::TouchPointPressed);
        impl.touch_event(&begin, false);
        // The first update passes the tolerance; each later one pans a pixel.
        QPointF at = start + QPointF(10, 0);
        QTouchEvent first = touch(QEvent::TouchUpdate, start, start, at, Qt::TouchPointMoved);
        impl.touch_event(&first, false);
        for (int i = 1; i < touch_updates; ++i) {
            QTouchEvent update = touch(QEvent::TouchUpdate, start, at, at + QPointF(0.25, 0), Qt::TouchPointMoved);
            impl.touch_event(&update, false);
            at += QPointF(0.25, 0);
        }
        QTouchEvent end = touch(QEvent::TouchEnd, start, at, at, Qt::TouchPointReleased);
        impl.touch_event(&end, false);
        const double moved = (before.x() - impl.extent_center().x()) / ready.map.resolution();
        pans_per_update = moved / (0.25 * (touch_updates - 1));
    }
    state.counters["pans_per_update"] = pans_per_update;
}

} // namespace

BENCHMARK(to_map_point_api)->Name("to_map_point_api")->Unit(benchmark::kMillisecond);
BENCHMARK(to_map_point_engine)->Name("to_map_point_engine")->Unit(benchmark::kMillisecond);
BENCHMARK(to_screen_point_api)->Name("to_screen_point_api")->Unit(benchmark::kMillisecond);
BENCHMARK(to_screen_point_engine)->Name("to_screen_point_engine")->Unit(benchmark::kMillisecond);
BENCHMARK(to_map_point_engine_value)->Name("to_map_point_engine_value")->Unit(benchmark::kMillisecond);
BENCHMARK(to_screen_point_engine_value)->Name("to_screen_point_engine_value")->Unit(benchmark::kMillisecond);
BENCHMARK(touch_sequence)->Name("touch_sequence_1000")->Unit(benchmark::kMillisecond);

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication application(argc, argv);
    benchmark::Initialize(&argc, argv);
    Ratio_reporter reporter(
        {
            { "to_map_point_api", "to_map_point_engine" },
            { "to_screen_point_api", "to_screen_point_engine" },
            { "to_map_point_api", "to_map_point_engine_value" },
            { "to_screen_point_api", "to_screen_point_engine_value" },
        },
        Ratio_reporter::Clock::cpu);
    benchmark::RunSpecifiedBenchmarks(&reporter);
    return 0;
}
