// Candidates scored per second by "CalculateScore" and
// "CalculatePermutableScore" beside a plain two-row Levenshtein distance of
// the same pairs (the floor: no peer scorer is callable from C++).
//
// Pairs of upper-case street names drawn from 10^5 generated names, in two
// streams of 20000 pairs: "cold", every pair new to the comparer's 100-entry
// cache, and "hot", 90 % of the pairs from 50 recurring ones. The methods run
// with the configuration a table admitting nothing gives; the floor computes
// every pair. Before timing, the plain score of every cold pair must equal
// 1 - L / (max(n, m) + 1) for the pairs without a blank or a doubled letter.
//
// The spelling comparison itself, on 1000 pairs of 40-letter names (more
// than the comparer's cache holds, so every comparison is computed), beside
// the plain two-row Levenshtein distance of the same pairs.

#include "support/Ratio_reporter.h"

#include "geocoding/common/Plugin_method.h"
#include "geocoding/common/Property_set_impl.h"
#include "geocoding/common/Value_buffer.h"
#include "geocoding/common/Variant.h"
#include "geocoding/methods/Plugin_factory.h"
#include "geocoding/methods/Spelling_comparer.h"
#include "geocoding/search/Character_table.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <random>
#include <string>
#include <vector>

namespace Geocoding = Vexa_runtimecore::Geocoding;

