// Symbol::clone of a symbol with 10^4 layers (fill layers with a hatch,
// stroke layers with a solid-pattern stroke, marker layers with a simple
// marker and a placement; two effects on each), beside a plain deep copy of
// the same data held in std::vectors of structs with one std::make_shared
// per object. Also reports the heap bytes and allocations one copy takes per
// layer.

#include "cim_rasterizer/model/Fill_layer.h"
#include "cim_rasterizer/model/Geometric_effect.h"
#include "cim_rasterizer/model/Hatch_pattern.h"
#include "cim_rasterizer/model/Marker_layer.h"
#include "cim_rasterizer/model/Marker_placement.h"
#include "cim_rasterizer/model/Simple_marker.h"
#include "cim_rasterizer/model/Solid_pattern.h"
#include "cim_rasterizer/model/Stroke.h"
#include "cim_rasterizer/model/Stroke_layer.h"
#include "cim_rasterizer/model/Symbol.h"
#include "cim_rasterizer/model/heap_bytes.h"
#include "support/Ratio_reporter.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <atomic>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <iterator>
#include <memory>
#include <new>
#include <string>
#include <utility>
#include <vector>

namespace {

using namespace Vexa_runtimecore::Cim_rasterizer;

// The size of both symbols and the divisor of the heap figures per layer.
constexpr int layer_count = 10000;

// Properties are stored by index: the dash template at 0, an int at 1 and a double at 2. The first
// dash varies with the layer, so i = 5 gives 6, 2, 1, 2. plain_symbol repeats these values and
// must change with them.
std::shared_ptr<Geometric_effect> dash_effect(int i)
{
    auto effect = Geometric_effect::create();
    effect->type = Geometric_effect::dashes;
    effect->set_vector(0, { 4.0 + i % 3, 2, 1, 2 });
    effect->set_int(1, 0);
    effect->set_double(2, 0.5);
    return effect;
}

std::shared_ptr<Geometric_effect> offset_effect(int i)
{
    auto effect = Geometric_effect::create();
    effect->type = Geometric_effect::offset;
    // The offset runs from 1 to 5; layer 7 gets 3.
    effect->set_double(0, 1.0 + i % 5);
    return effect;
}

// Builds the engine's side of the comparison. Layer kinds alternate by i % 3, giving 3334 fill,
// 3333 stroke and 3333 marker layers. plain_symbol has to follow the same cycle and values, or the
// two copies no longer do equal work.
std::shared_ptr<Symbol> model_symbol()
{
    auto symbol = Symbol::create();
    for (int i = 0; i < layer_count; ++i) {
        std::shared_ptr<Symbol_layer> layer;
        switch (i % 3) {
        case 0: {
            auto fill = std::make_shared<Fill_layer>();
            auto hatch = std::make_shared<Hatch_pattern>();
            hatch->separation = 5;
            hatch->rotation = 45;
            hatch->set_line_color(0xff000000);
            fill->set_pattern(std::move(hatch));
            layer = std::move(fill);
            break;
        }
        case 1: {
            auto stroke = std::make_shared<Stroke>(2, 0xff0000ff, Stroke::butt, Stroke::miter);
            // The pattern is an object of its own inside the stroke, so cloning this layer has to
            // copy one level deeper than the layer and its stroke.
            stroke->set_pattern(std::make_shared<Solid_pattern>(0xff0000ff));
            layer = std::make_shared<Stroke_layer>(std::move(stroke));
            break;
        }
        default: {
            auto marker = std::make_shared<Simple_marker>();
            marker->size = 8;
            marker->fillColor = 0xff00ff00;
            auto markers = std::make_shared<Marker_layer>(std::move(marker));
            auto placement = std::make_shared<Marker_placement>();
            placement->type = Marker_placement::on_vertices;
            placement->set_bool(0, true);
            placement->set_double(1, 15);
            markers->set_marker_placement(std::move(placement));
            // Each marker layer gets its own name, from "L2" to "L9998". These are short enough
            // for the small-string buffers of the common standard libraries, so copying them takes
            // no heap memory there.
            markers->primitive_name = "L" + std::to_string(i);
            layer = std::move(markers);
            break;
        }
        }
        layer->name = "layer";
        // Both effects go on each layer whatever its kind, dashes first; plain_symbol pushes them
        // in the same order.
        layer->add_geometric_effect(dash_effect(i));
        layer->add_geometric_effect(offset_effect(i));
        symbol->add_layer(std::move(layer));
    }
    return symbol;
}

// The peer: the same values in plain structs, field for field what the
// model copies (unset pointers included), so that both sides do equal work.
struct Plain_symbol;

// Serves for effects as well as marker placements. Bools, ints and doubles all become pairs of
// property index and double: the placement's true at index 0 is { 0, 1 } and its 15 at index 1 is
// { 1, 15 }. A vector property goes into dash_template.
struct Plain_effect
{
    int type = -1;
    std::string name;
    std::vector<std::pair<int, double>> numbers;
    std::vector<double> dash_template;
};

// One struct stands for both patterns; plain_symbol sets kind to 1 for the hatch and leaves 0 for
// the solid one.
struct Plain_pattern
{
    int kind = 0;
    std::uint32_t color = 0;
    double line_width = 0;
    double separation = 0;
    double rotation = 0;
    double offset_x = 0;
    double offset_y = 0;
    std::shared_ptr<Plain_symbol> line_symbol;
};

// Holds no pointers, so its own copy constructor already makes a full copy.
struct Plain_marker
{
    double size = 0;
    double rotation = 0;
    bool rotate_clockwise = true;
    double anchor[2] = { 0, 0 };
    int anchor_units = 0;
    bool scale_strokes = false;
    int size_axis = 0;
    double angles[2] = { 0, 0 };
    double offsets[3] = { 0, 0, 0 };
    std::string primitive_name;
    double fixed_envelope[4] = { 0, 0, 0, 0 };
    std::uint32_t fill = 0;
    std::uint32_t outline = 0;
    double outline_width = 0;
    int shape = 0;
};

// Copying this struct alone would share the three pointed-to objects with the source, so deep_copy
// replaces each pointer afterwards.
struct Plain_stroke
{
    double width = 0;
    std::uint32_t color = 0;
    int cap = 1;
    int join = 1;
    double miter_limit = 10;
    int alignment = 2;
    int line_style = 0;
    bool pattern_follows = true;
    std::shared_ptr<Plain_pattern> pattern;
    std::shared_ptr<Plain_marker> marker;
    std::shared_ptr<Plain_pattern> default_pattern;
};

// plain_symbol sets exactly one of pattern, stroke and marker on a layer, and placement along with
// marker. The other pointers stay null but are still tested on each copy.
struct Plain_layer
{
    int kind = 0;
    int draw_id = -1;
    std::string name;
    std::string primitive_name;
    double box[4] = { 0, 0, 0, 0 };
    std::vector<std::shared_ptr<Plain_effect>> effects;
    std::shared_ptr<Plain_pattern> pattern;
    std::shared_ptr<Plain_stroke> stroke;
    std::shared_ptr<Plain_marker> marker;
    std::shared_ptr<Plain_effect> placement;
    std::shared_ptr<Plain_effect> text_placement;
    std::shared_ptr<Plain_effect> alignment;
};

struct Plain_symbol
{
    std::string name;
    std::vector<std::shared_ptr<Plain_layer>> layers;
};

// Copies one level: a null pointer stays null, and any shared pointers inside the new object still
// refer to the source's objects until the caller replaces them.
template <typename T>
std::shared_ptr<T> copied(const std::shared_ptr<T>& source)
{
    return source ? std::make_shared<T>(*source) : nullptr;
}

// Builds the peer's data with the values of model_symbol, using the same i % 3 cycle and the same
// formulas for dashes, offsets and names.
Plain_symbol plain_symbol()
{
    Plain_symbol symbol;
    for (int i = 0; i < layer_count; ++i) {
        auto layer = std::make_shared<Plain_layer>();
        layer->kind = i % 3;
        layer->name = "layer";
        if (layer->kind == 0) {
            layer->pattern = std::make_shared<Plain_pattern>();
            layer->pattern->kind = 1;
            layer->pattern->color = 0xff000000;
            layer->pattern->separation = 5;
            layer->pattern->rotation = 45;
        } else if (layer->kind == 1) {
            layer->stroke = std::make_shared<Plain_stroke>();
            layer->stroke->width = 2;
            layer->stroke->color = 0xff0000ff;
            layer->stroke->cap = 0;
            layer->stroke->join = 0;
            layer->stroke->pattern = std::make_shared<Plain_pattern>();
            layer->stroke->pattern->color = 0xff0000ff;
        } else {
            layer->marker = std::make_shared<Plain_marker>();
            layer->marker->size = 8;
            layer->marker->fill = 0xff00ff00;
            layer->placement = std::make_shared<Plain_effect>(Plain_effect { 106, "", { { 0, 1 }, { 1, 15 } }, {} });
            layer->primitive_name = "L" + std::to_string(i);
        }
        layer->effects.push_back(std::make_shared<Plain_effect>(
            Plain_effect { 14, "", { { 1, 0 }, { 2, 0.5 } }, { 4.0 + i % 3, 2, 1, 2 } }));
        layer->effects.push_back(std::make_shared<Plain_effect>(Plain_effect { 20, "", { { 0, 1.0 + i % 5 } }, {} }));
        symbol.layers.push_back(std::move(layer));
    }
    return symbol;
}

// Copies a layer field by field and each object behind it through copied. Reserving both vectors
// first gives each a single allocation, so the heap figures hold no regrowth.
Plain_symbol deep_copy(const Plain_symbol& source)
{
    Plain_symbol copy;
    copy.name = source.name;
    copy.layers.reserve(source.layers.size());
    for (const auto& layer : source.layers) {
        auto to = std::make_shared<Plain_layer>();
        to->kind = layer->kind;
        to->draw_id = layer->draw_id;
        to->name = layer->name;
        to->primitive_name = layer->primitive_name;
        std::copy(std::begin(layer->box), std::end(layer->box), std::begin(to->box));
        to->effects.reserve(layer->effects.size());
        for (const auto& effect : layer->effects)
            to->effects.push_back(copied(effect));
        // The test is needed because the next line writes through the new pointer. line_symbol is
        // null in this data, so copying it costs just a check.
        if (layer->pattern) {
            to->pattern = copied(layer->pattern);
            to->pattern->line_symbol = copied(layer->pattern->line_symbol);
        }
        if (layer->stroke) {
            // The new stroke first shares its pattern with the source; the following lines swap in
            // separate copies, without which the copy would not be deep.
            to->stroke = copied(layer->stroke);
            to->stroke->pattern = copied(layer->stroke->pattern);
            to->stroke->marker = copied(layer->stroke->marker);
            to->stroke->default_pattern = copied(layer->stroke->default_pattern);
        }
        to->marker = copied(layer->marker);
        to->placement = copied(layer->placement);
        to->text_placement = copied(layer->text_placement);
        to->alignment = copied(layer->alignment);
        copy.layers.push_back(std::move(to));
    }
    return copy;
}

void engine_symbol_clone(benchmark::State& state)
{
    const auto symbol = model_symbol();
    for (auto _ : state) {
        // The copy is freed at the end of each iteration, so the time includes tearing it down;
        // plain_deep_copy does the same.
        auto copy = symbol->clone();
        benchmark::DoNotOptimize(copy.get());
    }
    // Counts layers as items, so the reported rate is layers per second.
    state.SetItemsProcessed(static_cast<std::int64_t>(state.iterations()) * layer_count);
}

void plain_deep_copy(benchmark::State& state)
{
    const auto symbol = plain_symbol();
    for (auto _ : state) {
        auto copy = deep_copy(symbol);
        benchmark::DoNotOptimize(copy.layers.data());
    }
    state.SetItemsProcessed(static_cast<std::int64_t>(state.iterations()) * layer_count);
}

// What one copy asks of the heap, per layer.
struct Heap_use
{
    double bytes = 0;
    double allocations = 0;
};

// Runs make once between two readings of the global counters. Freed memory is not subtracted, so
// temporaries inside make count as well, as would allocations made by another thread meanwhile.
template <typename Make>
Heap_use heap_use_per_layer(const Make& make)
{
    const std::int64_t bytes_before = heap_bytes.load();
    const std::int64_t allocations_before = heap_allocations.load();
    // The result is kept until after the second reading and handed to DoNotOptimize, so that the
    // copy cannot be optimized away.
    auto made = make();
    const std::int64_t bytes = heap_bytes.load() - bytes_before;
    const std::int64_t allocations = heap_allocations.load() - allocations_before;
    benchmark::DoNotOptimize(&made);
    // For the plain copy, with one allocation per make_shared and none for short strings, a fill
    // layer takes 8, a stroke layer 9 and a marker layer 10. With one more for the layer vector,
    // that makes 90,000 in all, or 9.00 per layer.
    return { static_cast<double>(bytes) / layer_count, static_cast<double>(allocations) / layer_count };
}

} // namespace

