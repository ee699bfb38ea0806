// One animation step of the map's label layer against the 15 ms a frame
// may take: 1,000 and 10,000 labels of a bound layer fading in or out, or
// moving to new offsets, each step advancing them by 20 ms of a test clock.
// No peer animates these labels; the figure is budget / step time (at least
// 1 at 1,000 labels is the aim).

#include "carrier_symbol.h"
#include "labeling/engine/Render_position_2D_.h"
#include "local_view_map.h"
#include "map_renderer/display/Performance_counter.h"
#include "map_renderer/label_layer/Label_layer.h"
#include "map_renderer/setup/initialize_map_renderer.h"

#include <benchmark/benchmark.h>

#include <atomic>
#include <chrono>
#include <cstdio>
#include <memory>
#include <random>
#include <thread>
#include <vector>

namespace {

using namespace Vexa_runtimecore;

constexpr int view_side = 512;
constexpr double frame_budget_seconds = 0.015;

std::atomic<std::int64_t> bench_clock_ms { 1'000 };

std::int64_t bench_clock_ticks()
{
    return bench_clock_ms.load();
}

struct Labelled_map
{
    explicit Labelled_map(int count)
    {
        Map_renderer::initialize_map_renderer();
        map = Graphics_layers_test_support::local_view_map(view_side);
        layer = std::dynamic_pointer_cast<Map_renderer::Label_layer>(map->label_layer());
        const auto label_class = label_layer_fixture::carrier_class();
        std::mt19937 random(153);
        std::uniform_real_distribution<double> coordinate(0, view_side);
        for (int i = 0; i < count; ++i) {
            Labeling::Render_position_2D_ position;
            position.set_point({ coordinate(random), coordinate(random) });
            position.set_direction({ 1, 0 });
            ids.push_back(layer->add_label("Label " + std::to_string(i), *label_class, position));
        }
        // Every label drawn once before the steps change it in place.
        while (layer->has_pending_updates())
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        layer->start_step_animation().wait();
    }

    std::shared_ptr<Map_renderer::Map> map;
    std::shared_ptr<Map_renderer::Label_layer> layer;
    std::vector<std::int32_t> ids;
};

// Times steps, restarting the animation with `restart` whenever it ended.
template <typename Restart>
void time_steps(benchmark::State& state, Labelled_map& labels, Restart restart)
{
    double total = 0;
    for (auto _ : state) {
        if (!labels.layer->is_animating())
            restart();
        bench_clock_ms += 20;
        const auto start = std::chrono::steady_clock::now();
        labels.layer->start_step_animation().wait();
        const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        state.SetIterationTime(seconds);
        total += seconds;
    }
    state.counters["budget/ours"] = frame_budget_seconds * static_cast<double>(state.iterations()) / total;
    state.SetItemsProcessed(state.iterations() * static_cast<std::int64_t>(labels.ids.size()));
}

void fade_step(benchmark::State& state)
{
    Labelled_map labels(static_cast<int>(state.range(0)));
    bool visible = true;
    time_steps(state, labels, [&] {
        visible = !visible;
        for (const std::int32_t id : labels.ids)
            labels.layer->set_label_visible(id, visible);
    });
}

void move_step(benchmark::State& state)
{
    Labelled_map labels(static_cast<int>(state.range(0)));
    labels.layer->set_fade_steps(0);
    labels.layer->set_move_steps(10);
    double x = 0;
    time_steps(state, labels, [&] {
        x = x == 0 ? 40 : 0;
        for (const std::int32_t id : labels.ids)
            labels.layer->set_label_offset(id, { x, -x / 2 });
    });
}

} // namespace

BENCHMARK(fade_step)->ArgName("labels")->Arg(1'000)->Arg(10'000)->UseManualTime()->Unit(benchmark::kMicrosecond);
BENCHMARK(move_step)->ArgName("labels")->Arg(1'000)->Arg(10'000)->UseManualTime()->Unit(benchmark::kMicrosecond);

int main(int argc, char** argv)
{
    Map_renderer::Performance_counter::set_source(&bench_clock_ticks, 1'000);
    benchmark::Initialize(&argc, argv);
    std::printf("No peer animates these labels: one label-layer step (every label fading, or moving) against the "
                "15 ms frame budget, as budget/ours.\n");
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
