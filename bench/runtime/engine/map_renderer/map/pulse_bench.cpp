// The map's periodic step against the 15 ms frame budget (a limit, not a
// peer): an idle pulse that must publish nothing, pulses over 1, 10 and 100
// layers that change every frame, and the draw snapshot of 100 layers.
#include "geometry/spatial_reference/Spatial_reference.h"
#include "map_renderer/map/Drawable.h"
#include "map_renderer/map/Layer_2D.h"
#include "map_renderer/map/Map.h"

#include <benchmark/benchmark.h>

#include <cstdio>
#include <memory>

namespace {

using namespace Vexa_runtimecore;
using namespace Vexa_runtimecore::Map_renderer;

// The 15 ms in microseconds, the unit in which the benchmarks below report their times.
constexpr double frame_budget_us = 15000;

// A drawable layer whose picture changes, or not, every frame.
class Bench_layer : public Layer_2D, public Drawable
{
public:
    // The layer loads nothing, so it marks itself initialized and sets its spatial reference
    // directly in the constructor.
    explicit Bench_layer(bool changes)
        : Layer_2D(nullptr, layer_kind_graphics)
        , changes(changes)
    {
        m_initialized = true;
        set_spatial_references(Geometry::Spatial_reference::create(3857));
    }
    // Points into the layer itself, so the pointer is valid only as long as the layer lives.
    const Geometry::Envelope_2D* extent() const override { return &opening; }
    bool accepts_spatial_reference(const std::shared_ptr<Geometry::Spatial_reference>&) override { return true; }
    bool prepare(
        std::shared_ptr<Render_properties>& render_properties, const std::shared_ptr<Display_properties>&) override
    {
        // New properties are made on every call, even for an unchanging layer; the return value is
        // what separates the idle case from the changing one. The allocation is part of each
        // measured pulse.
        render_properties = std::make_shared<Render_properties>();
        return changes;
    }
    // Empty, so that the figures hold the map's own bookkeeping and no rendering.
    void draw(const std::shared_ptr<HAL::Device>&, const std::shared_ptr<Render_properties>&,
        const std::shared_ptr<Display_properties>&) override
    { }
    void release_graphics_hardware_resources() override { }
    bool init_graphics_hardware_resources(const std::shared_ptr<HAL::Device>&) override { return true; }
    bool begin_use() override { return Layer_2D::begin_use(); }
    void end_use() override { Layer_2D::end_use(); }

    Geometry::Envelope_2D opening { -1000, -1000, 1000, 1000 };
    bool changes;
};

std::shared_ptr<Map> map_of(int layers, bool changing)
{
    auto map = Map::create(nullptr, nullptr, 96, 72, false, nullptr, 0);
    for (int i = 0; i < layers; ++i)
        map->add_layer(std::make_shared<Bench_layer>(changing));
    map->set_size(800, 600);
    map->graphics_ready();
    // The first pulse after set-up has new state to deal with. Running it here keeps it out of the
    // timing, and idle_pulse relies on it: it treats any later publication as an error.
    map->pulse();
    return map;
}

void report_budget(benchmark::State& state)
{
    state.counters["budget_us"] = frame_budget_us;
}

void idle_pulse(benchmark::State& state)
{
    const auto map = map_of(static_cast<int>(state.range(0)), false);
    bool published = false;
    // Publication is remembered over all iterations. Unlike ||, the |= operator does not
    // short-circuit, so pulse() still runs after the flag has been set.
    for (auto _ : state)
        published |= map->pulse();
    // Marks the benchmark as failed, so a time measured while snapshots were being published is
    // not taken for an idle one.
    if (published)
        state.SkipWithError("an idle pulse published a snapshot");
    report_budget(state);
}

void changing_pulse(benchmark::State& state)
{
    const auto map = map_of(static_cast<int>(state.range(0)), true);
    for (auto _ : state)
        benchmark::DoNotOptimize(map->pulse());
    report_budget(state);
}

void clone_for_draw(benchmark::State& state)
{
    // The layers change, but no pulse runs inside the loop: only the cloning is timed.
    const auto map = map_of(static_cast<int>(state.range(0)), true);
    Map::Layer_manager manager(map);
    // Inserting at the manager's current count appends, which keeps the map's layer order.
    for (int i = 0; i < map->layer_count(); ++i)
        manager.insert_at(map->layer_at(i), manager.layer_count());
    // The display properties are set before the draw list is built. Both steps happen once, ahead
    // of the loop, so each iteration clones the same finished list.
    manager.m_sp_display_properties = map->display_properties();
    manager.build_draw_list(manager.layers());
    for (auto _ : state)
        benchmark::DoNotOptimize(manager.clone_for_draw());
    report_budget(state);
}

} // namespace

BENCHMARK(idle_pulse)->Arg(10)->Unit(benchmark::kMicrosecond);
// The arguments are layer counts; three sizes show how the cost of a pulse grows with the number
// of changing layers.
BENCHMARK(changing_pulse)->Arg(1)->Arg(10)->Arg(100)->Unit(benchmark::kMicrosecond);
BENCHMARK(clone_for_draw)->Arg(100)->Unit(benchmark::kMicrosecond);

int main(int argc, char** argv)
{
    std::puts("The frame budget of 15 ms is a limit, not a peer: every figure must stay far below budget_us");
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
}