namespace {

// Carries one pair of names to a method. score_stream and check_inputs refill the two slots in
// place, so a single object serves a whole stream. The index passed in must be 0 or 1, in step
// with get_count.
class Pair_arguments : public Geocoding::Value_buffer
{
public:
    std::uint32_t get_count() override { return 2; }
    bool get_value(std::int32_t index, Geocoding::Variant& value) override
    {
        value = values[index];
        return true;
    }
    // The reference points into the slots, so it shows the next pair's value as soon as they are
    // refilled.
    const Geocoding::Variant& get_value_ref(std::int32_t index) override { return values[index]; }
    Geocoding::Variant values[2];
};

// The seed is fixed and the standard defines the generator's output, so each run scores the same
// names. Repeated names are kept. A name without the "N " in front and with the empty suffix has
// no blank; check_inputs depends on such names turning up.
std::vector<std::u16string> street_names()
{
    static const char16_t* const syllables[] = { u"MA", u"IN", u"OAK", u"EL", u"M", u"WOOD", u"LAND", u"RI", u"VER",
        u"HILL", u"SIDE", u"BRO", u"OK", u"LIN", u"CO", u"LN", u"WA", u"SH", u"ING", u"TON", u"JEF", u"FER", u"SON",
        u"PAR", u"K", u"CE", u"DAR", u"PI", u"NE", u"MAP", u"LE" };
    static const char16_t* const suffixes[] = { u" ST", u" AVE", u" RD", u" BLVD", u" DR", u" LN", u" CT", u"" };
    std::mt19937 random(181);
    std::vector<std::u16string> names;
    while (names.size() < 100000) {
        // The draws come in a fixed order: prefix, number of parts (2 to 4), syllables, suffix.
        // Adding, removing or moving one changes the names that follow.
        std::u16string name = random() % 5 == 0 ? u"N " : u"";
        const int parts = 2 + static_cast<int>(random() % 3);
        for (int p = 0; p < parts; ++p)
            name += syllables[random() % std::size(syllables)];
        name += suffixes[random() % std::size(suffixes)];
        names.push_back(std::move(name));
    }
    return names;
}

using Pairs = std::vector<std::pair<std::u16string, std::u16string>>;

struct Streams
{
    Pairs cold;
    Pairs hot;
};

// Both streams are built once, on the first call, and live until the program ends, so the
// references given to the benchmarks stay valid. The first call comes from check_inputs, before
// the timing.
const Streams& streams()
{
    static const Streams made = [] {
        const std::vector<std::u16string> names = street_names();
        std::mt19937 random(18);
        auto any_pair = [&] { return std::make_pair(names[random() % names.size()], names[random() % names.size()]); };
        Streams s;
        // Fifty recurring pairs are fewer than the cache's 100 entries, so they can stay cached
        // while the new pairs of the hot stream pass through.
        Pairs recurring;
        for (int i = 0; i < 50; ++i)
            recurring.push_back(any_pair());
        for (int i = 0; i < 20000; ++i) {
            s.cold.push_back(any_pair());
            // A draw of 0 to 8 out of 0 to 9 picks a recurring pair, a 9 makes a new one. Both
            // streams take turns at one generator, so changing the draws of one alters the other
            // as well.
            s.hot.push_back(random() % 10 < 9 ? recurring[random() % recurring.size()] : any_pair());
        }
        return s;
    }();
    return made;
}

// Works in a single row: when line i begins, row[j] is the distance between the first i - 1 units
// of a and the first j units of b. The row is the caller's, so its memory is reused from pair to
// pair; its old contents do not matter. For an empty a the result is b.size().
std::size_t levenshtein(const std::u16string& a, const std::u16string& b, std::vector<std::size_t>& row)
{
    row.resize(b.size() + 1);
    for (std::size_t j = 0; j <= b.size(); ++j)
        row[j] = j;
    for (std::size_t i = 1; i <= a.size(); ++i) {
        std::size_t diagonal = row[0];
        row[0] = i;
        for (std::size_t j = 1; j <= b.size(); ++j) {
            // The old value is saved before it is overwritten because the next column needs it as
            // its diagonal. "AB" against "B": the row starts as 0 1, becomes 1 1 after A and 2 1
            // after B, where the equal letters take the diagonal 1 at no cost, so the distance is
            // 1.
            const std::size_t above = row[j];
            row[j] = std::min({ above + 1, row[j - 1] + 1, diagonal + (a[i - 1] == b[j - 1] ? 0 : 1) });
            diagonal = above;
        }
    }
    return row[b.size()];
}

// The tables are static because the method is given their address; a local object would be gone by
// the time the returned method is evaluated. The one table has a name and nothing else set.
std::shared_ptr<Geocoding::Plugin_method> scoring_method(const char* name)
{
    static const Geocoding::Character_tables tables = [] {
        auto table = std::make_shared<Geocoding::Character_table>();
        table->name = "default";
        return Geocoding::Character_tables { table };
    }();
    auto method = Geocoding::create_plugin_method(name);
    Geocoding::Property_set_impl parameters;
    method->set_parameters(parameters, &tables, nullptr);
    return method;
}

// Building the two Variants and reading the result back are part of the time measured here, work
// that the floor does not have. The sum is returned so that the caller can keep the optimizer from
// dropping the scores.
double score_stream(Geocoding::Plugin_method& method, const Pairs& pairs)
{
    Pair_arguments arguments;
    Geocoding::Variant result;
    double sum = 0;
    for (const auto& [first, second] : pairs) {
        arguments.values[0] = Geocoding::Variant(first);
        arguments.values[1] = Geocoding::Variant(second);
        method.evaluate(arguments, nullptr, result);
        sum += result.to_double();
    }
    return sum;
}

// Tests one name, so the caller asks for each half of a pair. Doubled letters are found across
// syllables too: "M" followed by "MA" is rejected just as "HILL" is. An empty text passes.
bool plain_pair(const std::u16string& text)
{
    for (std::size_t i = 0; i < text.size(); ++i)
        if (text[i] == u' ' || (i > 0 && text[i] == text[i - 1]))
            return false;
    return true;
}

// Ties the method's score to the floor's formula, so that the two sides are known to agree on
// these pairs before their times are compared. The first difference ends the program with status
// 1.
void check_inputs()
{
    auto method = scoring_method("CalculateScore");
    Pair_arguments arguments;
    Geocoding::Variant result;
    std::vector<std::size_t> row;
    int checked = 0;
    for (const auto& [first, second] : streams().cold) {
        if (!plain_pair(first) || !plain_pair(second))
            continue;
        arguments.values[0] = Geocoding::Variant(first);
        arguments.values[1] = Geocoding::Variant(second);
        method->evaluate(arguments, nullptr, result);
        // "MAIN" against "OAKEL" needs 4 edits and the longer name has 5 letters, so the score is
        // 1 - 4 / 6 = 0.333. The added 1 keeps the divisor above zero for two empty names and the
        // score above zero when no letter agrees.
        const double plain = 1.0
            - static_cast<double>(levenshtein(first, second, row))
                / static_cast<double>(std::max(first.size(), second.size()) + 1);
        // The tolerance leaves room for rounding, as the two sides may order their floating-point
        // operations differently.
        if (std::abs(result.to_double() - plain) > 1e-12) {
            std::fprintf(stderr, "a plain pair scored %g, not %g\n", result.to_double(), plain);
            std::exit(1);
        }
        ++checked;
    }
    // Without this test the check would pass without comparing anything if the generator stopped
    // yielding names free of blanks and doubled letters.
    if (checked == 0) {
        std::fprintf(stderr, "no plain pair to check\n");
        std::exit(1);
    }
}

// The method is built anew in each round with the clock stopped; one kept from the round before
// would meet the cold pairs with a used cache. The pairs are made before the loop starts, so
// generating them is not timed.
void run_method(benchmark::State& state, const char* name, const Pairs& pairs)
{
    for (auto _ : state) {
        state.PauseTiming();
        auto method = scoring_method(name); // an empty cache every round
        state.ResumeTiming();
        benchmark::DoNotOptimize(score_stream(*method, pairs));
    }
    state.SetItemsProcessed(state.iterations() * pairs.size());
}

// Nothing is remembered between pairs, so a recurring pair costs the floor its full computation
// each time. The shared row stops allocating once it has held the longest second name.
void run_floor(benchmark::State& state, const Pairs& pairs)
{
    std::vector<std::size_t> row;
    for (auto _ : state) {
        double sum = 0;
        for (const auto& [first, second] : pairs)
            sum += 1.0
                - static_cast<double>(levenshtein(first, second, row))
                    / static_cast<double>(std::max(first.size(), second.size()) + 1);
        benchmark::DoNotOptimize(sum);
    }
    state.SetItemsProcessed(state.iterations() * pairs.size());
}

void engine_calculate_score_cold(benchmark::State& state)
{
    run_method(state, "CalculateScore", streams().cold);
}
void engine_permutable_score_cold(benchmark::State& state)
{
    run_method(state, "CalculatePermutableScore", streams().cold);
}
void levenshtein_floor_cold(benchmark::State& state)
{
    run_floor(state, streams().cold);
}
void engine_calculate_score_hot(benchmark::State& state)
{
    run_method(state, "CalculateScore", streams().hot);
}
void engine_permutable_score_hot(benchmark::State& state)
{
    run_method(state, "CalculatePermutableScore", streams().hot);
}
void levenshtein_floor_hot(benchmark::State& state)
{
    run_floor(state, streams().hot);
}

// Names of 40 letters made of the street names' syllables.
const Pairs& long_pairs()
{
    static const Pairs made = [] {
        const std::vector<std::u16string> names = street_names();
        std::mt19937 random(40);
        // Joins names until there are at least 40 units, then cuts to exactly 40, possibly in the
        // middle of a name. Blanks become E, so the zero weight that the benchmark gives the blank
        // touches none of these texts.
        auto long_name = [&] {
            std::u16string name;
            while (name.size() < 40)
                name += names[random() % names.size()];
            name.resize(40);
            for (char16_t& unit : name)
                if (unit == u' ')
                    unit = u'E';
            return name;
        };
        Pairs pairs;
        for (int i = 0; i < 1000; ++i) {
            // The first name has a statement of its own because the order in which arguments are
            // evaluated is unspecified; two calls in one argument list could swap the names from
            // one compiler to another.
            auto first = long_name();
            pairs.emplace_back(std::move(first), long_name());
        }
        return pairs;
    }();
    return made;
}

// One comparer serves all rounds and carries its state along, whereas run_method starts each round
// with a new method. What keeps its cache from answering is the number of pairs.
void engine_spelling_comparison_40(benchmark::State& state)
{
    Geocoding::Spelling_comparer comparer;
    comparer.reset();
    comparer.add_character_weights(u" ", 0.0);
    comparer.set_doubling_charset(u" ", 0.0);
    const Pairs& pairs = long_pairs();
    for (auto _ : state) {
        double sum = 0;
        for (const auto& [first, second] : pairs)
            sum += comparer.compare(first, second);
        benchmark::DoNotOptimize(sum);
    }
    state.SetItemsProcessed(state.iterations() * pairs.size());
}

void levenshtein_two_rows_40(benchmark::State& state)
{
    run_floor(state, long_pairs());
}

} // namespace

