// The directions' text pieces: distance numbers beside std::to_chars of the
// same values at the same precision, clock times beside strftime of the
// same times (three renderings and the cut, as the formatter does them),
// and a sweep of 10^4 items through the English DistanceLong and TimeLong
// trees behind their threshold objects, with the heap allocations per item.

#include "support/Ratio_reporter.h"

#include "network_analyst/directions/text/Threshold_token_base.h"
#include "network_analyst/directions/text/token_formatting.h"

#include "network_analyst/directions/text/english_trees.h"
#include "network_analyst/directions/text/text_fixture.h"
#include "support/Heap_counts.h"

#include <benchmark/benchmark.h>

#include <charconv>
#include <cmath>
#include <cstdio>
#include <ctime>
#include <random>
#include <string>
#include <vector>

namespace {

namespace Na = Vexa_runtimecore::Network_analyst;
namespace trees = english_trees;

// Times text formatting over fixed sets of 10,000 values, each made once and shared by the
// benchmarks that are compared. The formatter benchmarks and their standard-library peers both
// produce a string per value, so each pays for its result. The sweeps send whole sets through a
// threshold token and also count heap allocations. One iteration is a pass over the full set, so
// the time shown is per pass and the item rate gives the cost of one value.
constexpr int item_count = 10'000;

const std::vector<double>& distances()
{
    // The lambda fills the vector during the static's one initialization, so the values can be
    // const.
    static const std::vector<double> values = [] {
        std::mt19937_64 random(174);
        std::uniform_real_distribution<double> miles(0.0, 400.0);
        std::vector<double> v(item_count);
        for (double& d : v)
            d = miles(random);
        return v;
    }();
    return values;
}

const std::vector<std::int64_t>& times()
{
    static const std::vector<std::int64_t> values = [] {
        std::mt19937_64 random(35133);
        std::vector<std::int64_t> v(item_count);
        // Milliseconds since 1970, spread over 400 billion of them: from May 2014 into January
        // 2027.
        for (std::int64_t& t : v)
            t = 1'400'000'000'000LL + static_cast<std::int64_t>(random() % 400'000'000'000ULL);
        return v;
    }();
    return values;
}

// The call inside needs its Na qualifier; without it the name would find this benchmark function.
void format_distance_number(benchmark::State& state)
{
    for (auto _ : state)
        for (const double d : distances())
            benchmark::DoNotOptimize(Na::format_distance_number(d));
    state.SetItemsProcessed(state.iterations() * item_count);
}

// The same digits chosen the same way, printed by std::to_chars alone.
void to_chars_distance(benchmark::State& state)
{
    for (auto _ : state)
        for (const double d : distances()) {
            // Rounds to tenths only to choose the digits, and d itself is printed. 12.34 rounds to
            // 12.3 and keeps one decimal; 12.04 rounds to 12.0 and 12.97 to 13.0, so they print as
            // 12 and 13.
            const double r = std::trunc(10.0 * d + 0.5) / 10.0;
            char text[64];
            const auto printed = std::to_chars(
                text, text + sizeof text, d, std::chars_format::fixed, (r - std::floor(r)) * 100.0 >= 1.0 ? 1 : 0);
            // to_chars writes no terminating zero, so the end comes from the returned pointer.
            benchmark::DoNotOptimize(std::string(text, printed.ptr));
        }
    state.SetItemsProcessed(state.iterations() * item_count);
}

void format_time_of_day(benchmark::State& state)
{
    const std::locale& classic = std::locale::classic();
    for (auto _ : state)
        for (const std::int64_t t : times())
            benchmark::DoNotOptimize(Na::format_time_of_day(t, classic, true));
    state.SetItemsProcessed(state.iterations() * item_count);
}

// strftime's three renderings and the cut of the seconds.
void strftime_time_of_day(benchmark::State& state)
{
    for (auto _ : state)
        for (const std::int64_t t : times()) {
            // Drops the milliseconds, as time_t counts whole seconds.
            const std::time_t seconds = t / 1000;
            std::tm fields {};
            gmtime_r(&seconds, &fields);
            char text[3][64];
            std::size_t length[3];
            for (int k = 0; k < 3; ++k) {
                std::tm probe = fields;
                // The first two renderings differ only in their seconds, 00 against 11, so the
                // place where they differ is where the locale puts the seconds. The third keeps
                // the real time.
                if (k < 2)
                    probe.tm_sec = k == 0 ? 0 : 11;
                length[k] = std::strftime(text[k], sizeof text[k], "%x %X", &probe);
            }
            // i stops at the first differing character and j just past the last. For 05/13/14
            // 16:53:20 the probes differ at 15 and 16, so i is 15 and j is 17.
            std::size_t i = 0;
            while (i < length[0] && text[0][i] == text[1][i])
                ++i;
            std::size_t j = i;
            while (j < length[0] && text[0][j] != text[1][j])
                ++j;
            std::string out(text[2], length[2]);
            // The colon before the seconds goes with them: erasing 3 characters from position 14
            // leaves 05/13/14 16:53. If the probes do not differ, i reaches the end and nothing is
            // cut.
            if (i < length[0] && i > 0 && out[i - 1] == ':')
                out.erase(i - 1, j - i + 1);
            benchmark::DoNotOptimize(out);
        }
    state.SetItemsProcessed(state.iterations() * item_count);
}

// Every item's number through the threshold object and its tree, as an
// item length or an item time token hands it down.
void sweep(benchmark::State& state, double threshold, const trees::Generator& below,
    const trees::Generator& standard, const std::vector<double>& values, bool is_length)
{
    // Token, fixture and context are made once, so their own allocations are not counted.
    Na::Threshold_token_base token(threshold, below, standard);
    text_fixture::Context_fixture fixture;
    Na::Token_context context = fixture.context();
    std::size_t bytes = 0;
    int allocations = 0;
    for (auto _ : state) {
        const int before = heap_allocations;
        for (const double v : values)
            bytes += token.measured_text(context, v, is_length).size();
        // Overwritten by each pass, so the counter reports the last one, after any first-use
        // allocations. 25,000 allocations in a pass would read as 2.5 per item.
        allocations = heap_allocations - before;
    }
    benchmark::DoNotOptimize(bytes);
    state.SetItemsProcessed(state.iterations() * item_count);
    state.counters["allocations_per_item"] = static_cast<double>(allocations) / item_count;
}

void distance_long_sweep(benchmark::State& state)
{
    // With values spread evenly from 0 to 400, about one in 4,000 lies below 0.1.
    sweep(state, 0.1, trees::distance_short(), trees::distance_long(), distances(), true);
}

void time_long_sweep(benchmark::State& state)
{
    static const std::vector<double> seconds = [] {
        std::vector<double> v;
        // Turns the distances into times of 0 to 36,000 seconds, up to ten hours. About one in 600
        // is below the threshold of 60.
        for (const double d : distances())
            v.push_back(d * 90.0);
        return v;
    }();
    sweep(state, 60, trees::time_short(), trees::time_long(), seconds, false);
}

BENCHMARK(format_distance_number);
BENCHMARK(to_chars_distance);
BENCHMARK(format_time_of_day);
BENCHMARK(strftime_time_of_day);
BENCHMARK(distance_long_sweep);
BENCHMARK(time_long_sweep);

} // namespace

int main(int argc, char** argv)
{
    benchmark::Initialize(&argc, argv);
    // Only the formatters have a peer; the two sweeps are in no pair.
    Ratio_reporter reporter(
        { { "format_distance_number", "to_chars_distance" }, { "format_time_of_day", "strftime_time_of_day" } },
        Ratio_reporter::Clock::cpu);
    benchmark::RunSpecifiedBenchmarks(&reporter);
    return 0;
}
