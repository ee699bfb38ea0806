// CIM symbol JSON beside RapidJSON on one generated document of about 20 MB:
// a polygon symbol of mixed layers (fills and strokes with effects, vector
// markers of ring graphics with their own symbols, placed markers, text and
// group layers). Reading builds the whole model; RapidJSON builds a DOM of
// the same text. Writing appends the model's JSON; RapidJSON's Writer walks
// the DOM. Results as MB/s and as RapidJSON time over engine time.

#include "cim_rasterizer/json/write_cim_symbol.h"
#include "cim_rasterizer/model/Symbol.h"
#include "support/Ratio_reporter.h"

#include <benchmark/benchmark.h>
#include <rapidjson/document.h>
#include <rapidjson/stringbuffer.h>
#include <rapidjson/writer.h>

#include <cstdio>
#include <string>

namespace {

namespace Cim = Vexa_runtimecore::Cim_rasterizer;

// Gives a short decimal that repeats every 97 values of i: i = 100 with scale 0.37 yields 3 *
// 0.37, written "1.11". A zero with a negative scale is written "-0", which is still valid JSON.
std::string number(int i, double scale)
{
    char text[32];
    std::snprintf(text, sizeof text, "%.6g", (i % 97) * scale);
    return text;
}

// Returns an array holding one ring of 13 points. The last point repeats the first, k = 0, which
// closes the ring, and it is added without a trailing comma to keep the JSON valid.
std::string ring(int i)
{
    std::string text = "[[";
    for (int k = 0; k < 12; ++k)
        text += "[" + number(i + k, 0.37) + "," + number(i + 3 * k, -0.21) + "],";
    return text + "[" + number(i, 0.37) + "," + number(i, -0.21) + "]]]";
}

// Colour channels stay within 0 to 255 through the remainder: i = 40 gives 40 and 280 % 256 = 24,
// so the colour is [40,24,40,255].
std::string solid(int i)
{
    return R"({"type":"CIMSolidPattern","color":[)" + std::to_string(i % 256) + "," + std::to_string((i * 7) % 256)
        + ",40,255]}";
}

// Six layers of every kind, their numbers varied by i.
std::string layer_block(int i)
{
    // This nested symbol is repeated in each of the three marker graphics below, so one block
    // holds several levels of symbols and patterns to read. Its stroke uses i + 1 to differ in
    // colour from its fill.
    const std::string graphic_symbol = R"({"type":"CIMPolygonSymbol","symbolLayers":[{"type":"CIMFill","pattern":)"
        + solid(i) + R"(},{"type":"CIMFilledStroke","width":0.5,"pattern":)" + solid(i + 1) + "}]}";
    std::string graphics;
    for (int g = 0; g < 3; ++g)
        graphics += std::string(g ? "," : "") + R"({"type":"CIMMarkerGraphic","geometry":{"rings":)" + ring(i + g)
            + R"(},"symbol":)" + graphic_symbol + "}";
    // The six layers are joined by commas but have no brackets around them, so that document can
    // string blocks together inside one symbolLayers array. Adjacent raw literals are merged
    // before any + applies; a missing + between two of them is intended.
    return R"({"type":"CIMFill","effects":[{"type":"CIMGeometricEffectBuffer","size":)" + number(i, 0.5)
        + R"(}],"pattern":)" + solid(i)
        + R"(},{"type":"CIMFilledStroke","effects":[{"type":"CIMGeometricEffectDashes",)"
          R"("dashTemplate":[)"
        + number(i, 0.3) + ",2,1,2]," + R"("lineDashEnding":"HalfGap"},{"type":"CIMGeometricEffectOffset","offset":)"
        + number(i, 0.1) + R"(,"joinStyle":"Round"}],"width":)" + number(i, 0.05) + R"(,"pattern":)" + solid(i)
        + R"(,"capStyle":"Butt","joinStyle":"Miter","miterLimit":4},{"type":"CIMVectorMarker","size":)" + number(i, 0.2)
        + R"(,"anchorPoint":{"x":0.5,"y":-0.25},"anchorPointUnits":"Relative",)"
          R"("frame":{"xmin":-5,"ymin":-5,"xmax":5,"ymax":5},"markerGraphics":[)"
        + graphics
        + R"(]},{"type":"CIMPlacedPointSymbols","pointSymbolPlacementEffect":)"
          R"({"type":"CIMPointSymbolPlacementAlongLineSameSize","placementTemplate":[10,)"
        + number(i, 1)
        + R"(],"angleToLine":true},"pointSymbols":[{"type":"CIMPointSymbol","symbolLayers":[)"
          R"({"type":"CIMSimpleMarker","size":4,"fillColor":[255,0,0,255],"outlineColor":[0,0,0,255]}]}]},)"
          R"({"type":"CIMTextLayer","fontFamilyName":"DejaVu Sans","text":"label )"
        + std::to_string(i)
        + R"(","height":9,"textPlacement":{"type":"line","method":"curved","offset":2}},)"
          R"({"type":"CIMGroupLayer","symbolLayers":[{"type":"CIMSimpleMarker","size":3},)"
          R"({"type":"CIMCharacterMarker","characterIndex":65,"size":8}]})";
}

