// Number text on a million random doubles: double_to_string at precision 17
// beside std::to_chars, string_to_double beside std::from_chars. Both round
// trips must be exact.

#include "support/Ratio_reporter.h"

#include "common/text/number_text.h"

#include <benchmark/benchmark.h>

#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <random>
#include <string>
#include <vector>

namespace Common = Vexa_runtimecore::Common;

namespace {

const std::vector<double>& values()
{
    static const std::vector<double> generated = [] {
        std::mt19937_64 random(47);
        std::uniform_real_distribution<double> mantissa(-1.0, 1.0);
        std::uniform_int_distribution<int> exponent(-30, 30);
        std::vector<double> made(1000000);
        for (double& value : made)
            value = std::ldexp(mantissa(random), exponent(random));
        return made;
    }();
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
BENCHMARK(engine_string_to_double)->Unit(benchmark::kMillisecond);
BENCHMARK(std_from_chars)->Unit(benchmark::kMillisecond);

int main(int argc, char** argv)
{
    // Generate the inputs before timing.
    texts();
    benchmark::Initialize(&argc, argv);
    Ratio_reporter reporter(
        { { "engine_double_to_string", "std_to_chars" }, { "engine_string_to_double", "std_from_chars" } });
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    return 0;
}
