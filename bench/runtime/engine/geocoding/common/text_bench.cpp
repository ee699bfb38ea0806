// The text fold and number reading of the geocoding values beside their peers.
//
// to_upper_text over a million UTF-16 code units of mixed scripts (Latin,
// accented Latin, Greek, Cyrillic, CJK, Arabic digits and blanks) beside ICU's
// u_strToUpper on the same text: ours folds unit by unit with the simple
// mappings, ICU applies the full ones, so only the lengths are checked.
// Variant::to_double of 200000 numeric texts beside std::from_chars on the
// same texts already narrowed; the numbers must agree exactly.

#include "support/Ratio_reporter.h"
#include "support/random_doubles.h"

#include "geocoding/common/Variant.h"
#include "geocoding/common/text_fold.h"

#include <benchmark/benchmark.h>
#include <unicode/ustring.h>

#include <charconv>
#include <cstdio>
#include <cstdlib>
#include <random>
#include <string>
#include <vector>

namespace Geocoding = Vexa_runtimecore::Geocoding;

namespace {

// Built once, on first use, from a fixed seed, so the engine and ICU fold the same text in every
// run with the same standard library.
const std::u16string& mixed_text()
{
    static const std::u16string text = [] {
        const std::u16string words[] = { u"Main", u"street", u"Straße", u"Église", u"Ōdōri", u"улица", u"Ленина",
            u"Αθηνών", u"東京都", u"٣٨٠", u"380", u"rue", u"ÅÄÖ" };
        std::mt19937 random(177);
        std::uniform_int_distribution<std::size_t> pick(0, std::size(words) - 1);
        std::u16string made;
        while (made.size() < 1000000) {
            made += words[pick(random)];
            made += u' ';
        }
        // The last word can run past the limit: at 999998 units, "улица" and its blank give
        // 1000004, cut back here to exactly 1000000. The words use one code unit per character, so
        // the cut cannot split a surrogate pair.
        made.resize(1000000);
        return made;
    }();
    return text;
}

// Parallel vectors: index i is the same number as a UTF-16 Variant, as narrow text and as the
// double both were written from.
struct Numbers
{
    std::vector<Geocoding::Variant> wide;
    std::vector<std::string> narrow;
    std::vector<double> values;
};

const Numbers& numbers()
{
    static const Numbers made = [] {
        Numbers n;
        for (double value : random_doubles(177, 200000)) {
            char buffer[32];
            // Without a precision, to_chars writes the shortest text that reads back to the same
            // double, which is what lets check_inputs demand exact equality. Such a text takes at
            // most 24 characters, so the buffer suffices.
            const auto end = std::to_chars(buffer, buffer + sizeof buffer, value).ptr;
            n.narrow.emplace_back(buffer, end);
            // The iterator constructor widens char by char, which is correct because to_chars
            // writes only ASCII.
            n.wide.emplace_back(std::u16string(buffer, end));
            n.values.push_back(value);
        }
        return n;
    }();
    return made;
}

// Besides comparing, this builds both static inputs, so their generation does not fall into a
// timed benchmark.
void check_inputs()
{
    // A copy, because the fold rewrites its argument in place and the shared text must stay as it
    // is.
    std::u16string ours = mixed_text();
    Geocoding::to_upper_text(ours);
    if (ours.size() != mixed_text().size()) {
        std::fprintf(stderr, "the fold changed the length\n");
        std::exit(1);
    }
    const Numbers& n = numbers();
    for (std::size_t i = 0; i < n.values.size(); ++i) {
        // from_chars leaves its output alone when it fails, so a text it cannot read stays 0 here
        // and is caught as a mismatch unless the number is itself 0.
        double peer = 0;
        std::from_chars(n.narrow[i].data(), n.narrow[i].data() + n.narrow[i].size(), peer);
        if (n.wide[i].to_double() != n.values[i] || peer != n.values[i]) {
            std::fprintf(stderr, "texts read back differently: %s\n", n.narrow[i].c_str());
            std::exit(1);
        }
    }
}

void engine_to_upper_text(benchmark::State& state)
{
    std::u16string text;
    for (auto _ : state) {
        // The previous pass left the text folded, so each pass starts from a new copy. Its cost is
        // part of the measured time, but the string's storage is reused after the first pass.
        text = mixed_text();
        Geocoding::to_upper_text(text);
        benchmark::DoNotOptimize(text.data());
    }
    state.SetItemsProcessed(state.iterations() * mixed_text().size());
}

void icu_u_strToUpper(benchmark::State& state)
{
    const std::u16string& source = mixed_text();
    // Full mappings can lengthen text: "Straße" has 6 units and becomes "STRASSE" with 7. Twice
    // the source length leaves room for that.
    std::u16string text(source.size() * 2, u'\0');
    for (auto _ : state) {
        // Set anew in each pass, since ICU functions return without working when they are handed
        // an error code that already holds a failure.
        UErrorCode error = U_ZERO_ERROR;
        const int32_t length = u_strToUpper(text.data(), static_cast<int32_t>(text.size()), source.data(),
            static_cast<int32_t>(source.size()), "", &error);
        if (U_FAILURE(error))
            state.SkipWithError("u_strToUpper failed");
        benchmark::DoNotOptimize(length);
    }
    state.SetItemsProcessed(state.iterations() * source.size());
}

void engine_variant_to_double(benchmark::State& state)
{
    const Numbers& n = numbers();
    for (auto _ : state) {
        // Adding up the results makes each conversion count, with a single DoNotOptimize per pass
        // instead of one per number.
        double sum = 0;
        for (const Geocoding::Variant& text : n.wide)
            sum += text.to_double();
        benchmark::DoNotOptimize(sum);
    }
    state.SetItemsProcessed(state.iterations() * n.wide.size());
}

void std_from_chars(benchmark::State& state)
{
    const Numbers& n = numbers();
    for (auto _ : state) {
        double sum = 0;
        for (const std::string& text : n.narrow) {
            double value = 0;
            std::from_chars(text.data(), text.data() + text.size(), value);
            sum += value;
        }
        benchmark::DoNotOptimize(sum);
    }
    state.SetItemsProcessed(state.iterations() * n.narrow.size());
}

} // namespace

BENCHMARK(engine_to_upper_text)->Unit(benchmark::kMillisecond);
BENCHMARK(icu_u_strToUpper)->Unit(benchmark::kMillisecond);
BENCHMARK(engine_variant_to_double)->Unit(benchmark::kMillisecond);
BENCHMARK(std_from_chars)->Unit(benchmark::kMillisecond);

int main(int argc, char** argv)
{
    // Runs ahead of Initialize, so the check happens whichever benchmarks the command line
    // selects.
    check_inputs();
    benchmark::Initialize(&argc, argv);
    // Setting a unit does not change a benchmark's name, so these names carry no suffix.
    Ratio_reporter reporter(
        { { "engine_to_upper_text", "icu_u_strToUpper" }, { "engine_variant_to_double", "std_from_chars" } },
        Ratio_reporter::Clock::cpu);
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    return 0;
}
