// Screen-to-map and map-to-screen conversions of the engine map per second on
// 10^6 random points at rotations 0 and 37 degrees, beside GEOS transforming a
// point geometry through GEOSGeom_transformXY with the same view affine (aim:
// at least 1) and beside the bare affine of Geometry::Transformation_2D; then
// adding and removing 1,000 layers.
#include "geometry/base/Transformation_2D.h"
#include "geometry/spatial_reference/Spatial_reference.h"
#include "map_renderer/display/Display_properties.h"
#include "map_renderer/map/Layer_2D.h"
#include "map_renderer/map/Map.h"

#include <benchmark/benchmark.h>
#include <geos_c.h>

#include <cstdio>
#include <random>
#include <vector>

namespace {

using namespace Vexa_runtimecore;
using namespace Vexa_runtimecore::Map_renderer;

constexpr int point_count = 1000000;

class Bench_layer : public Layer_2D
{
public:
    Bench_layer()
        : Layer_2D(nullptr, layer_kind_graphics)
    { }
};

// Builds the 800 by 600 view that the conversions share, differing only in rotation (degrees). The
// extent is the same rectangle from which points() draws its map coordinates, so change the two
// together.
std::shared_ptr<Map> view(double rotation)
{
    auto map = Map::create(nullptr, nullptr, 96, 72, false, nullptr, 0);
    map->set_size(800, 600);
    map->set_extent({ 1000, 2000, 2600, 2600 });
    {
        // The spatial reference is set with the display mutex held. The braces end the lock before
        // set_rotation is called.
        std::lock_guard lock(map->display_mutex());
        map->set_spatial_reference(Geometry::Spatial_reference::create_local());
    }
    map->set_rotation(rotation);
    return map;
}

// Both vectors hold x and y alternately, so point k sits at 2k and 2k + 1. The element types are
// those the map's conversions take: float for the screen, double for the map.
struct Points
{
    std::vector<float> screen;
    std::vector<double> map;
};

const Points& points()
{
    // Built once, on the first call, and shared by all conversion benchmarks. They call points()
    // before their timed loops, so generating the million points is never measured.
    static const Points p = [] {
        Points out;
        std::mt19937 random(146);
        std::uniform_real_distribution<float> x(0, 800);
        std::uniform_real_distribution<float> y(0, 600);
        std::uniform_real_distribution<double> mx(1000, 2600);
        std::uniform_real_distribution<double> my(2000, 2600);
        for (int i = 0; i < point_count; ++i) {
            out.screen.push_back(x(random));
            out.screen.push_back(y(random));
            out.map.push_back(mx(random));
            out.map.push_back(my(random));
        }
        return out;
    }();
    return p;
}

// The screen-to-map affine of the view, with the y flip folded in.
Geometry::Transformation_2D screen_affine(const Map& map)
{
    const auto d = map.display_properties();
    // Turns a y measured down from the top into one measured up from the bottom: with height 600,
    // y = 0 becomes 600 and y = 450 becomes 150. The flip has to act before the view's affine; the
    // other way round it would mirror map coordinates about a screen height.
    Geometry::Transformation_2D t { 1, 0, 0, 0, -1, static_cast<double>(d->height) };
    t.multiply(d->screen_to_map);
    return t;
}

// Converts every point of coordinates (x, y pairs) through the map.
template <typename Out, typename In, typename Convert>
void convert_all(benchmark::State& state, const std::vector<In>& coordinates, Convert convert)
{
    // The benchmark's argument is the rotation in degrees, 0 or 37. The view is built before the
    // loop and so is not timed.
    const auto map = view(static_cast<double>(state.range(0)));
    for (auto _ : state) {
        Out x = 0, y = 0;
        // Steps over pairs, so the vector must have an even length; 2,000,000 numbers give the
        // 1,000,000 conversions reported as items.
        for (std::size_t i = 0; i < coordinates.size(); i += 2) {
            convert(*map, coordinates[i], coordinates[i + 1], x, y);
            benchmark::DoNotOptimize(x);
            benchmark::DoNotOptimize(y);
        }
    }
    state.SetItemsProcessed(state.iterations() * point_count);
}

void engine_to_map_point(benchmark::State& state)
{
    // Only the output type is named; the input type and the callable are deduced from the
    // arguments.
    convert_all<double>(state, points().screen,
        [](const Map& map, float sx, float sy, double& mx, double& my) { map.to_map_point(sx, sy, mx, my); });
}

void engine_to_screen_point(benchmark::State& state)
{
    convert_all<float>(state, points().map,
        [](const Map& map, double mx, double my, float& sx, float& sy) { map.to_screen_point(mx, my, sx, sy); });
}

// Callback for GEOS, which passes one coordinate at a time to be changed in place. Both results
// are computed into p before either is written back, since each depends on the old x and the old
// y. Returning 0 would tell GEOS that the transformation failed.
int apply_affine(double* x, double* y, void* data)
{
    const auto& t = *static_cast<const Geometry::Transformation_2D*>(data);
    const auto p = t.transform_xy(*x, *y);
    *x = p.x;
    *y = p.y;
    return 1;
}

void geos_transform_xy(benchmark::State& state)
{
    const auto map = view(static_cast<double>(state.range(0)));
    auto t = screen_affine(*map);
    const auto& s = points().screen;
    // One context serves the whole benchmark; creating and finishing it stay outside the timed
    // loop.
    GEOSContextHandle_t geos = GEOS_init_r();
    for (auto _ : state) {
        for (std::size_t i = 0; i < s.size(); i += 2) {
            // Creating and destroying a geometry for each point is part of the measured time, as
            // that is what converting a point through GEOS takes.
            GEOSGeometry* point = GEOSGeom_createPointFromXY_r(geos, s[i], s[i + 1]);
            // The result is a new geometry and the source is left as it was, so both have to be
            // destroyed below.
            GEOSGeometry* moved = GEOSGeom_transformXY_r(geos, point, apply_affine, &t);
            benchmark::DoNotOptimize(moved);
            GEOSGeom_destroy_r(geos, moved);
            GEOSGeom_destroy_r(geos, point);
        }
    }
    GEOS_finish_r(geos);
    state.SetItemsProcessed(state.iterations() * point_count);
}

// The view's own screen-to-map affine, applied as it stands.
void bare_transformation_2D(benchmark::State& state)
{
    const auto map = view(static_cast<double>(state.range(0)));
    // auto copies the affine out, so it does not depend on how long the returned display
    // properties live. Without the flip the y values differ from the map's, but the arithmetic per
    // point is the same affine.
    const auto t = map->display_properties()->screen_to_map;
    const auto& s = points().screen;
    for (auto _ : state) {
        for (std::size_t i = 0; i < s.size(); i += 2) {
            const auto p = t.transform_xy(s[i], s[i + 1]);
            benchmark::DoNotOptimize(p);
        }
    }
    state.SetItemsProcessed(state.iterations() * point_count);
}

void add_and_remove_layers(benchmark::State& state)
{
    const auto map = view(0);
    const auto count = static_cast<int>(state.range(0));
    for (auto _ : state) {
        // The clock is paused so that constructing the layers does not count.
        state.PauseTiming();
        std::vector<std::shared_ptr<Layer>> layers;
        for (int i = 0; i < count; ++i)
            layers.push_back(std::make_shared<Bench_layer>());
        state.ResumeTiming();
        for (const auto& layer : layers)
            map->add_layer(layer);
        // Going from the top down keeps every remaining index valid. Counting up, each removal
        // would shift the rest, and with 1,000 layers the index would run past the end after 500.
        // The map is left as it was found, so every iteration starts alike.
        for (int i = count - 1; i >= 0; --i)
            map->remove_layer_at(i);
    }
    // An item is one layer both added and removed.
    state.SetItemsProcessed(state.iterations() * count);
}

} // namespace

BENCHMARK(engine_to_map_point)->Arg(0)->Arg(37)->Unit(benchmark::kMillisecond);
BENCHMARK(engine_to_screen_point)->Arg(0)->Arg(37)->Unit(benchmark::kMillisecond);
BENCHMARK(geos_transform_xy)->Arg(0)->Arg(37)->Unit(benchmark::kMillisecond);
BENCHMARK(bare_transformation_2D)->Arg(0)->Arg(37)->Unit(benchmark::kMillisecond);
BENCHMARK(add_and_remove_layers)->Arg(1000)->Unit(benchmark::kMillisecond);

int main(int argc, char** argv)
{
    std::puts("bare_transformation_2D does strictly less than the map: no lock, no y flip, no validity test");
    benchmark::AddCustomContext("aim", "map conversions per second at least those of GEOSGeom_transformXY");
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
}
