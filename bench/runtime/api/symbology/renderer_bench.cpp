// The public renderers' symbol choice beside the engine renderers' own
// symbol_for_attributes on the same graphics: a unique value renderer of 10
// and of 1,000 categories and a class breaks renderer of 10 and of 1,000
// breaks, each over 1e5 features (the API's overhead, aimed at 10 % at
// most), with the heap allocations per call counted.

#include "symbology/ClassBreaksRenderer.h"
#include "symbology/Renderable_feature.h"
#include "symbology/Renderer_impl.h"
#include "symbology/SimpleMarkerSymbol.h"
#include "symbology/UniqueValueInfo.h"
#include "symbology/UniqueValueRenderer.h"

#include "map_renderer/graphic/Graphic_2D.h"
#include "map_renderer/renderers/Renderer.h"

#include "support/Ratio_reporter.h"

#include <benchmark/benchmark.h>

#include <atomic>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

namespace {

// Has a constant initializer, so it is ready for allocations made before main by other static
// objects, and atomic because any thread may allocate.
std::atomic<long> allocation_count { 0 };

} // namespace

// Every heap allocation of the process is counted, Qt's buffers and C++'s
// new alike: glibc lets the program's own malloc stand in for its own, which
// it still reaches as __libc_malloc.
extern "C" void* __libc_malloc(std::size_t size);

// Nothing in here may allocate, or it would call itself without end. Relaxed order is enough,
// since only the total matters and no other data is published through it.
extern "C" void* malloc(std::size_t size)
{
    allocation_count.fetch_add(1, std::memory_order_relaxed);
    return __libc_malloc(size);
}

using namespace VexaRuntimeQt;
namespace Engine = Vexa_runtimecore::Map_renderer;

