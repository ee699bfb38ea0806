// Parser::geocode per single-line address on generated street locators of
// 10^4, 10^5 and 10^6 records (the street locator of the tests: its grammar,
// dictionaries and character tables), for addresses typed as stored,
// abbreviated (type abbreviated, no postal code) and with one wrong, dropped
// or doubled letter in the street name. Beside it, on the same records, the
// floor: a plain inverted index written here (no peer geocoder is packaged
// in Debian). Its tokens are the upper-cased words of each record's prefix,
// name, type (with every spelling of the type), city and postal code, each
// with the records holding it; a query's tokens are intersected and the
// house number is matched against the records' ranges. A token that the
// index lacks is looked up through padded trigrams of the tokens, verified
// by an edit distance of at most 1.
//
// Counters: the median and 99th percentile time of one address, the share
// of addresses whose own record comes first, and for the engine the memory
// manager's current total after the run.

#include "support/Ratio_reporter.h"
#include "support/Scratch_folder.h"

#include "support/Locator_configuration_writer.h"
#include "support/Street_data_generator.h"
#include "support/street_reference_table.h"
#include "support/typed_address.h"

#include "geocoding/common/Candidate.h"
#include "geocoding/common/Database_record.h"
#include "geocoding/common/Memory_manager_impl.h"
#include "geocoding/common/Plain_file.h"
#include "geocoding/common/text_fold.h"
#include "geocoding/configuration/Orbique_configuration.h"
#include "geocoding/data/Data_manager_impl.h"
#include "geocoding/parser/Parser.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <fstream>
#include <map>
#include <random>
#include <unordered_map>
#include <vector>

namespace Geocoding = Vexa_runtimecore::Geocoding;

namespace {

constexpr std::size_t query_count = 500;
// The forms measured, by the benchmarks' second argument.
constexpr Address_form forms[] = { Address_form::stored, Address_form::abbreviated, Address_form::misspelled };

// Created with new and never deleted, so the folder object is still there for whatever uses its
// paths while the program shuts down.
Scratch_folder& scratch()
{
    static Scratch_folder& folder = *new Scratch_folder("parser_bench");
    return folder;
}

std::u16string upper(std::u16string text)
{
    for (char16_t& unit : text)
        unit = Geocoding::to_upper_unit(unit);
    return text;
}

// Splits at blanks and commas and upper-cases the pieces: "12 Oak St, Dover" gives 12, OAK, ST,
// DOVER. Separators in a row yield no empty words. Records and queries both pass through here,
// which is what makes their tokens comparable.
std::vector<std::u16string> words(const std::u16string& text)
{
    std::vector<std::u16string> found;
    std::u16string word;
    // The added blank closes the last word, which would otherwise be left in the buffer and lost.
    for (char16_t unit : text + u' ') {
        if (unit == u' ' || unit == u',') {
            if (!word.empty())
                found.push_back(upper(std::move(word)));
            // Needed after the move as well, since a moved-from string has unspecified contents.
            word.clear();
        } else {
            word += unit;
        }
    }
    return found;
}

// The leading digits of a house number text; -1 for none.
long number_of(const std::u16string& text)
{
    // Starting at -1 tells a text without leading digits from the number zero: "12B" gives 12, "0"
    // gives 0, "B12" and an empty text give -1.
    long number = -1;
    for (char16_t unit : text) {
        if (unit < u'0' || unit > u'9')
            break;
        number = (number < 0 ? 0 : number * 10) + (unit - u'0');
    }
    return number;
}

// Finds the group of spellings that the type belongs to. The comparison is exact, so the type must
// be written as the generator writes it; an unknown type gives null and the record gets no type
// token.
const std::vector<std::u16string>* type_spellings(const std::u16string& type)
{
    for (const auto& spellings : Street_data_generator::street_types())
        if (std::find(spellings.begin(), spellings.end(), type) != spellings.end())
            return &spellings;
    return nullptr;
}

// The floor: words to the records holding them.
class Inverted_index
{
public:
    explicit Inverted_index(const std::vector<Street_record>& records)
        : records_(records)
    {
        // Records are taken in ascending id and each adds its id at the end of its lists, so every
        // posting list is sorted. The intersection in find depends on that.
        for (std::uint32_t id = 0; id < records.size(); ++id) {
            const Street_record& r = records[id];
            std::vector<std::u16string> tokens;
            for (const std::u16string* part : { &r.prefix, &r.name, &r.city, &r.postal_code })
                for (auto& word : words(*part))
                    tokens.push_back(std::move(word));
            // Indexing all spellings of the type lets an abbreviated address meet an exact token,
            // with no need for the trigram lookup.
            if (const auto* spellings = r.type.empty() ? nullptr : type_spellings(r.type))
                for (const auto& spelling : *spellings)
                    tokens.push_back(upper(spelling));
            // A word can occur twice in one record, for instance in both the name and the city.
            // Without removing repeats, the record's id would stand twice in that posting list.
            std::sort(tokens.begin(), tokens.end());
            tokens.erase(std::unique(tokens.begin(), tokens.end()), tokens.end());
            for (const auto& token : tokens) {
                // For a known token emplace adds nothing and returns the existing entry. For a new
                // one the id is the current size of tokens_, so tokens_ and postings_ must grow
                // together right after it.
                auto [at, added] = token_ids_.emplace(token, std::uint32_t(tokens_.size()));
                if (added) {
                    tokens_.push_back(token);
                    postings_.emplace_back();
                }
                postings_[at->second].push_back(id);
            }
        }
        // One counter per token, all zero; similar expects them so and leaves them so.
        counts_.assign(tokens_.size(), 0);
        for (std::uint32_t t = 0; t < tokens_.size(); ++t)
            for (auto gram : trigrams(tokens_[t]))
                grams_[gram].push_back(t);
        for (auto& [gram, list] : grams_)
            list.erase(std::unique(list.begin(), list.end()), list.end());
    }

