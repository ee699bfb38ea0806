// The template parser and the generator trees it builds: the cold parse of
// every string of the default style's English document beside the scanner
// alone cutting every template (and every group in it) into tokens, the
// floor of any parse; and the warm generation of the English departure and
// arrival instructions for 10^4 stop items beside copying the texts they
// give.

#include "support/Ratio_reporter.h"

#include "network_analyst/directions/evaluation/Evaluator_base.h"
#include "network_analyst/directions/recognition/item_properties.h"
#include "network_analyst/directions/text/Template_scanner.h"
#include "network_analyst/directions/text/token_data.h"

#include "network_analyst/directions/text/parser_fixture.h"

#include <benchmark/benchmark.h>

#include <string>
#include <string_view>
#include <vector>

namespace {

namespace Na = Vexa_runtimecore::Network_analyst;

// Also the number of stop names and the item count given to SetItemsProcessed, so names, items and
// reported rates stay in step when it changes.
constexpr int item_count = 10'000;

// The fixture and its registry are built once outside the timed loop, while the parser is
// constructed anew in each iteration, so generators made by an earlier parser object are not there
// to be reused.
void parse_english_strings(benchmark::State& state)
{
    parser_fixture::Parser_fixture fixture;
    Na::Recognition_data& registry = fixture.registry();
    for (auto _ : state) {
        Na::Template_parser parser(*fixture.style, *fixture.language);
        for (const Na::Language_string& string : fixture.language->strings)
            benchmark::DoNotOptimize(parser.generator_for_string(string.id, registry));
    }
    state.counters["strings"] = static_cast<double>(fixture.language->strings.size());
}

// Every token of the text and of the groups inside it.
std::size_t scan_all(std::string_view text)
{
    // A group counts as one token plus whatever its own text holds: two plain tokens and a group
    // of three give 3 + 3 = 6. The recursion ends because a group's text is shorter than the text
    // it was found in.
    Na::Template_scanner scanner(text.data(), text.data() + text.size());
    std::size_t tokens = 0;
    while (scanner.scan()) {
        ++tokens;
        if (scanner.kind() == Na::Template_token::group)
            tokens += scan_all(scanner.token_text());
    }
    return tokens;
}

void scan_english_strings(benchmark::State& state)
{
    parser_fixture::Parser_fixture fixture;
    for (auto _ : state)
        for (const Na::Language_string& string : fixture.language->strings)
            benchmark::DoNotOptimize(scan_all(string.rule));
}

// Both stop benchmarks build their input here, so the copied texts come from the same generators
// and items as the timed generation.
struct Stop_items
{
    Stop_items()
    {
        std::map<std::int32_t, std::string> names;
        for (int k = 0; k < item_count; ++k)
            names[k] = "Stop " + std::to_string(k);
        // The map's keys 0 to 9999 are the values set as stop_index below; an item whose index had
        // no key here would have no name to show.
        fixture.add("STOP_NAME", Na::fixed_evaluator_slot("STOP_NAME")).stop_strings = names;
        depart = fixture.parser().generator_for_string("ManeuverDepart", fixture.registry());
        arrive = fixture.parser().generator_for_string("ManeuverArrive", fixture.registry());
        for (int k = 0; k < item_count; ++k) {
            items.emplace_back(1, 2);
            items.back().set_int(Na::Item_property::stop_index, k);
            // Alternates between two sides: even k gives 1, odd k gives 3.
            items.back().set_int(Na::Item_property::stop_side, 1 + 2 * (k % 2));
        }
    }

    // Declared first and therefore destroyed last, after the generators and items that were set up
    // with it.
    parser_fixture::Parser_fixture fixture;
    std::shared_ptr<Na::Text_generator> depart;
    std::shared_ptr<Na::Text_generator> arrive;
    std::vector<Na::Recognized_item> items;
};

void generate_stop_instructions(benchmark::State& state)
{
    Stop_items stops;
    std::string out;
    for (auto _ : state)
        for (Na::Recognized_item& item : stops.items) {
            // Building the context is part of the timed work, once per item, and serves both the
            // departure and the arrival text.
            Na::Token_context context(item, stops.fixture.registry(), 1, 7, 2, true);
            stops.depart->generate(context, out);
            benchmark::DoNotOptimize(out);
            stops.arrive->generate(context, out);
            benchmark::DoNotOptimize(out);
        }
    state.SetItemsProcessed(state.iterations() * item_count);
}

void copy_stop_instructions(benchmark::State& state)
{
    Stop_items stops;
    std::vector<std::pair<std::string, std::string>> texts;
    for (Na::Recognized_item& item : stops.items) {
        // Takes the same arguments as the context in generate_stop_instructions; if they differed,
        // the copied texts might no longer be the ones generated there.
        Na::Token_context context(item, stops.fixture.registry(), 1, 7, 2, true);
        std::string depart;
        std::string arrive;
        stops.depart->generate(context, depart);
        stops.arrive->generate(context, arrive);
        texts.emplace_back(depart, arrive);
    }
    // One string takes all the copies, so once its capacity has grown to the longest text an
    // assignment just moves characters and allocates nothing.
    std::string out;
    for (auto _ : state)
        for (const auto& [depart, arrive] : texts) {
            out = depart;
            benchmark::DoNotOptimize(out);
            out = arrive;
            benchmark::DoNotOptimize(out);
        }
    // An item is one departure plus one arrival text, as in the generating benchmark, so the two
    // rates compare directly.
    state.SetItemsProcessed(state.iterations() * item_count);
}

BENCHMARK(parse_english_strings)->Unit(benchmark::kMicrosecond);
BENCHMARK(scan_english_strings)->Unit(benchmark::kMicrosecond);
BENCHMARK(generate_stop_instructions)->Unit(benchmark::kMicrosecond);
BENCHMARK(copy_stop_instructions)->Unit(benchmark::kMicrosecond);

} // namespace

int main(int argc, char** argv)
{
    benchmark::Initialize(&argc, argv);
    // BENCHMARK registers a function under its own name, so renaming one of these functions means
    // changing its string here too.
    Ratio_reporter reporter({ { "parse_english_strings", "scan_english_strings" },
                                { "generate_stop_instructions", "copy_stop_instructions" } },
        Ratio_reporter::Clock::cpu);
    benchmark::RunSpecifiedBenchmarks(&reporter);
    return 0;
}