BENCHMARK(engine_symbol_clone)->Unit(benchmark::kMillisecond);
BENCHMARK(plain_deep_copy)->Unit(benchmark::kMillisecond);

int main(int argc, char** argv)
{
    std::printf("Symbol::clone also makes every layer, pattern and marker through virtual calls (a new instance "
                "of its kind, then its copy) and copies every property value by its kind, which the plain copy "
                "does not; aim: plain time / engine time >= 0.8\n");
    // Both sources are built before the measurements, so their own allocations do not enter the
    // figures.
    const auto symbol = model_symbol();
    const auto plain = plain_symbol();
    // Each lambda returns its copy, which lets the function keep it alive while it reads the
    // counters.
    const Heap_use engine = heap_use_per_layer([&] { return symbol->clone(); });
    const Heap_use peer = heap_use_per_layer([&] { return deep_copy(plain); });
    std::printf("heap per layer of one copy: engine %.1f bytes in %.2f allocations, plain %.1f bytes in %.2f "
                "allocations\n",
        engine.bytes, engine.allocations, peer.bytes, peer.allocations);
    benchmark::Initialize(&argc, argv);
    // The names must match the two registered functions; the engine's comes first, its plain peer
    // second.
    Ratio_reporter reporter({ { "engine_symbol_clone", "plain_deep_copy" } }, Ratio_reporter::Clock::cpu);
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    return 0;
}