    // The first record holding every word of the address whose ranges hold
    // its house number; -1 when none does.
    std::int64_t find(const std::u16string& address)
    {
        // The first word is taken as the house number and the others must all be found in the
        // record. An address of fewer than two words therefore has no result.
        const std::vector<std::u16string> tokens = words(address);
        if (tokens.size() < 2)
            return -1;
        const long number = number_of(tokens.front());
        std::vector<std::uint32_t> common, ids, both;
        bool first = true;
        for (std::size_t i = 1; i < tokens.size(); ++i) {
            ids.clear();
            // The tolerant lookup is used for words missing from the index. A misspelling that
            // happens to be another indexed word is taken as it stands.
            if (const auto found = token_ids_.find(tokens[i]); found != token_ids_.end()) {
                ids = postings_[found->second];
            } else {
                for (std::uint32_t t : similar(tokens[i]))
                    ids.insert(ids.end(), postings_[t].begin(), postings_[t].end());
                // The lists of several similar tokens are strung together, so they are neither
                // sorted nor free of repeats until this step; set_intersection requires sorted
                // input.
                std::sort(ids.begin(), ids.end());
                ids.erase(std::unique(ids.begin(), ids.end()), ids.end());
            }
            // The first word's records become the starting set. Intersecting with the initially
            // empty set would leave nothing.
            if (first) {
                common.swap(ids);
                first = false;
            } else {
                both.clear();
                std::set_intersection(common.begin(), common.end(), ids.begin(), ids.end(), std::back_inserter(both));
                common.swap(both);
            }
            // Once no record is left, further words cannot bring one back, so the remaining
            // lookups are saved.
            if (common.empty())
                return -1;
        }
        // The ids are still ascending here, so when several records fit, the one with the lowest
        // id is returned.
        for (std::uint32_t id : common) {
            const Street_record& r = records_[id];
            if (holds(r.left_from, r.left_to, number) || holds(r.right_from, r.right_to, number))
                return id;
        }
        return -1;
    }

private:
    // The ends may come in either order: 198 to 100 holds 150 just as 100 to 198 does. Odd and
    // even numbers are not told apart. A range whose first end has no leading digits or is zero
    // holds nothing.
    static bool holds(const std::u16string& from, const std::u16string& to, long number)
    {
        const long a = number_of(from), b = number_of(to);
        return a > 0 && number >= std::min(a, b) && number <= std::max(a, b);
    }

    // Two marks on each side give a text of n units n + 2 trigrams, so even one letter has some,
    // and beginnings differ from endings. "OAK" yields five. Three 16-bit units are packed into
    // one 64-bit key, and repeats are dropped so that shared trigrams are counted once.
    static std::vector<std::uint64_t> trigrams(const std::u16string& text)
    {
        const std::u16string padded = u"\x01\x01" + text + u"\x02\x02";
        std::vector<std::uint64_t> grams;
        for (std::size_t i = 0; i + 3 <= padded.size(); ++i)
            grams.push_back(std::uint64_t(padded[i]) << 32 | std::uint64_t(padded[i + 1]) << 16 | padded[i + 2]);
        std::sort(grams.begin(), grams.end());
        grams.erase(std::unique(grams.begin(), grams.end()), grams.end());
        return grams;
    }

