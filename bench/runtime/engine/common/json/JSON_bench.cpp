// JSON reading and writing on a generated 5 MB geometry JSON (polygons of
// coordinate pairs): the engine's token loop beside RapidJSON's SAX reader, its
// value tree (build and write) beside nlohmann-json's parse and dump, and its
// writer beside RapidJSON's writer.

#include "support/Ratio_reporter.h"

#include "common/json/JSON_object.h"
#include "common/json/JSON_parser.h"
#include "common/json/JSON_string_writer.h"

#include <benchmark/benchmark.h>
#include <nlohmann/json.hpp>
#include <rapidjson/reader.h>
#include <rapidjson/stringbuffer.h>
#include <rapidjson/writer.h>

#include <random>
#include <string>
#include <vector>

namespace Common = Vexa_runtimecore::Common;

namespace {

using Ring = std::vector<std::pair<double, double>>;

const std::vector<Ring>& rings()
{
    static const std::vector<Ring> generated = [] {
        std::mt19937_64 random(47);
        std::uniform_real_distribution<double> coordinate(-180.0, 180.0);
        std::vector<Ring> made;
        std::size_t pairs = 0;
        while (pairs * 40 < 5 * 1024 * 1024) { // about 40 bytes per written pair
            Ring ring(50);
            for (auto& [x, y] : ring)
                x = coordinate(random), y = coordinate(random);
            ring.push_back(ring.front());
            pairs += ring.size();
            made.push_back(std::move(ring));
        }
        return made;
    }();
    return generated;
}

// {"geometryType":"vexaGeometryPolygon","features":[{"attributes":{"id":n},"geometry":{"rings":[[[x,y],...]]}},...]}
template <typename Writer>
void write_geometry(Writer& writer)
{
    writer.StartObject();
    writer.Key("geometryType");
    writer.String("vexaGeometryPolygon");
    writer.Key("features");
    writer.StartArray();
    int id = 0;
    for (const Ring& ring : rings()) {
        writer.StartObject();
        writer.Key("attributes");
        writer.StartObject();
        writer.Key("id");
        writer.Int(id++);
        writer.EndObject();
        writer.Key("geometry");
        writer.StartObject();
        writer.Key("rings");
        writer.StartArray();
        writer.StartArray();
        for (const auto& [x, y] : ring) {
            writer.StartArray();
            writer.Double(x);
            writer.Double(y);
            writer.EndArray();
        }
        writer.EndArray();
        writer.EndArray();
        writer.EndObject();
        writer.EndObject();
    }
    writer.EndArray();
    writer.EndObject();
}

// The engine's writer behind RapidJSON's writer interface, so both write the
// same calls.
struct Engine_writer
{
    Common::JSON_string_writer writer;
    void StartObject() { writer.start_object(); }
    void EndObject() { writer.end_object(); }
    void StartArray() { writer.start_array(); }
    void EndArray() { writer.end_array(); }
    void Key(const char* name) { writer.add_field_name(name); }
    void String(const char* value) { writer.add_string(value); }
    void Int(int value) { writer.add_int32(value); }
    void Double(double value) { writer.add_double(value); }
};

const std::string& geometry_text()
{
    static const std::string text = [] {
        Engine_writer writer;
        write_geometry(writer);
        return writer.writer.get_json_string();
    }();
    return text;
}

void engine_tokens(benchmark::State& state)
{
    const std::string& text = geometry_text();
    for (auto _ : state) {
        Common::JSON_parser parser(text);
        double sum = 0;
        for (Common::JSON_token token; (token = parser.next_token()) != Common::JSON_token::none;) {
            if (token == Common::JSON_token::value_double)
                sum += parser.current_double();
        }
        benchmark::DoNotOptimize(sum);
    }
    state.SetBytesProcessed(state.iterations() * text.size());
}

struct Sum_handler : rapidjson::BaseReaderHandler<rapidjson::UTF8<>, Sum_handler>
{
    double sum = 0;
    bool Double(double value)
    {
        sum += value;
        return true;
    }
    bool Default() { return true; }
};

void rapidjson_sax(benchmark::State& state)
{
    const std::string& text = geometry_text();
    for (auto _ : state) {
        rapidjson::Reader reader;
        rapidjson::StringStream stream(text.c_str());
        Sum_handler handler;
        // Full precision, as the engine reads.
        if (!reader.Parse<rapidjson::kParseFullPrecisionFlag>(stream, handler))
            state.SkipWithError("parse failed");
        benchmark::DoNotOptimize(handler.sum);
    }
    state.SetBytesProcessed(state.iterations() * text.size());
}

void engine_tree(benchmark::State& state)
{
    const std::string& text = geometry_text();
    for (auto _ : state) {
        const Common::JSON_object tree(text);
        std::string written = tree.to_string();
        benchmark::DoNotOptimize(written);
    }
    state.SetBytesProcessed(state.iterations() * text.size());
}

void nlohmann_parse_dump(benchmark::State& state)
{
    const std::string& text = geometry_text();
    for (auto _ : state) {
        const nlohmann::json tree = nlohmann::json::parse(text);
        std::string written = tree.dump();
        benchmark::DoNotOptimize(written);
    }
    state.SetBytesProcessed(state.iterations() * text.size());
}

void engine_writer(benchmark::State& state)
{
    for (auto _ : state) {
        Engine_writer writer;
        write_geometry(writer);
        std::string text = writer.writer.get_json_string();
        benchmark::DoNotOptimize(text);
    }
    state.SetBytesProcessed(state.iterations() * geometry_text().size());
}

void rapidjson_writer(benchmark::State& state)
{
    for (auto _ : state) {
        rapidjson::StringBuffer buffer;
        rapidjson::Writer<rapidjson::StringBuffer> writer(buffer);
        write_geometry(writer);
        std::string text(buffer.GetString(), buffer.GetSize());
        benchmark::DoNotOptimize(text);
    }
    state.SetBytesProcessed(state.iterations() * geometry_text().size());
}

} // namespace

BENCHMARK(engine_tokens)->Unit(benchmark::kMillisecond);
BENCHMARK(rapidjson_sax)->Unit(benchmark::kMillisecond);
BENCHMARK(engine_tree)->Unit(benchmark::kMillisecond);
BENCHMARK(nlohmann_parse_dump)->Unit(benchmark::kMillisecond);
BENCHMARK(engine_writer)->Unit(benchmark::kMillisecond);
BENCHMARK(rapidjson_writer)->Unit(benchmark::kMillisecond);

int main(int argc, char** argv)
{
    // Generate the input before timing.
    geometry_text();
    benchmark::Initialize(&argc, argv);
    Ratio_reporter reporter({ { "engine_tokens", "rapidjson_sax" }, { "engine_tree", "nlohmann_parse_dump" },
        { "engine_writer", "rapidjson_writer" } });
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    return 0;
}
