// The street locator's configuration loaded from disk with 10^2 to 10^4
// generated synonym groups beside the three it ships (load time, and the
// tries' size estimates as counters); lookups of every synonym phrase in the
// trie beside a std::map of the same phrases (the floor: no peer reads this
// format); and text variants of generated addresses, variants per second.
// Before timing, every phrase must lead to its group's head both ways.

#include "support/Locator_configuration_writer.h"
#include "support/Ratio_reporter.h"
#include "support/Scratch_folder.h"

#include "geocoding/common/Plain_file.h"
#include "geocoding/configuration/Orbique_configuration.h"
#include "geocoding/configuration/Text_variants.h"

#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <map>
#include <memory>
#include <random>

namespace Geocoding = Vexa_runtimecore::Geocoding;

namespace {

// One folder for the whole process, made on first use and destroyed at normal exit.
Scratch_folder& scratch()
{
    static Scratch_folder folder("configuration_bench");
    return folder;
}

// The group count is part of the file name, so different sizes do not overwrite each other; a
// second call with the same count writes its file again.
std::string street_file(std::size_t groups)
{
    const std::string path = scratch().path_of("street_" + std::to_string(groups) + ".locb");
    const auto bytes = Locator_configuration_writer::write(street_locator_configuration(groups));
    // The stream is a temporary: it is flushed and closed at the end of this statement, so the
    // file can be opened as soon as the path is returned.
    std::ofstream(path, std::ios::binary | std::ios::trunc)
        .write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    return path;
}

// The opened file is local and the configuration is given only a reference to it, so reading has
// to be finished when the constructor returns.
std::unique_ptr<Geocoding::Orbique_configuration> load(const std::string& path)
{
    auto file = Geocoding::Plain_file::open(path);
    return std::make_unique<Geocoding::Orbique_configuration>(*file);
}

// The result refers to a dictionary reached through the configuration, so callers keep the
// configuration alive while they use it.
const Geocoding::Synonym_dictionary& types(const Geocoding::Orbique_configuration& configuration)
{
    return *configuration.synonym_dictionaries().at(0);
}

// Every member of every group, upper-case as stored.
std::vector<std::u16string> phrases_of(std::size_t groups)
{
    // Each group takes three consecutive places with its head first, so the head of phrase i is at
    // i - i % 3. check_inputs relies on this order.
    std::vector<std::u16string> phrases
        = { u"AVENUE", u"AVE", u"AV", u"STREET", u"ST", u"STR", u"BOULEVARD", u"BLVD", u"BD" };
    // Group 12 gives TYPE12WAY, TYPE12W and TYPE12. With the nine fixed phrases, that makes 9 + 3
    // * groups in all, or 309 for 100 groups.
    for (std::size_t i = 0; i < groups; ++i) {
        std::u16string stem = u"TYPE";
        for (char c : std::to_string(i))
            stem += static_cast<char16_t>(c);
        phrases.push_back(stem + u"WAY");
        phrases.push_back(stem + u"W");
        phrases.push_back(stem);
    }
    return phrases;
}

// Walks one child per code unit. The value none has two meanings: passed in as the parent it
// starts at the top, and as a result it means no such child. The loop therefore has to return at
// the first miss, or the next unit would be looked up from the top again.
const Geocoding::Synonym* trie_lookup(const Geocoding::Synonym_dictionary& dictionary, const std::u16string& phrase)
{
    std::uint32_t node = Geocoding::Synonym_dictionary::none;
    for (char16_t unit : phrase)
        if ((node = dictionary.child(node, unit)) == Geocoding::Synonym_dictionary::none)
            return nullptr;
    // A phrase ends in a child for the zero unit. This tells a stored phrase from a mere prefix:
    // AV is found beside AVE and AVENUE because it has an end of its own, while AVEN would reach a
    // node but no end.
    node = dictionary.child(node, u'\0');
    return node == Geocoding::Synonym_dictionary::none ? nullptr : dictionary.values(node).front();
}

using Phrase_map = std::map<std::u16string, const Geocoding::Synonym*>;

// The map's values are the trie's own pointers, so the map must not outlive the configuration they
// came from.
Phrase_map map_of(const Geocoding::Synonym_dictionary& dictionary, const std::vector<std::u16string>& phrases)
{
    Phrase_map map;
    for (const auto& phrase : phrases)
        map.emplace(phrase, trie_lookup(dictionary, phrase));
    return map;
}

void check_inputs()
{
    const auto configuration = load(street_file(1000));
    const auto phrases = phrases_of(1000);
    const Phrase_map map = map_of(types(*configuration), phrases);
    for (std::size_t i = 0; i < phrases.size(); ++i) {
        const Geocoding::Synonym* head = trie_lookup(types(*configuration), phrases[i]);
        // For i = 4, ST, the head is at 4 - 1 = 3, STREET; for i = 10, TYPE0W, it is at 9,
        // TYPE0WAY. The null test has to come first, since the next one reads the head's text.
        if (head == nullptr || head->text != phrases[i - i % 3] || map.at(phrases[i]) != head) {
            std::fprintf(stderr, "phrase %zu does not lead to its group's head\n", i);
            std::exit(1);
        }
    }
}

void load_street_configuration(benchmark::State& state)
{
    // Written before the loop, so the timing covers opening the file, building the configuration
    // and destroying it again, but not generating it.
    const std::string path = street_file(static_cast<std::size_t>(state.range(0)));
    std::uint32_t synonym_bytes = 0;
    for (auto _ : state) {
        const auto configuration = load(path);
        synonym_bytes = types(*configuration).size_estimate();
        benchmark::DoNotOptimize(synonym_bytes);
    }
    // The loop's configurations are gone by now, so one more is loaded, untimed, to read the
    // terminal dictionary's size from.
    const auto configuration = load(path);
    state.counters["synonym_trie_bytes"] = synonym_bytes;
    for (const auto& symbol : configuration->symbols())
        if (symbol->terminal_dictionary)
            state.counters["terminal_trie_bytes"] = symbol->terminal_dictionary->size_estimate();
}

// A lookup takes one child step per unit and one for the end mark, so AVE needs four however many
// groups are loaded.
void trie_lookups(benchmark::State& state)
{
    const auto configuration = load(street_file(static_cast<std::size_t>(state.range(0))));
    const auto phrases = phrases_of(static_cast<std::size_t>(state.range(0)));
    for (auto _ : state)
        for (const auto& phrase : phrases)
            benchmark::DoNotOptimize(trie_lookup(types(*configuration), phrase));
    state.SetItemsProcessed(static_cast<std::int64_t>(state.iterations() * phrases.size()));
}

// Same phrases in the same order as trie_lookups. Here the cost grows with the number of entries:
// 10000 groups give 30009 phrases, about 15 levels of a balanced tree, with a string comparison at
// each.
void map_lookups_floor(benchmark::State& state)
{
    const auto configuration = load(street_file(static_cast<std::size_t>(state.range(0))));
    const auto phrases = phrases_of(static_cast<std::size_t>(state.range(0)));
    const Phrase_map map = map_of(types(*configuration), phrases);
    for (auto _ : state)
        for (const auto& phrase : phrases)
            benchmark::DoNotOptimize(map.find(phrase));
    state.SetItemsProcessed(static_cast<std::int64_t>(state.iterations() * phrases.size()));
}

// Addresses of a house number, an optional prefix, a name and a type in one
// of its spellings.
std::vector<std::u16string> addresses()
{
    static const char16_t* const names[] = { u"MAIN", u"OAK", u"ELM", u"RIVER", u"HILLSIDE", u"WASHINGTON" };
    // RD is in none of the groups that phrases_of lists, so some addresses end in a type without
    // synonyms there.
    static const char16_t* const kinds[]
        = { u"AVE", u"AV", u"AVENUE", u"ST", u"STREET", u"STR", u"BLVD", u"BD", u"RD" };
    // The fixed seed and plain remainders give the same addresses in every run, such as "417 N OAK
    // BLVD". The draws are made in separate statements, so their order is fixed too.
    std::mt19937 random(183);
    std::vector<std::u16string> out;
    for (int i = 0; i < 1000; ++i) {
        std::u16string address;
        for (char c : std::to_string(1 + random() % 9999))
            address += static_cast<char16_t>(c);
        // About one address in three gets the prefix; both choices bring the blanks that separate
        // the number from the name.
        address += random() % 3 == 0 ? u" N " : u" ";
        address += names[random() % std::size(names)];
        address += u' ';
        address += kinds[random() % std::size(kinds)];
        out.push_back(address);
    }
    return out;
}

void text_variants(benchmark::State& state)
{
    const auto configuration = load(street_file(static_cast<std::size_t>(state.range(0))));
    const auto& dictionary = types(*configuration);
    const auto inputs = addresses();
    std::int64_t variants = 0;
    for (auto _ : state)
        for (const auto& address : inputs) {
            // Each address gets a fresh buffer with one flag per code unit, all false at first, so
            // no pass sees text rewritten by an earlier one. Building it is part of the measured
            // time.
            Geocoding::Text_buffer buffer { address, std::vector<bool>(address.size(), false) };
            Geocoding::Text_variants rewriting(buffer, 0, dictionary, nullptr, 0);
            std::size_t length = 0;
            // Addresses can yield different numbers of variants, so they are counted as they come
            // until next returns false.
            while (rewriting.next(length))
                ++variants;
            rewriting.restore();
        }
    // The count already runs over all passes, so unlike in the lookups it is not multiplied by the
    // iterations.
    state.SetItemsProcessed(variants);
}

} // namespace

// Each Arg becomes a name suffix such as "/100", and main pairs the lookups by these names.
BENCHMARK(load_street_configuration)->Arg(100)->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond);
BENCHMARK(trie_lookups)->Arg(100)->Arg(10000)->Unit(benchmark::kMicrosecond);
BENCHMARK(map_lookups_floor)->Arg(100)->Arg(10000)->Unit(benchmark::kMicrosecond);
BENCHMARK(text_variants)->Arg(100)->Unit(benchmark::kMillisecond);

int main(int argc, char** argv)
{
    check_inputs();
    benchmark::Initialize(&argc, argv);
    // Ratios are formed per size, trie against map. Loading and text variants have no peer here,
    // so they are left out of the pairs.
    Ratio_reporter reporter(
        { { "trie_lookups/100", "map_lookups_floor/100" }, { "trie_lookups/10000", "map_lookups_floor/10000" } },
        Ratio_reporter::Clock::cpu);
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    return 0;
}