    // Tokens one edit away: enough shared trigrams (one edit changes at most
    // three), then verified.
    std::vector<std::uint32_t> similar(const std::u16string& token)
    {
        const std::vector<std::uint64_t> grams = trigrams(token);
        // "OAKK" has 6 trigrams, so 3 must be shared; the indexed "OAK" shares 4 and goes on to
        // verification. For very short words the bound would reach zero or less, hence the minimum
        // of 1.
        const long needed = std::max(1L, long(grams.size()) - 3);
        touched_.clear();
        for (auto gram : grams)
            if (const auto found = grams_.find(gram); found != grams_.end())
                for (auto t : found->second)
                    if (counts_[t]++ == 0)
                        touched_.push_back(t);
        std::vector<std::uint32_t> found;
        for (auto t : touched_) {
            if (counts_[t] >= needed && one_edit_at_most(token, tokens_[t]))
                found.push_back(t);
            // Resets rejected tokens too, because the next call expects all counters at zero.
            // Going through touched_ costs far less than clearing a counter for each token of the
            // index.
            counts_[t] = 0;
        }
        return found;
    }

    // Equal lengths allow one replaced letter; two neighbouring letters swapped count as two
    // differences and are refused. Lengths one apart allow one letter added or dropped, and
    // greater differences are refused at once.
    static bool one_edit_at_most(const std::u16string& a, const std::u16string& b)
    {
        if (a.size() == b.size()) {
            std::size_t differ = 0;
            for (std::size_t i = 0; i < a.size(); ++i)
                differ += a[i] != b[i];
            return differ <= 1;
        }
        const std::u16string& longer = a.size() > b.size() ? a : b;
        const std::u16string& shorter = a.size() > b.size() ? b : a;
        if (longer.size() != shorter.size() + 1)
            return false;
        // Skips the common beginning, then leaves out one letter of the longer word. "MAN" and
        // "MAIN" part at position 2, and the remaining N equals the N after the I. The lengths
        // differ by exactly one here, so the comparison stays within the longer word.
        std::size_t i = 0;
        while (i < shorter.size() && shorter[i] == longer[i])
            ++i;
        return std::equal(shorter.begin() + long(i), shorter.end(), longer.begin() + long(i) + 1);
    }

    // A reference, not a copy: the records must outlive the index and keep their order, since
    // posting lists hold positions in them.
    const std::vector<Street_record>& records_;
    std::unordered_map<std::u16string, std::uint32_t> token_ids_;
    std::vector<std::u16string> tokens_;
    std::vector<std::vector<std::uint32_t>> postings_;
    std::unordered_map<std::uint64_t, std::vector<std::uint32_t>> grams_;
    // Working memory of similar, kept between calls to avoid allocating. It makes find a modifying
    // call, so one index must not be searched from two threads at a time.
    std::vector<std::uint32_t> counts_;
    std::vector<std::uint32_t> touched_;
};

// What the two benchmarks share for one record count. The index refers to records, which is
// declared before it and so would be destroyed after it.
struct Locator
{
    std::vector<Street_record> records;
    std::shared_ptr<Geocoding::Memory_manager_impl> memory;
    std::shared_ptr<Geocoding::Data_manager_impl> data;
    std::unique_ptr<Geocoding::Parser> parser;
    std::unique_ptr<Inverted_index> index;
    // Per form: the addresses and the records they were made from.
    std::vector<std::u16string> queries[3];
    std::vector<std::uint32_t> expected[3];
};

// Builds the locator for a count on first use and returns the same one afterwards, so both
// benchmarks and all three forms work on identical records and addresses. Nothing is released, so
// the locators of all counts used so far stay in memory together.
Locator& locator(std::uint32_t count)
{
    static std::map<std::uint32_t, Locator*>& made = *new std::map<std::uint32_t, Locator*>;
    // A reference to the map's own slot, null for a new count; assigning to it stores the locator
    // in the map.
    Locator*& in = made[count];
    if (in)
        return *in;
    in = new Locator;
    in->records = Street_data_generator(8).generate(count);
    const std::string data_path = scratch().path_of("streets_" + std::to_string(count) + ".lox");
    // The stream is a temporary, destroyed at the end of the statement, so the file is written out
    // and closed before the data manager is given its path. The configuration file below is
    // handled the same way.
    std::ofstream(data_path, std::ios::binary)
        << write_reference_locator(street_reference_table(in->records), street_locator_options());
    const std::string configuration_path = scratch().path_of("streets.locb");
    const auto bytes = Locator_configuration_writer::write(street_locator_configuration());
    std::ofstream(configuration_path, std::ios::binary)
        .write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));

    in->memory = Geocoding::Memory_manager_impl::create();
    Geocoding::Data_manager_parameters p;
    p.memory_manager = in->memory;
    p.path = data_path;
    // The table is made from no records, as the field positions depend on its layout and not on
    // its contents.
    p.field_indices = reference_field_indices(street_reference_table({}));
    in->data = std::make_shared<Geocoding::Data_manager_impl>();
    in->data->initialize(p);
    auto file = Geocoding::Plain_file::open(configuration_path);
    in->parser
        = std::make_unique<Geocoding::Parser>(std::make_shared<Geocoding::Orbique_configuration>(*file), in->data);
    in->index = std::make_unique<Inverted_index>(in->records);

    std::mt19937 random(17);
    for (int form = 0; form < 3; ++form) {
        // Runs until enough addresses are made, so a skipped record is replaced by another draw.
        // At least one record must pass the test below or the loop would not end. An empty house
        // number passes the digit test but gives -1 and is skipped by the second.
        while (in->queries[form].size() < query_count) {
            const std::uint32_t id = random() % count;
            const Street_record& record = in->records[id];
            // The grammar's house number is digits only; a range of zeros
            // holds no house.
            if (record.left_from.find_first_not_of(u"0123456789") != std::u16string::npos
                || number_of(record.left_from) <= 0)
                continue;
            // Address and record id are added together, so position q means the same query in both
            // lists.
            in->queries[form].push_back(typed_address(record, forms[form], random()));
            in->expected[form].push_back(id);
        }
    }
    return *in;
}

