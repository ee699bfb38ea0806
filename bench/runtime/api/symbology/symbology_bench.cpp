// The public symbols beside the engine symbols they wrap: toImage of a simple
// marker and a simple fill at 64 x 64 against the engine's draw_swatch of the
// same symbol (the API's overhead, aimed at 10 % at most); 1e6 reads of a
// marker's size through a shared copy against the engine field; 1e6 writes
// on a copy of a shared marker (copy-on-write clones each time) against the
// engine's own clone and setter.

#include "symbology/SimpleFillSymbol.h"
#include "symbology/SimpleLineSymbol.h"
#include "symbology/SimpleMarkerSymbol.h"
#include "symbology/Symbol_impl.h"

#include "geometry/Point.h"
#include "geometry/Polygon.h"

#include "geometry/base/Geometry_type.h"
#include "hal/kit/Bitmap.h"
#include "map_renderer/symbols/Simple_fill_symbol.h"
#include "map_renderer/symbols/Simple_marker_symbol.h"

#include "support/Ratio_reporter.h"

#include <benchmark/benchmark.h>

#include <memory>

using namespace VexaRuntimeQt;
namespace Engine = Vexa_runtimecore::Map_renderer;

namespace {

constexpr int swatch_side = 64;
// Operations within one iteration, so a reported millisecond stands for one nanosecond per read or
// write.
constexpr int value_count = 1000000;

// Only the API side needs a real shape; draw_swatch is given just the geometry type.
Polygon area()
{
    Polygon polygon;
    polygon.startPath(0, 0);
    polygon.lineTo(0, 10);
    polygon.lineTo(10, 10);
    polygon.lineTo(10, 0);
    return polygon;
}

// The size 14 is repeated as the width in read_sizes_engine, so that both sides add up the same
// number.
SimpleMarkerSymbol marker()
{
    return SimpleMarkerSymbol(QColor(200, 30, 30), 14, SimpleMarkerSymbolStyleDiamond,
        SimpleLineSymbol(QColor(0, 0, 0), 1, SimpleLineSymbolStyleSolid));
}

SimpleFillSymbol fill()
{
    return SimpleFillSymbol(QColor(30, 120, 200), SimpleFillSymbolStyleSolid,
        SimpleLineSymbol(QColor(0, 0, 0), 2, SimpleLineSymbolStyleSolid));
}

// The very engine symbol the public value holds: both sides draw one object.
std::shared_ptr<Engine::Symbol_2D> engine_of(const Symbol& symbol)
{
    // The cast gives null for a symbol that is not a Symbol_2D, and the callers use the result
    // unchecked: pass only two-dimensional symbols.
    return std::dynamic_pointer_cast<Engine::Symbol_2D>(symbol.get_impl()->engine_symbol());
}

// Built on the first call and kept to the end of the process, so the API and engine benchmarks
// that ask for it get one object.
const SimpleMarkerSymbol& shared_marker()
{
    static const SimpleMarkerSymbol symbol = marker();
    return symbol;
}

const SimpleFillSymbol& shared_fill()
{
    static const SimpleFillSymbol symbol = fill();
    return symbol;
}

void swatch_api(benchmark::State& state, const Symbol& symbol, const Geometry& geometry)
{
    for (auto _ : state) {
        // The image is released at the end of each pass, so its allocation and release are both
        // part of the time, as they are for the engine's bitmap.
        QImage image = symbol.toImage(geometry, swatch_side, swatch_side, Qt::white);
        benchmark::DoNotOptimize(image.constBits());
    }
}

void swatch_engine(benchmark::State& state, const Symbol& symbol, int geometry_type)
{
    // Fetched before the loop: the cast and the way through the public symbol are not charged to
    // the engine.
    const auto engine = engine_of(symbol);
    for (auto _ : state) {
        // Size and background are the same as on the API side; a change to one side alone would
        // make the ratio compare different drawings.
        auto bitmap = engine->draw_swatch(geometry_type, swatch_side, swatch_side, Engine::opaque_white, 0.0f);
        benchmark::DoNotOptimize(bitmap->pixels());
    }
}

void marker_swatch_api(benchmark::State& state)
{
    swatch_api(state, shared_marker(), Point(1, 2));
}

void marker_swatch_engine(benchmark::State& state)
{
    // Must name the type of the geometry that marker_swatch_api passes, a Point; the fill pair has
    // to agree on Polygon in the same way.
    swatch_engine(state, shared_marker(), Vexa_runtimecore::Geometry::Geometry_type::Point);
}

void fill_swatch_api(benchmark::State& state)
{
    swatch_api(state, shared_fill(), area());
}

void fill_swatch_engine(benchmark::State& state)
{
    swatch_engine(state, shared_fill(), Vexa_runtimecore::Geometry::Geometry_type::Polygon);
}

void read_sizes_api(benchmark::State& state)
{
    const SimpleMarkerSymbol original = marker();
    // A second holder of the same value, so that the reads go through a symbol that is shared.
    const SimpleMarkerSymbol shared = original;
    for (auto _ : state) {
        long total = 0;
        for (int i = 0; i < value_count; ++i) {
            // Makes the compiler treat the symbol as used and memory as changed on each pass;
            // otherwise it could read the size once and multiply.
            benchmark::DoNotOptimize(shared);
            total += shared.size();
        }
        benchmark::DoNotOptimize(total);
    }
}

void read_sizes_engine(benchmark::State& state)
{
    const auto engine = std::make_shared<Engine::Simple_marker_symbol>(0, 14.0f, Engine::opaque_red);
    for (auto _ : state) {
        long total = 0;
        for (int i = 0; i < value_count; ++i) {
            benchmark::DoNotOptimize(engine);
            // Cut to an int before adding, so this loop sums integers as the API's does and not
            // floats.
            total += static_cast<int>(engine->width());
        }
        benchmark::DoNotOptimize(total);
    }
}

void write_shared_api(benchmark::State& state)
{
    // Stays alive through the loop, so each copy shares its data when setSize is called and has to
    // clone. A copy that were the sole holder would be written in place, and the cloning would go
    // unmeasured.
    const SimpleMarkerSymbol original = marker();
    for (auto _ : state) {
        for (int i = 0; i < value_count; ++i) {
            SimpleMarkerSymbol copy = original;
            // Sizes run through 0 to 63 and start again, 70 giving 6, so the written value keeps
            // changing.
            copy.setSize(i & 63);
            benchmark::DoNotOptimize(copy.get_impl());
        }
    }
}

void write_shared_engine(benchmark::State& state)
{
    const auto original = engine_of(shared_marker());
    for (auto _ : state) {
        for (int i = 0; i < value_count; ++i) {
            // clone() returns the base type. The unchecked cast holds because shared_marker is a
            // simple marker; another kind of symbol there would make it invalid.
            auto copy = std::static_pointer_cast<Engine::Simple_marker_symbol>(original->clone());
            // The engine keeps width and height apart, so one new size takes two calls.
            copy->set_width(float(i & 63));
            copy->set_height(float(i & 63));
            benchmark::DoNotOptimize(copy.get());
        }
    }
}

} // namespace

