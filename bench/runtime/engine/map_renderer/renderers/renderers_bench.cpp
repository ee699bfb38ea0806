// Symbol look-ups of the renderers beside the plain containers on the same
// keys: a unique value renderer of 1,000 classes asked for graphics with text
// and with floating keys beside std::unordered_map<std::string, int>, and a
// class breaks renderer of 100 breaks beside std::upper_bound over the
// maxima. The peers do strictly less (no key text built, and no tolerance:
// ours matches a floating key within 1e-6 of a class value); aim at least 0.5.
// Attribute JSON read into attribute maps and written back, in MB/s beside
// RapidJSON's DOM and writer on the same texts (aim at least 0.5: ours builds
// Variants).

#include "support/Ratio_reporter.h"

#include "map_renderer/graphic/Graphic_2D.h"
#include "map_renderer/graphic/attributes_json.h"
#include "map_renderer/renderers/Class_breaks_renderer.h"
#include "map_renderer/renderers/Unique_value_renderer.h"
#include "map_renderer/symbols/Symbol.h"
#include "map_renderer/symbols/symbol_factory.h"

#include <benchmark/benchmark.h>

#include <rapidjson/document.h>
#include <rapidjson/stringbuffer.h>
#include <rapidjson/writer.h>

#include <algorithm>
#include <cstdio>
#include <memory>
#include <random>
#include <string>
#include <unordered_map>
#include <vector>