BENCHMARK(engine_spelling_comparison_40)->Unit(benchmark::kMillisecond);
BENCHMARK(levenshtein_two_rows_40)->Unit(benchmark::kMillisecond);
BENCHMARK(engine_calculate_score_cold)->Unit(benchmark::kMillisecond);
BENCHMARK(engine_permutable_score_cold)->Unit(benchmark::kMillisecond);
BENCHMARK(levenshtein_floor_cold)->Unit(benchmark::kMillisecond);
BENCHMARK(engine_calculate_score_hot)->Unit(benchmark::kMillisecond);
BENCHMARK(engine_permutable_score_hot)->Unit(benchmark::kMillisecond);
BENCHMARK(levenshtein_floor_hot)->Unit(benchmark::kMillisecond);

int main(int argc, char** argv)
{
    // Runs before the arguments are parsed, so the check takes place whichever benchmarks a filter
    // selects.
    check_inputs();
    benchmark::Initialize(&argc, argv);
    // Each entry names an engine benchmark and then its floor, spelled as registered above;
    // renaming a function means changing it here too.
    Ratio_reporter reporter({ { "engine_calculate_score_cold", "levenshtein_floor_cold" },
                                { "engine_permutable_score_cold", "levenshtein_floor_cold" },
                                { "engine_calculate_score_hot", "levenshtein_floor_hot" },
                                { "engine_permutable_score_hot", "levenshtein_floor_hot" },
                                { "engine_spelling_comparison_40", "levenshtein_two_rows_40" } },
        Ratio_reporter::Clock::cpu);
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    return 0;
}