// These names are the keys of the pairs in main, and both members of a pair use one time unit so
// that their rows read alike.
BENCHMARK(marker_swatch_api)->Name("marker_swatch_api")->Unit(benchmark::kMicrosecond);
BENCHMARK(marker_swatch_engine)->Name("marker_swatch_engine")->Unit(benchmark::kMicrosecond);
BENCHMARK(fill_swatch_api)->Name("fill_swatch_api")->Unit(benchmark::kMicrosecond);
BENCHMARK(fill_swatch_engine)->Name("fill_swatch_engine")->Unit(benchmark::kMicrosecond);
BENCHMARK(read_sizes_api)->Name("read_sizes_api")->Unit(benchmark::kMillisecond);
BENCHMARK(read_sizes_engine)->Name("read_sizes_engine")->Unit(benchmark::kMillisecond);
BENCHMARK(write_shared_api)->Name("write_shared_api")->Unit(benchmark::kMillisecond);
BENCHMARK(write_shared_engine)->Name("write_shared_engine")->Unit(benchmark::kMillisecond);

int main(int argc, char** argv)
{
    benchmark::Initialize(&argc, argv);
    // Compares processor time, so waiting while other processes run does not count against either
    // side.
    Ratio_reporter reporter(
        {
            { "marker_swatch_api", "marker_swatch_engine" },
            { "fill_swatch_api", "fill_swatch_engine" },
            { "read_sizes_api", "read_sizes_engine" },
            { "write_shared_api", "write_shared_engine" },
        },
        Ratio_reporter::Clock::cpu);
    benchmark::RunSpecifiedBenchmarks(&reporter);
    return 0;
}