namespace {

using namespace Vexa_runtimecore;
using Map_renderer::Variant;

constexpr int info_count = 1000;
constexpr int break_count = 100;
constexpr int graphic_count = 10000;
constexpr int document_count = 20000;

using Graphics = std::vector<std::shared_ptr<Map_renderer::Graphic>>;

Graphics new_graphics()
{
    Graphics all(graphic_count);
    for (auto& graphic : all)
        graphic = Map_renderer::Graphic_2D::create();
    return all;
}

// The renderer, the graphics and the std::unordered_map peer all take their text keys from here. A
// change to the form of the key therefore reaches the three together and look-ups keep hitting:
// class 7 is "class_7" in each.
std::string text_key(int i)
{
    return "class_" + std::to_string(i);
}

// Text form of the number i + 0.25 that graphics() stores. A quarter has an exact binary form, so
// "7.25" and the double 7.25 denote the same value and no rounding separates a graphic from its
// class.
std::string floating_key(int i)
{
    return std::to_string(i) + ".25";
}

// Gives every class and the default the same symbol, so the timing reflects finding the class and
// not differences between symbols. Comparing returned symbols would therefore not tell one class
// from another.
std::shared_ptr<Map_renderer::Unique_value_renderer> unique_renderer(bool floating)
{
    auto renderer = std::make_shared<Map_renderer::Unique_value_renderer>();
    renderer->set_fields({ "K" });
    const auto symbol = Map_renderer::create_symbol(Map_renderer::Symbol_type::simple_fill);
    for (int i = 0; i < info_count; ++i)
        renderer->add_value_info({ { floating ? floating_key(i) : text_key(i) }, symbol, "", "" });
    renderer->set_default_symbol(symbol);
    return renderer;
}

// Graphics whose key is one of the classes' in random order.
const Graphics& graphics(bool floating)
{
    // A lambda without captures builds one set per flag. Each call seeds its own engine with the
    // same number and draws once per graphic, so graphic n holds the same class index in both
    // sets: a draw of 7042 gives index 42, stored as "class_42" in one and as 42.25 in the other.
    static const auto made = [](bool floating_keys) {
        std::mt19937 random(148);
        auto all = new_graphics();
        for (auto& graphic : all) {
            const int i = static_cast<int>(random() % info_count);
            graphic->set_attribute("K", floating_keys ? Variant(i + 0.25) : Variant(text_key(i)));
        }
        return all;
    };
    static const auto text = made(false);
    static const auto numbers = made(true);
    return floating ? numbers : text;
}

void unique_value_text(benchmark::State& state)
{
    const auto renderer = unique_renderer(false);
    for (auto _ : state) {
        for (const auto& graphic : graphics(false))
            benchmark::DoNotOptimize(renderer->symbol_for_graphic(graphic.get()));
    }
    state.SetItemsProcessed(state.iterations() * graphic_count);
}

void unique_value_floating(benchmark::State& state)
{
    const auto renderer = unique_renderer(true);
    for (auto _ : state) {
        for (const auto& graphic : graphics(true))
            benchmark::DoNotOptimize(renderer->symbol_for_graphic(graphic.get()));
    }
    state.SetItemsProcessed(state.iterations() * graphic_count);
}

// Reads the attribute from the graphic inside the timed loop, so the peer's time covers that read
// as well as the hashing and the probe.
void unordered_map_text(benchmark::State& state)
{
    std::unordered_map<std::string, int> classes;
    for (int i = 0; i < info_count; ++i)
        classes.emplace(text_key(i), i);
    for (auto _ : state) {
        for (const auto& graphic : graphics(false))
            benchmark::DoNotOptimize(classes.find(graphic->attribute("K").string_value()));
    }
    state.SetItemsProcessed(state.iterations() * graphic_count);
}

void unordered_map_floating(benchmark::State& state)
{
    std::unordered_map<std::string, int> classes;
    for (int i = 0; i < info_count; ++i)
        classes.emplace(floating_key(i), i);
    for (auto _ : state) {
        for (const auto& graphic : graphics(true))
            benchmark::DoNotOptimize(classes.find(graphic->attribute("K").to_string()));
    }
    state.SetItemsProcessed(state.iterations() * graphic_count);
}

const std::vector<double>& class_values()
{
    static const auto made = [] {
        std::mt19937 random(1148);
        // The range is -10 up to 1010 while the breaks cover 0 to 1000, so about one value in a
        // hundred falls below the minimum and about as many above the last maximum. Both
        // benchmarks of the pair thus meet values outside the breaks.
        std::uniform_real_distribution<double> value(-10, break_count * 10 + 10);
        std::vector<double> all(graphic_count);
        for (auto& v : all)
            v = value(random);
        return all;
    }();
    return made;
}

void class_breaks(benchmark::State& state)
{
    Map_renderer::Class_breaks_renderer renderer;
    renderer.set_field("V");
    renderer.set_min_value(0);
    const auto symbol = Map_renderer::create_symbol(Map_renderer::Symbol_type::simple_fill);
    std::vector<Map_renderer::Class_break_info> breaks(break_count);
    for (int i = 0; i < break_count; ++i) {
        breaks[i].max_value = (i + 1) * 10.0;
        breaks[i].symbol = symbol;
    }
    renderer.set_breaks(breaks);
    auto all = new_graphics();
    for (int i = 0; i < graphic_count; ++i)
        all[i]->set_attribute("V", Variant(class_values()[i]));
    for (auto _ : state) {
        for (const auto& graphic : all)
            benchmark::DoNotOptimize(renderer.symbol_for_graphic(graphic.get()));
    }
    state.SetItemsProcessed(state.iterations() * graphic_count);
}

// std::upper_bound needs ascending maxima, which the loop below yields, and returns the first one
// strictly greater than the value: 25 gives 30, 10 gives 20, and 1005 gives the end. There is no
// minimum here, so -5 simply lands on the first maximum.
void upper_bound_breaks(benchmark::State& state)
{
    std::vector<double> maxima(break_count);
    for (int i = 0; i < break_count; ++i)
        maxima[i] = (i + 1) * 10.0;
    auto all = new_graphics();
    for (int i = 0; i < graphic_count; ++i)
        all[i]->set_attribute("V", Variant(class_values()[i]));
    for (auto _ : state) {
        for (const auto& graphic : all)
            benchmark::DoNotOptimize(
                std::upper_bound(maxima.begin(), maxima.end(), graphic->attribute("V").to_double()));
    }
    state.SetItemsProcessed(state.iterations() * graphic_count);
}

// Feature attributes as services send them: text, integers, doubles, nulls.
const std::vector<std::string>& documents()
{
    // Built once and shared by the four JSON benchmarks, so both sides of a pair work on the same
    // texts. std::to_string gives a double six decimals, and the doubled backslash leaves a JSON
    // escape in the text that a parser has to decode.
    static const auto made = [] {
        std::mt19937 random(48);
        std::uniform_real_distribution<double> real(-1e6, 1e6);
        std::vector<std::string> all;
        for (int i = 0; i < document_count; ++i) {
            all.push_back("{\"OBJECTID\":" + std::to_string(i) + ",\"Name\":\"Parcel " + std::to_string(random())
                + "\",\"Area\":" + std::to_string(real(random)) + ",\"Owner\":null,\"Code\":"
                + std::to_string(random() % 100000) + ",\"Surveyed\":true,\"Notes\":\"line one\\nline two\"}");
        }
        return all;
    }();
    return made;
}

// Sums the source texts, which gives the bytes of one pass. The benchmarks call it after their
// loops, outside the timing, and main calls it before any benchmark runs, so the documents exist
// by then.
std::int64_t total_bytes()
{
    std::int64_t bytes = 0;
    for (const auto& text : documents())
        bytes += static_cast<std::int64_t>(text.size());
    return bytes;
}

// The parsed map is a temporary that dies at the end of its statement, so freeing it is timed
// along with parsing. The RapidJSON peer likewise destroys its document inside the loop.
void attributes_parse(benchmark::State& state)
{
    for (auto _ : state) {
        for (const auto& text : documents())
            benchmark::DoNotOptimize(Map_renderer::parse_attributes_json(text, {}));
    }
    state.SetBytesProcessed(state.iterations() * total_bytes());
}

void rapidjson_parse(benchmark::State& state)
{
    for (auto _ : state) {
        for (const auto& text : documents()) {
            rapidjson::Document dom;
            // Full precision makes RapidJSON round doubles correctly instead of using its faster
            // default, which may be off by a few units in the last place. This matters for the
            // Area values.
            dom.Parse<rapidjson::kParseFullPrecisionFlag>(text.c_str(), text.size());
            benchmark::DoNotOptimize(dom.IsObject());
        }
    }
    state.SetBytesProcessed(state.iterations() * total_bytes());
}

void attributes_write(benchmark::State& state)
{
    std::vector<Map_renderer::Attribute_map> maps;
    for (const auto& text : documents())
        maps.push_back(Map_renderer::parse_attributes_json(text, {}));
    for (auto _ : state) {
        for (const auto& map : maps)
            benchmark::DoNotOptimize(Map_renderer::attributes_to_json(map));
    }
    // The rate counts the bytes of the source texts and not of the text written. rapidjson_write
    // does the same, so the ratio of the two rates is the ratio of their times even if their
    // outputs differ in length.
    state.SetBytesProcessed(state.iterations() * total_bytes());
}

void rapidjson_write(benchmark::State& state)
{
    // Each document sits behind a pointer and keeps its address as the vector grows. They stay
    // alive through the loop, since Accept walks values held by the document's own allocator.
    std::vector<std::unique_ptr<rapidjson::Document>> doms;
    for (const auto& text : documents()) {
        doms.push_back(std::make_unique<rapidjson::Document>());
        doms.back()->Parse<rapidjson::kParseFullPrecisionFlag>(text.c_str(), text.size());
    }
    for (auto _ : state) {
        for (const auto& dom : doms) {
            // Buffer and writer are new for each document: a used writer would need a reset before
            // a second root, and a used buffer would still hold the earlier text.
            rapidjson::StringBuffer buffer;
            rapidjson::Writer<rapidjson::StringBuffer> writer(buffer);
            dom->Accept(writer);
            benchmark::DoNotOptimize(std::string(buffer.GetString(), buffer.GetSize()));
        }
    }
    state.SetBytesProcessed(state.iterations() * total_bytes());
}

} // namespace