const std::string& document()
{
    static const std::string text = [] {
        std::string json = R"({"type":"CIMPolygonSymbol","symbolLayers":[)";
        // Adds whole blocks until the text reaches 20 * 2^20 = 20,971,520 bytes, so it ends up
        // past that by less than one block plus the closing brackets. The separator goes before
        // each block but the first.
        for (int i = 0; json.size() < (20u << 20); ++i)
            json += (i ? "," : "") + layer_block(i);
        return json + "]}";
    }();
    return text;
}

void engine_read(benchmark::State& state)
{
    const std::string& text = document();
    for (auto _ : state) {
        // The symbol is destroyed at the end of each iteration, so the time covers building and
        // freeing the model. The RapidJSON loop does the same with its DOM.
        auto symbol = Cim::Symbol::from_json_text(text);
        benchmark::DoNotOptimize(symbol.get());
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * text.size()));
}

void rapidjson_dom(benchmark::State& state)
{
    const std::string& text = document();
    for (auto _ : state) {
        rapidjson::Document dom;
        // Parses without changing the input, so each iteration reads the same shared text.
        dom.Parse(text.c_str(), text.size());
        benchmark::DoNotOptimize(&dom);
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * text.size()));
}

void engine_write(benchmark::State& state)
{
    // Reading happens once, before the timed loop, which then measures writing alone.
    const auto symbol = Cim::Symbol::from_json_text(document());
    std::size_t size = 0;
    for (auto _ : state) {
        // A new string for each iteration keeps the output from piling up, as the writer appends,
        // and makes the growth of the buffer part of the cost. The RapidJSON side starts with an
        // empty buffer in the same way.
        std::string text;
        Cim::write_cim_symbol(*symbol, text);
        size = text.size();
        benchmark::DoNotOptimize(text.data());
    }
    // Throughput counts the bytes written, not those of the source document, as the two writers
    // may format the same values at different lengths.
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * size));
}

void rapidjson_writer(benchmark::State& state)
{
    rapidjson::Document dom;
    // Fetches the same static text twice; the document is not built again.
    dom.Parse(document().c_str(), document().size());
    std::size_t size = 0;
    for (auto _ : state) {
        rapidjson::StringBuffer buffer;
        rapidjson::Writer<rapidjson::StringBuffer> writer(buffer);
        dom.Accept(writer);
        size = buffer.GetSize();
        benchmark::DoNotOptimize(buffer.GetString());
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * size));
}

} // namespace

BENCHMARK(engine_read)->Unit(benchmark::kMillisecond);
BENCHMARK(rapidjson_dom)->Unit(benchmark::kMillisecond);
BENCHMARK(engine_write)->Unit(benchmark::kMillisecond);
BENCHMARK(rapidjson_writer)->Unit(benchmark::kMillisecond);

int main(int argc, char** argv)
{
    // Asking for the size here builds the document before any benchmark starts, so none of them
    // pays for generating it.
    std::printf("The CIM reader also builds the symbol model (layers, patterns, markers, geometries and property "
                "holders) and reads every object's \"type\" ahead, which a DOM does not; aim: RapidJSON time / engine "
                "time >= 0.5 for reading. Document: %.1f MB\n",
        document().size() / 1048576.0);
    benchmark::Initialize(&argc, argv);
    // Each pair names the engine's benchmark first and its RapidJSON peer second; the names must
    // match the registered functions.
    Ratio_reporter reporter(
        { { "engine_read", "rapidjson_dom" }, { "engine_write", "rapidjson_writer" } }, Ratio_reporter::Clock::cpu);
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    return 0;
}
