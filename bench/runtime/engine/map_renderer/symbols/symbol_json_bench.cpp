// Display symbol JSON read into symbols beside RapidJSON's DOM parsing the
// same text: 10^5 generated simple line, fill and marker and picture marker
// documents (pictures by URL: reading builds symbols and decodes no images;
// aim at least 0.5). Also how many drawing rasterizer symbols the same
// symbols convert into per second (reported, no peer).

#include "support/Ratio_reporter.h"

#include "common/json/JSON_parser.h"
#include "map_renderer/symbols/Symbol.h"
#include "map_renderer/symbols/symbol_factory.h"

#include <benchmark/benchmark.h>

#include <rapidjson/document.h>

#include <cstdio>
#include <memory>
#include <random>
#include <string>
#include <vector>

namespace {

using namespace Vexa_runtimecore;

// Generates one fixed set of JSON documents and times two readers over the whole set in each
// iteration. The small text builders draw from one shared random generator, document() picks one
// of four kinds by index, and documents() keeps the results for the whole run. Both readers report
// bytes per second over the same byte total, so the ratio of their rates is the ratio of their
// times. The conversion benchmark reads its symbols first and times only the calls made on them.
constexpr int document_count = 100000;
// Full precision makes RapidJSON round each decimal to the nearest double; its default is quicker
// but may be off in the last places.
constexpr unsigned parse_flags = rapidjson::kParseFullPrecisionFlag;

std::string colour(std::mt19937& random)
{
    std::uniform_int_distribution<int> byte(0, 255);
    return "[" + std::to_string(byte(random)) + "," + std::to_string(byte(random)) + "," + std::to_string(byte(random))
        + "," + std::to_string(byte(random)) + "]";
}

std::string number(std::mt19937& random)
{
    // With four decimals the longest result has seven characters, such as 39.1234, well within the
    // 32-byte buffer.
    std::uniform_real_distribution<double> value(0.1, 40);
    char text[32];
    std::snprintf(text, sizeof text, "%.4f", value(random));
    return text;
}

std::string line(std::mt19937& random)
{
    static const char* const styles[]
        = { "vexaSLSSolid", "vexaSLSDash", "vexaSLSDot", "vexaSLSDashDot", "vexaSLSDashDotDot" };
    // Compact text without spaces; document() uses it both as a document of its own and as the
    // outline nested in fills and markers.
    return std::string(R"({"type":"vexaSLS","style":")") + styles[random() % 5] + R"(","color":)" + colour(random)
        + R"(,"width":)" + number(random) + "}";
}

// Services write their symbols with line breaks and indentation.
std::string document(std::mt19937& random, int i)
{
    static const char* const fills[] = { "vexaSFSSolid", "vexaSFSCross", "vexaSFSHorizontal", "vexaSFSNull" };
    static const char* const markers[] = { "vexaSMSCircle", "vexaSMSSquare", "vexaSMSX", "vexaSMSTriangle" };
    // Taking turns by index gives each kind exactly a quarter, 25,000 of 100,000: documents 0, 4
    // and 8 are lines, and 3, 7 and 11 are picture markers.
    switch (i % 4) {
    case 0:
        return line(random);
    case 1:
        return std::string("{\n  \"type\": \"vexaSFS\",\n  \"style\": \"") + fills[random() % 4]
            + "\",\n  \"color\": " + colour(random) + ",\n  \"outline\": " + line(random) + "\n}";
    case 2:
        return std::string("{\n  \"type\": \"vexaSMS\",\n  \"style\": \"") + markers[random() % 4]
            + "\",\n  \"color\": " + colour(random) + ",\n  \"size\": " + number(random)
            + ",\n  \"angle\": " + number(random) + ",\n  \"xoffset\": " + number(random)
            + ",\n  \"yoffset\": " + number(random) + ",\n  \"outline\": " + line(random) + "\n}";
    default:
        // The index goes into the URL, so no two picture markers share one: document 7 names
        // marker_7.png.
        return "{\n  \"type\": \"vexaPMS\",\n  \"url\": \"https://127.0.0.1/symbols/marker_" + std::to_string(i)
            + ".png\",\n  \"contentType\": \"image/png\",\n  \"color\": " + colour(random)
            + ",\n  \"width\": " + number(random) + ",\n  \"height\": " + number(random)
            + ",\n  \"angle\": " + number(random) + ",\n  \"xoffset\": 0,\n  \"yoffset\": 0\n}";
    }
}

const std::vector<std::string>& documents()
{
    // Made once, at the first call. main() prints total_bytes() before it runs the benchmarks, so
    // the generating is over before timing starts.
    static const auto made = [] {
        std::mt19937 random(139);
        std::vector<std::string> all;
        all.reserve(document_count);
        for (int i = 0; i < document_count; ++i)
            all.push_back(document(random, i));
        return all;
    }();
    return made;
}

std::int64_t total_bytes()
{
    std::int64_t bytes = 0;
    for (const auto& text : documents())
        bytes += static_cast<std::int64_t>(text.size());
    return bytes;
}

void engine_read_symbols(benchmark::State& state)
{
    for (auto _ : state) {
        for (const auto& text : documents()) {
            Common::JSON_parser parser(text);
            // The parser and the symbol live for one document, so building and freeing both are
            // part of the measured time, as they are for the Document in rapidjson_dom.
            auto symbol = Map_renderer::read_symbol(parser);
            benchmark::DoNotOptimize(symbol);
        }
    }
    state.SetBytesProcessed(state.iterations() * total_bytes());
}

void rapidjson_dom(benchmark::State& state)
{
    for (auto _ : state) {
        for (const auto& text : documents()) {
            rapidjson::Document dom;
            dom.Parse<parse_flags>(text.c_str(), text.size());
            benchmark::DoNotOptimize(dom.IsObject());
        }
    }
    state.SetBytesProcessed(state.iterations() * total_bytes());
}

void engine_to_cim_symbol(benchmark::State& state)
{
    std::vector<std::shared_ptr<Map_renderer::Symbol>> symbols;
    for (const auto& text : documents()) {
        Common::JSON_parser parser(text);
        symbols.push_back(Map_renderer::read_symbol(parser));
    }
    for (auto _ : state) {
        for (const auto& symbol : symbols) {
            symbol->to_cim_symbol(0);
            benchmark::DoNotOptimize(symbol->has_rasterizer_symbol(0));
        }
    }
    state.SetItemsProcessed(state.iterations() * static_cast<std::int64_t>(symbols.size()));
}

} // namespace

BENCHMARK(engine_read_symbols)->Unit(benchmark::kMillisecond);
BENCHMARK(rapidjson_dom)->Unit(benchmark::kMillisecond);
BENCHMARK(engine_to_cim_symbol)->Unit(benchmark::kMillisecond);

int main(int argc, char** argv)
{
    benchmark::Initialize(&argc, argv);
    std::printf("Symbol JSON read into symbols (no image decoding) beside RapidJSON's DOM, %d documents, %.1f MB "
                "(aim at least 0.5); to_cim_symbol(0) per second reported.\n",
        document_count, static_cast<double>(total_bytes()) / 1e6);
    // These strings must match the names of the registered functions. Both benchmarks run on one
    // thread and are registered without UseRealTime, which fits the CPU clock chosen here.
    Ratio_reporter reporter({ { "engine_read_symbols", "rapidjson_dom" } }, Ratio_reporter::Clock::cpu);
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    return 0;
}