BENCHMARK(unique_value_text)->Unit(benchmark::kMillisecond);
BENCHMARK(unordered_map_text)->Unit(benchmark::kMillisecond);
BENCHMARK(unique_value_floating)->Unit(benchmark::kMillisecond);
BENCHMARK(unordered_map_floating)->Unit(benchmark::kMillisecond);
BENCHMARK(class_breaks)->Unit(benchmark::kMillisecond);
BENCHMARK(upper_bound_breaks)->Unit(benchmark::kMillisecond);
BENCHMARK(attributes_parse)->Unit(benchmark::kMillisecond);
BENCHMARK(rapidjson_parse)->Unit(benchmark::kMillisecond);
BENCHMARK(attributes_write)->Unit(benchmark::kMillisecond);
BENCHMARK(rapidjson_write)->Unit(benchmark::kMillisecond);

int main(int argc, char** argv)
{
    benchmark::Initialize(&argc, argv);
    std::printf("The peers do strictly less: no key text built, and no tolerance (ours matches a floating key "
                "within 1e-6 of a class value). Unique value renderer of %d classes and class breaks "
                "renderer of %d breaks, %d graphics a pass (aim at least 0.5); attribute JSON of %d documents, "
                "%.1f MB, beside RapidJSON (aim at least 0.5).\n",
        info_count, break_count, graphic_count, document_count, static_cast<double>(total_bytes()) / 1e6);
    // Each pair names the engine's benchmark first and its peer second. The strings repeat the
    // function names that BENCHMARK registers, so a renamed function has to be renamed here too.
    Ratio_reporter reporter(
        { { "unique_value_text", "unordered_map_text" }, { "unique_value_floating", "unordered_map_floating" },
            { "class_breaks", "upper_bound_breaks" }, { "attributes_parse", "rapidjson_parse" },
            { "attributes_write", "rapidjson_write" } },
        Ratio_reporter::Clock::cpu);
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    return 0;
}