// Sorts the caller's times in place and needs at least one of them. With 500 addresses the median
// is taken at position 250 and the 99th percentile at position 495.
void report(benchmark::State& state, std::vector<double>& microseconds, std::size_t first)
{
    std::sort(microseconds.begin(), microseconds.end());
    state.counters["median_us"] = microseconds[microseconds.size() / 2];
    state.counters["p99_us"] = microseconds[microseconds.size() * 99 / 100];
    state.counters["first_%"] = 100.0 * double(first) / double(query_count);
    state.SetItemsProcessed(state.iterations() * std::int64_t(query_count));
}

// The search returns a record id or -1 for none; -1 never equals an expected id, so an address
// without a result counts as a miss. Reading the clock around each address is itself part of the
// time the library measures for the round.
template <typename Search>
void run(benchmark::State& state, const Locator& in, Search search)
{
    const int form = int(state.range(1));
    std::vector<double> microseconds;
    std::size_t first = 0;
    for (auto _ : state) {
        // Times and hits start over in each round, so the counters describe the last round and the
        // share of hits cannot pass 100 %.
        microseconds.clear();
        first = 0;
        for (std::size_t q = 0; q < query_count; ++q) {
            const auto start = std::chrono::steady_clock::now();
            const std::int64_t found = search(in.queries[form][q]);
            microseconds.push_back(
                std::chrono::duration<double, std::micro>(std::chrono::steady_clock::now() - start).count());
            first += found == std::int64_t(in.expected[form][q]);
        }
    }
    report(state, microseconds, first);
}

// The locator is obtained before the loop, which keeps its construction out of the measured time.
// A hit means that the first candidate's record id equals the record's position in the generated
// list.
void engine_geocode(benchmark::State& state)
{
    Locator& in = locator(std::uint32_t(state.range(0)));
    std::vector<std::shared_ptr<Geocoding::Candidate>> found;
    run(state, in, [&](const std::u16string& address) -> std::int64_t {
        in.parser->geocode({ { "SingleLine", address } }, false, false, nullptr, found);
        return found.empty() ? -1 : found.front()->get_record()->get_record_id();
    });
    std::uint64_t min = 0, current = 0, max = 0, fixed = 0;
    in.memory->get_statistics(min, current, max, fixed);
    state.counters["memory_MiB"] = double(current) / 1048576;
}

void index_find(benchmark::State& state)
{
    Locator& in = locator(std::uint32_t(state.range(0)));
    run(state, in, [&](const std::u16string& address) { return in.index->find(address); });
}

// Nine cases for each benchmark: the first argument is the record count, the second the position
// in forms.
void cases(benchmark::internal::Benchmark* b)
{
    for (long count : { 10000L, 100000L, 1000000L })
        for (long form : { 0L, 1L, 2L })
            b->Args({ count, form });
    // A fixed number of rounds becomes part of the benchmark's name, as in
    // "engine_geocode/10000/0/iterations:3".
    b->Unit(benchmark::kMillisecond)->Iterations(3);
}

} // namespace

BENCHMARK(engine_geocode)->Apply(cases);
BENCHMARK(index_find)->Apply(cases);

int main(int argc, char** argv)
{
    benchmark::Initialize(&argc, argv);
    std::vector<std::pair<std::string, std::string>> pairs;
    for (const char* count : { "10000", "100000", "1000000" })
        for (const char* form : { "0", "1", "2" }) {
            // Rebuilds the registered names by hand. Counts, forms and number of rounds must
            // therefore agree with those set in cases.
            const std::string args = std::string("/") + count + "/" + form + "/iterations:3";
            pairs.push_back({ "engine_geocode" + args, "index_find" + args });
        }
    Ratio_reporter reporter(pairs, Ratio_reporter::Clock::cpu);
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    return 0;
}