namespace {

constexpr int feature_count = 100000;

// A feature over an engine graphic, reading its attributes as a public
// feature does: a Qt value of the attribute's type.
class Bench_feature : public Renderable_feature
{
public:
    // The names "kind" and "value" and the "k" prefix must agree with what unique_values and
    // class_breaks set up, or the features would match no category.
    Bench_feature(int category, double value)
        : graphic_(Engine::Graphic_2D::create())
    {
        graphic_->set_attribute("kind", Engine::Variant("k" + std::to_string(category)));
        graphic_->set_attribute("value", Engine::Variant(value));
    }
    QVariant attributeValue(const QString& name) const override
    {
        // The name is converted from QString on each read; that conversion is part of the API
        // side's cost, as the engine side reads the graphic directly.
        const Engine::Variant& value = graphic_->attribute(name.toStdString());
        if (value.type() == Engine::Variant::type_text)
            return QString::fromStdString(value.string_value());
        // Anything that is not text is read as a number; here that is "value".
        return value.to_double();
    }
    std::shared_ptr<Engine::Graphic> engine_graphic() const override { return graphic_; }

private:
    std::shared_ptr<Engine::Graphic> graphic_;
};

// Keeps two sets, one for 10 categories and one for any other number. The second is filled by the
// first call that asks for it and then kept, so it fits a single larger size, here 1,000.
const std::vector<Bench_feature>& features(int categories)
{
    static std::vector<Bench_feature> few;
    static std::vector<Bench_feature> many;
    std::vector<Bench_feature>& made = categories == 10 ? few : many;
    if (made.empty()) {
        made.reserve(feature_count);
        // A tenth more kinds than categories are made, so some features fall to the default
        // symbol: with 10 categories, i = 1 gives 7919 % 11 = 10, "k10", which has no entry. Its
        // value is 79.19. As 7919 shares no factor with 100,000, the values run through 0.00 to
        // 999.99 once each in scattered order. The largest product, 99,999 * 7919, still fits an
        // int.
        for (int i = 0; i < feature_count; ++i)
            made.emplace_back((i * 7919) % (categories + categories / 10), (i * 7919 % 100000) / 100.0);
    }
    return made;
}

std::unique_ptr<UniqueValueRenderer> unique_values(int categories)
{
    auto renderer = std::make_unique<UniqueValueRenderer>();
    renderer->setAttributeNames({ QStringLiteral("kind") });
    renderer->setDefaultSymbol(SimpleMarkerSymbol());
    for (int i = 0; i < categories; ++i) {
        UniqueValueInfo info;
        info.setValues({ QStringLiteral("k%1").arg(i) });
        // Colour repeats after 256 and size after 20, so the pair repeats only after 1,280: up to
        // 1,000 categories each get a symbol of their own.
        info.setSymbol(SimpleMarkerSymbol(QColor(i % 256, 0, 0), 1 + i % 20, SimpleMarkerSymbolStyleSquare));
        renderer->addValue(info);
    }
    return renderer;
}

std::unique_ptr<ClassBreaksRenderer> class_breaks(int breaks)
{
    auto renderer = std::make_unique<ClassBreaksRenderer>();
    renderer->setAttributeName(QStringLiteral("value"));
    renderer->setMinimumValue(0);
    renderer->setDefaultSymbol(SimpleMarkerSymbol());
    // The breaks split 0 to 1000 evenly: 10 of them are 100 wide, 1,000 are 1 wide. The value
    // 79.19 lies in the first of 10 and in the one from 79 to 80 of 1,000. The largest value,
    // 999.99, is below the last end, so every feature has a break.
    const double width = 1000.0 / breaks;
    for (int i = 0; i < breaks; ++i)
        renderer->addBreak(i * width, (i + 1) * width,
            SimpleMarkerSymbol(QColor(i % 256, 0, 0), 1 + i % 20, SimpleMarkerSymbolStyleSquare));
    return renderer;
}

// The caller reads the counter just before its loop. The difference covers the whole process,
// spread over iterations times features: 600,000 allocations in 3 iterations are 2 per call.
void count_allocations(benchmark::State& state, long before)
{
    const double calls = double(state.iterations()) * feature_count;
    state.counters["allocs/call"] = double(allocation_count.load() - before) / calls;
}

void api_symbols(benchmark::State& state, const Renderer& renderer, int categories)
{
    const auto& all = features(categories);
    // Read after the features are fetched, so that building them is never counted.
    const long before = allocation_count.load();
    for (auto _ : state) {
        for (const Bench_feature& feature : all) {
            // The symbol is a value destroyed on each pass, so its release is timed too.
            Symbol symbol = renderer.symbol(&feature);
            benchmark::DoNotOptimize(symbol.get_impl());
        }
    }
    count_allocations(state, before);
}

void engine_symbols(benchmark::State& state, const Renderer& renderer, int categories)
{
    const auto& all = features(categories);
    // Taken out of the same public renderer, so both sides choose among identical categories, and
    // fetched once so that the lookup stays out of the loop.
    const auto engine = renderer.get_impl()->engine_renderer();
    const long before = allocation_count.load();
    for (auto _ : state) {
        for (const Bench_feature& feature : all) {
            auto symbol = engine->symbol_for_attributes(feature.engine_graphic().get());
            benchmark::DoNotOptimize(symbol.get());
        }
    }
    count_allocations(state, before);
}

void unique_value_api(benchmark::State& state)
{
    const int categories = int(state.range(0));
    // The temporary renderer lives until this statement ends, thus through the whole run, and it
    // is complete before the allocation counter is first read.
    api_symbols(state, *unique_values(categories), categories);
}

void unique_value_engine(benchmark::State& state)
{
    const int categories = int(state.range(0));
    engine_symbols(state, *unique_values(categories), categories);
}

void class_breaks_api(benchmark::State& state)
{
    const int breaks = int(state.range(0));
    // Here the number of breaks merely picks a feature set; "value" is the same in both sets.
    api_symbols(state, *class_breaks(breaks), breaks);
}

void class_breaks_engine(benchmark::State& state)
{
    const int breaks = int(state.range(0));
    engine_symbols(state, *class_breaks(breaks), breaks);
}

} // namespace

BENCHMARK(unique_value_api)->Arg(10)->Arg(1000)->Unit(benchmark::kMillisecond);
BENCHMARK(unique_value_engine)->Arg(10)->Arg(1000)->Unit(benchmark::kMillisecond);
BENCHMARK(class_breaks_api)->Arg(10)->Arg(1000)->Unit(benchmark::kMillisecond);
BENCHMARK(class_breaks_engine)->Arg(10)->Arg(1000)->Unit(benchmark::kMillisecond);

int main(int argc, char** argv)
{
    // Both sets are built up front, so no benchmark has to build them on its first call.
    features(10);
    features(1000);
    benchmark::Initialize(&argc, argv);
    // The "/10" and "/1000" endings come from the Arg values at registration; a changed Arg needs
    // its pair changed here.
    Ratio_reporter reporter(
        {
            { "unique_value_api/10", "unique_value_engine/10" },
            { "unique_value_api/1000", "unique_value_engine/1000" },
            { "class_breaks_api/10", "class_breaks_engine/10" },
            { "class_breaks_api/1000", "class_breaks_engine/1000" },
        },
        Ratio_reporter::Clock::cpu);
    benchmark::RunSpecifiedBenchmarks(&reporter);
    return 0;
}
