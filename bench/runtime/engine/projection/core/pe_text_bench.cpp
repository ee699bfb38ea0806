// Same work on both sides: the same million doubles and the same text.
//
// pe_number_to_text beside std::to_chars at 16 significant digits (the form
// prints up to three times, so it aims within 3x), pe_number_from_text beside
// std::from_chars on the texts it wrote, and tokenizing a 600-character text
// beside copying it.

#include "support/Ratio_reporter.h"
#include "support/random_doubles.h"

#include "projection/core/pe_number_text.h"
#include "projection/core/pe_tokenizer.h"

#include <benchmark/benchmark.h>

#include <charconv>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

namespace {

// Holds the one set of doubles that both number-writing benchmarks loop over and that texts()
// turns into text, so the two sides of each pair get the same input. The static is filled on the
// first call, and later calls return a reference to the same vector.
const std::vector<double>& values()
{
    static const std::vector<double> generated = random_doubles(80);
    return generated;
}

const std::vector<std::string>& texts()
{
    // The single buffer is overwritten for each value; the std::string built from each result owns
    // its characters, so earlier texts survive.
    static const std::vector<std::string> written = [] {
        std::vector<std::string> made;
        made.reserve(values().size());
        char buffer[PE_NUMBER_TEXT_SIZE];
        for (double value : values())
            made.emplace_back(pe_number_to_text(buffer, value));
        return made;
    }();
    return written;
}

// Both readers agree on every text before anything is timed.
void check_texts()
{
    // The comparison is exact, with no tolerance: a result one bit away from the peer's ends the
    // program with status 1. std::from_chars takes a begin and end pointer, while the engine's
    // reader takes only the start of a terminated string.
    for (const std::string& text : texts()) {
        double peer = 0;
        std::from_chars(text.data(), text.data() + text.size(), peer);
        if (pe_number_from_text(text.c_str()) != peer) {
            std::fprintf(stderr, "readers differ on %s\n", text.c_str());
            std::exit(1);
        }
    }
}

const std::string& wkt_text()
{
    // Pads a coordinate system text to exactly 600 characters. Each pass adds two, so a start of
    // odd length stops at 599 and one of even length at 600, which the resize cuts back by one.
    // The last bracket closes the PROJCS left open at the start.
    static const std::string text = [] {
        std::string made = "PROJCS[\"WGS_1984_Web_Mercator_Auxiliary_Sphere\",GEOGCS[\"GCS_WGS_1984\",DATUM[\"D_WGS_1984\","
                           "SPHEROID[\"WGS_1984\",6378137.0,298.257223563]],PRIMEM[\"Greenwich\",0.0],"
                           "UNIT[\"Degree\",0.0174532925199433]],PROJECTION[\"Mercator_Auxiliary_Sphere\"],"
                           "PARAMETER[\"False_Easting\",0.0],PARAMETER[\"False_Northing\",0.0],"
                           "PARAMETER[\"Central_Meridian\",0.0],PARAMETER[\"Standard_Parallel_1\",0.0],"
                           "PARAMETER[\"Auxiliary_Sphere_Type\",0.0],UNIT[\"Meter\",1.0],AUTHORITY[\"EPSG\",3857]";
        while (made.size() < 599)
            made.insert(made.size(), ",X");
        made.resize(599);
        return made + "]";
    }();
    return text;
}

void engine_number_to_text(benchmark::State& state)
{
    char buffer[PE_NUMBER_TEXT_SIZE];
    // One iteration covers the whole set, so the reported time is for all values together, not for
    // one.
    for (auto _ : state)
        for (double value : values())
            benchmark::DoNotOptimize(pe_number_to_text(buffer, value));
}

void std_to_chars(benchmark::State& state)
{
    char buffer[PE_NUMBER_TEXT_SIZE];
    // In general format the precision of 16 counts significant digits, not decimals.
    for (auto _ : state)
        for (double value : values())
            benchmark::DoNotOptimize(std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::general, 16));
}

void engine_number_from_text(benchmark::State& state)
{
    for (auto _ : state)
        for (const std::string& text : texts())
            benchmark::DoNotOptimize(pe_number_from_text(text.c_str()));
}

void std_from_chars(benchmark::State& state)
{
    for (auto _ : state)
        for (const std::string& text : texts()) {
            double value = 0;
            benchmark::DoNotOptimize(std::from_chars(text.data(), text.data() + text.size(), value));
        }
}

void engine_tokenize(benchmark::State& state)
{
    // The list is static, so every iteration refills the same object and no construction is timed.
    static pe_token_list list;
    for (auto _ : state) {
        pe_tokenize(&list, wkt_text().c_str(), nullptr);
        benchmark::DoNotOptimize(list.count);
    }
}

void copy_text(benchmark::State& state)
{
    // The text and its terminator, 601 bytes, have to fit here, so PE_TOKEN_TEXT_MAX must not be
    // less than 600.
    static char copy[PE_TOKEN_TEXT_MAX + 1];
    for (auto _ : state) {
        std::memcpy(copy, wkt_text().c_str(), wkt_text().size() + 1);
        // Nothing reads the copy, so these two calls make its bytes count as used; without them
        // the memcpy could be optimized away.
        benchmark::DoNotOptimize(copy);
        benchmark::ClobberMemory();
    }
}

} // namespace

BENCHMARK(engine_number_to_text)->Unit(benchmark::kMillisecond);
BENCHMARK(std_to_chars)->Unit(benchmark::kMillisecond);
BENCHMARK(engine_number_from_text)->Unit(benchmark::kMillisecond);
BENCHMARK(std_from_chars)->Unit(benchmark::kMillisecond);
BENCHMARK(engine_tokenize);
BENCHMARK(copy_text);

int main(int argc, char** argv)
{
    // Building the texts here, which also builds the values, keeps that work out of the first
    // timed loop.
    texts();
    check_texts();
    benchmark::Initialize(&argc, argv);
    // The names must match the functions registered with BENCHMARK; each pair gives the engine's
    // side first.
    Ratio_reporter reporter({ { "engine_number_to_text", "std_to_chars" },
        { "engine_number_from_text", "std_from_chars" }, { "engine_tokenize", "copy_text" } });
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    return 0;
}
