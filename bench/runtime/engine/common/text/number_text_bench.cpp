// Same work on both sides: the same million doubles, texts checked equal before timing, round trips checked exact.
//
// Number text on a million random doubles: double_to_string at precision 17
// beside std::to_chars at that precision, the shortest text that reads back
// (as the JSON writer writes doubles) beside std::to_chars's shortest form,
// string_to_double beside std::from_chars. Both round trips must be exact.

#include "support/Ratio_reporter.h"
#include "support/random_doubles.h"

#include "common/text/number_text.h"

#include <benchmark/benchmark.h>

#include <charconv>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

namespace Common = Vexa_runtimecore::Common;

namespace {

const std::vector<double>& values()
{
    static const std::vector<double> generated = random_doubles(47);
    return generated;
}

const std::vector<std::string>& texts()
{
    static const std::vector<std::string> written = [] {
        std::vector<std::string> made;
        made.reserve(values().size());
        for (double value : values()) {
            std::string text;
            Common::double_to_string(17, text, value);
            made.push_back(std::move(text));
        }
        return made;
    }();
    return written;
}

void engine_double_to_string(benchmark::State& state)
{
    std::string text;
    for (auto _ : state) {
        for (double value : values()) {
            text.clear();
            Common::double_to_string(17, text, value);
            benchmark::DoNotOptimize(text.data());
        }
    }
    state.SetItemsProcessed(state.iterations() * values().size());
}

void std_to_chars(benchmark::State& state)
{
    std::string text;
    char buffer[32];
    for (auto _ : state) {
        for (double value : values()) {
            text.clear();
            const auto written = std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::general, 17);
            text.append(buffer, written.ptr);
            benchmark::DoNotOptimize(text.data());
        }
    }
    state.SetItemsProcessed(state.iterations() * values().size());
}

void engine_shortest_double(benchmark::State& state)
{
    std::string text;
    for (auto _ : state) {
        for (double value : values()) {
            text.clear();
            Common::append_shortest_double(value, text);
            benchmark::DoNotOptimize(text.data());
        }
    }
    state.SetItemsProcessed(state.iterations() * values().size());
}

// The same digits; to_chars lays them out by length, which the engine's %g
// layout does not, so only the digits are compared.
void std_to_chars_shortest(benchmark::State& state)
{
    std::string text;
    char buffer[32];
    for (auto _ : state) {
        for (double value : values()) {
            text.clear();
            const auto written = std::to_chars(buffer, buffer + sizeof buffer, value);
            text.append(buffer, written.ptr);
            benchmark::DoNotOptimize(text.data());
        }
    }
    state.SetItemsProcessed(state.iterations() * values().size());
}

// The significant digits of a number's text: no sign, point, exponent, or
// leading or trailing zeros (shortest digits end in a zero only as an
// integer's placeholders).
std::string digits_of(const std::string& text)
{
    std::string digits;
    for (char c : text.substr(0, text.find('e'))) {
        if (c >= '0' && c <= '9' && !(digits.empty() && c == '0'))
            digits += c;
    }
    while (!digits.empty() && digits.back() == '0')
        digits.pop_back();
    return digits;
}

// Before timing: the engine writes what std::to_chars writes at precision
// 17, and its shortest text has to_chars's shortest digits.
void check_texts()
{
    char buffer[32];
    for (double value : values()) {
        std::string engine;
        Common::double_to_string(17, engine, value);
        const char* end = std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::general, 17).ptr;
        const bool same_precise = engine == std::string(buffer, static_cast<std::size_t>(end - buffer));
        std::string shortest;
        Common::append_shortest_double(value, shortest);
        end = std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::scientific).ptr;
        if (!same_precise || digits_of(shortest) != digits_of(std::string(buffer, static_cast<std::size_t>(end - buffer)))) {
            std::fprintf(stderr, "the engine and to_chars disagree on %.17g\n", value);
            std::exit(1);
        }
    }
}

void engine_string_to_double(benchmark::State& state)
{
    for (auto _ : state) {
        for (std::size_t i = 0; i < texts().size(); ++i) {
            double read = 0;
            Common::string_to_double(texts()[i].data(), static_cast<int>(texts()[i].size()), read);
            if (read != values()[i])
                state.SkipWithError("round trip not exact");
        }
    }
    state.SetItemsProcessed(state.iterations() * values().size());
}

void std_from_chars(benchmark::State& state)
{
    for (auto _ : state) {
        for (std::size_t i = 0; i < texts().size(); ++i) {
            double read = 0;
            const std::string& text = texts()[i];
            std::from_chars(text.data(), text.data() + text.size(), read);
            if (read != values()[i])
                state.SkipWithError("round trip not exact");
        }
    }
    state.SetItemsProcessed(state.iterations() * values().size());
}

} // namespace

BENCHMARK(engine_double_to_string)->Unit(benchmark::kMillisecond);
BENCHMARK(std_to_chars)->Unit(benchmark::kMillisecond);
BENCHMARK(engine_shortest_double)->Unit(benchmark::kMillisecond);
BENCHMARK(std_to_chars_shortest)->Unit(benchmark::kMillisecond);
BENCHMARK(engine_string_to_double)->Unit(benchmark::kMillisecond);
BENCHMARK(std_from_chars)->Unit(benchmark::kMillisecond);

int main(int argc, char** argv)
{
    // Generate the inputs and check the texts before timing.
    texts();
    check_texts();
    benchmark::Initialize(&argc, argv);
    Ratio_reporter reporter({ { "engine_double_to_string", "std_to_chars" },
        { "engine_shortest_double", "std_to_chars_shortest" }, { "engine_string_to_double", "std_from_chars" } });
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    return 0;
}
