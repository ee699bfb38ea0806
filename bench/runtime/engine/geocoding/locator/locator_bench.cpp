// Geocoding end to end through open_locator on generated street locators of
// 10^4, 10^5 and 10^6 addresses: a single locator, and a composite of two
// towns of half the size each. Each request is the stored form of an address
// of the data (exact input) as one line; the time is per request. Counters:
// open_ms (opening the locator from its property file), budget_KiB (the
// memory manager's current total after the requests) and peak_rss_MiB (the
// process's peak resident size so far, generation of the files included).
//
// The floor is an inverted index of the same records written here: each word
// of the street name, type, city and postal code maps to the records holding
// it; a request intersects the lists of its words and keeps the records
// whose house range holds its number. It knows nothing of spelling, synonyms
// or scores, so it bounds from below what an exact request can cost.

#include "support/Ratio_reporter.h"
#include "support/Scratch_folder.h"

#include "common/text/utf_text.h"
#include "geocoding/common/Memory_manager_impl.h"
#include "geocoding/locator/Composite_locator.h"
#include "geocoding/locator/Orbique_locator.h"
#include "geocoding/locator/open_locator.h"
#include "locator/locator_folder.h"
#include "support/typed_address.h"

#include <benchmark/benchmark.h>
#include <sys/resource.h>

#include <algorithm>
#include <chrono>
#include <cwctype>
#include <map>
#include <unordered_map>

namespace Geocoding = Vexa_runtimecore::Geocoding;

namespace {

// Upper limit on the addresses asked in turn for one locator; the timed loops wrap round them, so
// a long run repeats the same requests.
constexpr std::size_t query_count = 200;

Scratch_folder& folder()
{
    // Built on first use and never deleted, so the folder object outlives every cached locator
    // whose files were written under it.
    static Scratch_folder& made = *new Scratch_folder("locator_bench");
    return made;
}

// One generated data set with its opened locator. The records stay here after opening because the
// floor builds its index from them and keeps a reference to them.
struct Bench_locator
{
    std::unique_ptr<Geocoding::Geocoder> locator;
    std::vector<Street_record> records;
    std::vector<std::string> queries;
    double open_ms = 0;
};

// Takes addresses at an even stride through the records. With 1000 records the stride is 5, so
// records 0, 5, 10 and so on to 995 give up to 200 queries; with fewer than 200 records the stride
// is 1. A record without a typed house number is passed over and not replaced, so the list can be
// shorter. The timed loops index it modulo its size, so it must not come back empty.
std::vector<std::string> exact_queries(const std::vector<Street_record>& records)
{
    std::vector<std::string> queries;
    const std::size_t stride = std::max<std::size_t>(1, records.size() / query_count);
    for (std::size_t i = 0; i < records.size() && queries.size() < query_count; i += stride)
        if (has_typed_house_number(records[i]))
            queries.push_back(geocoding_test::utf8(typed_address(records[i], Address_form::stored, i)));
    return queries;
}

// The locator of that size, written and opened once.
Bench_locator& bench_locator(std::uint32_t count, bool composite)
{
    // The library may call a benchmark function several times while it settles the iteration
    // count, so the costly set-up is kept per size and kind. References into a std::map survive
    // later insertions, which lets callers hold the returned entry.
    static auto& made = *new std::map<std::pair<std::uint32_t, bool>, Bench_locator>;
    auto found = made.find({ count, composite });
    if (found != made.end())
        return found->second;
    Bench_locator& bench = made[{ count, composite }];
    const std::string base = folder().path_of((composite ? "composite_" : "single_") + std::to_string(count));
    // Only the last path component is passed on: a base ending in "/single_10000" gives
    // "single_10000".
    const std::string location = geocoding_test::make_locator_folder(base.substr(base.rfind('/') + 1));
    std::string path;
    if (composite) {
        for (std::uint32_t town = 0; town < 2; ++town) {
            // Each town gets half the count, 5000 for a composite of 10000, and its own town
            // number. Both sets go into one list so that the evenly spaced queries ask for
            // addresses of both towns.
            auto records = geocoding_test::town_records(count / 2, 8, town);
            geocoding_test::write_street_locator_files(location, "Town" + std::to_string(town), records);
            bench.records.insert(bench.records.end(), records.begin(), records.end());
        }
        path = location + "/Towns.loc";
        // The two CL names must equal the names given to write_street_locator_files above, since
        // the composite refers to its members by them.
        geocoding_test::write_text_file(path,
            "CL.Locator = A\nCL.A.Name = Town0\nCL.Locator = B\nCL.B.Name = Town1\nSingleLineField = "
            "SingleLine\nSortCandidates = true\n");
    } else {
        bench.records = geocoding_test::town_records(count, 8, 0);
        path = geocoding_test::write_street_locator_files(location, "Town", bench.records);
    }
    bench.queries = exact_queries(bench.records);
    // The clock starts after the files and queries are made, so open_ms holds the opening alone.
    const auto start = std::chrono::steady_clock::now();
    bench.locator = Geocoding::open_locator(path, {});
    bench.open_ms = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
    return bench;
}

// The memory manager is reached through the concrete locator type. A locator of neither type
// leaves the pointer null and the result 0; of the four statistics only the current total is used.
std::uint64_t budget_bytes(Geocoding::Geocoder& locator)
{
    std::shared_ptr<Geocoding::Memory_manager> manager;
    if (auto* single = dynamic_cast<Geocoding::Orbique_locator*>(&locator))
        manager = single->memory_manager();
    else if (auto* composite = dynamic_cast<Geocoding::Composite_locator*>(&locator))
        manager = composite->memory_manager();
    std::uint64_t min = 0, current = 0, max = 0, fixed = 0;
    if (manager)
        manager->get_statistics(min, current, max, fixed);
    return current;
}

double peak_rss_mib()
{
    rusage usage {};
    getrusage(RUSAGE_SELF, &usage);
    // Linux gives ru_maxrss in KiB, hence one division for MiB. It is a high-water mark that never
    // falls, so a small size run after a large one still shows the larger peak.
    return static_cast<double>(usage.ru_maxrss) / 1024;
}

void geocode(benchmark::State& state, bool composite)
{
    Bench_locator& bench = bench_locator(static_cast<std::uint32_t>(state.range(0)), composite);
    std::size_t next = 0;
    std::int64_t found = 0;
    std::vector<Geocoding::Locator_candidate> results;
    for (auto _ : state) {
        bench.locator->geocode(
            { { "SingleLine", bench.queries[next] } }, false, false, { "*" }, nullptr, nullptr, results);
        // A request counts only if its first candidate scores exactly 100; a perfect candidate
        // further down the list does not.
        found += !results.empty() && results.front().score == 100;
        next = (next + 1) % bench.queries.size();
        benchmark::DoNotOptimize(results.data());
    }
    // At most one hit is added per iteration, so a smaller total means that at least one request
    // failed, and the run is reported as an error instead of a time.
    if (found < state.iterations())
        state.SkipWithError("an exact address was not found with a perfect score");
    state.counters["open_ms"] = bench.open_ms;
    state.counters["budget_KiB"] = static_cast<double>(budget_bytes(*bench.locator)) / 1024;
    state.counters["peak_rss_MiB"] = peak_rss_mib();
}

void single_geocode(benchmark::State& state)
{
    geocode(state, false);
}

void composite_geocode(benchmark::State& state)
{
    geocode(state, true);
}

// The floor: words to records, lists intersected, house ranges checked.
class Inverted_index
{
public:
    explicit Inverted_index(const std::vector<Street_record>& records)
        : records_(records)
    {
        // Records are visited by rising id, so each posting list comes out sorted. Both
        // std::set_intersection in find and the duplicate check in add depend on that order.
        for (std::uint32_t id = 0; id < records.size(); ++id) {
            const Street_record& r = records[id];
            for (const std::u16string* text : { &r.prefix, &r.name, &r.type, &r.city, &r.postal_code })
                for (const std::u16string& word : words(*text))
                    add(word, id);
        }
    }

    // The records the address names.
    std::size_t find(const std::u16string& address, std::vector<std::uint32_t>& hits) const
    {
        // The first word must be the house number, because std::stoul throws on a word that does
        // not start with one. For "12 MAIN ST" the number is 12 and the lists of MAIN and ST are
        // intersected.
        auto tokens = words(address);
        hits.clear();
        if (tokens.empty())
            return 0;
        const unsigned long number = std::stoul(std::string(tokens.front().begin(), tokens.front().end()));
        bool first = true;
        std::vector<std::uint32_t> next;
        for (std::size_t t = 1; t < tokens.size(); ++t) {
            const auto list = postings_.find(tokens[t]);
            // A word that no record holds is ignored and does not empty the result, so an address
            // can still be found by its other words.
            if (list == postings_.end())
                continue;
            // The flag, not an empty hits, marks the first known word: once an intersection has
            // come out empty it must stay empty and not be refilled by the next list.
            if (first) {
                hits = list->second;
                first = false;
                continue;
            }
            // std::set_intersection may not write over its inputs, so the result goes to a second
            // buffer and is swapped in: {2, 5, 9} with {5, 7, 9} leaves {5, 9}. Reusing both
            // buffers saves allocations.
            next.clear();
            std::set_intersection(
                hits.begin(), hits.end(), list->second.begin(), list->second.end(), std::back_inserter(next));
            hits.swap(next);
        }
        hits.erase(
            std::remove_if(hits.begin(), hits.end(), [&](std::uint32_t id) { return !holds(id, number); }), hits.end());
        return hits.size();
    }

private:
    static std::vector<std::u16string> words(const std::u16string& text)
    {
        std::vector<std::u16string> found;
        std::u16string word;
        // The added space ends the last word, which would otherwise never be stored.
        for (const char16_t unit : text + u" ") {
            if (unit == u' ' || unit == u',') {
                if (!word.empty())
                    found.push_back(std::move(word));
                word.clear();
            } else {
                // Records and queries pass through the same upper-casing, so their words match
                // whatever case either was written in.
                word += static_cast<char16_t>(std::towupper(unit));
            }
        }
        return found;
    }
    void add(const std::u16string& word, std::uint32_t id)
    {
        auto& list = postings_[word];
        // A word that occurs twice in one record, say in its name and its city, is listed once.
        // Looking at the last entry is enough because ids arrive in rising order.
        if (list.empty() || list.back() != id)
            list.push_back(id);
    }
    bool holds(std::uint32_t id, unsigned long number) const
    {
        const Street_record& r = records_[id];
        for (const auto& [from, to] : { std::pair(&r.left_from, &r.left_to), std::pair(&r.right_from, &r.right_to) }) {
            // Empty text reads as 0, so a side without numbers holds only house 0. A range may run
            // downwards: 199 to 101 still holds 150. Odd and even numbers are not told apart.
            const unsigned long a = std::wcstoul(std::wstring(from->begin(), from->end()).c_str(), nullptr, 10);
            const unsigned long b = std::wcstoul(std::wstring(to->begin(), to->end()).c_str(), nullptr, 10);
            if (number >= std::min(a, b) && number <= std::max(a, b))
                return true;
        }
        return false;
    }

    // Held by reference, so the records must outlive the index and stay unchanged.
    const std::vector<Street_record>& records_;
    std::unordered_map<std::u16string, std::vector<std::uint32_t>> postings_;
};

void inverted_index_floor(benchmark::State& state)
{
    // Shares the cached single locator's data, so the floor answers the same queries as
    // single_geocode.
    Bench_locator& bench = bench_locator(static_cast<std::uint32_t>(state.range(0)), false);
    const Inverted_index index(bench.records);
    std::vector<std::u16string> queries;
    // Converted ahead of the loop, so the floor's time holds no UTF-8 decoding.
    for (const std::string& query : bench.queries)
        queries.push_back(Vexa_runtimecore::Common::utf8_to_wide(query));
    std::size_t next = 0;
    std::int64_t found = 0;
    std::vector<std::uint32_t> hits;
    for (auto _ : state) {
        found += index.find(queries[next], hits) > 0;
        next = (next + 1) % queries.size();
        benchmark::DoNotOptimize(hits.data());
    }
    if (found < state.iterations())
        state.SkipWithError("the floor missed an address");
}

} // namespace

BENCHMARK(single_geocode)->Arg(10000)->Arg(100000)->Arg(1000000)->Unit(benchmark::kMicrosecond);
BENCHMARK(composite_geocode)->Arg(10000)->Arg(100000)->Arg(1000000)->Unit(benchmark::kMicrosecond);
BENCHMARK(inverted_index_floor)->Arg(10000)->Arg(100000)->Arg(1000000)->Unit(benchmark::kMicrosecond);

int main(int argc, char** argv)
{
    benchmark::Initialize(&argc, argv);
    // Each pair names a benchmark and the one it is compared with, spelled as the library prints
    // them, function and argument. The composite is set against the floor over a single town of
    // the full size. A new Arg above needs its size added here to get a ratio.
    std::vector<std::pair<std::string, std::string>> pairs;
    for (const char* size : { "10000", "100000", "1000000" }) {
        pairs.push_back({ std::string("single_geocode/") + size, std::string("inverted_index_floor/") + size });
        pairs.push_back({ std::string("composite_geocode/") + size, std::string("inverted_index_floor/") + size });
    }
    Ratio_reporter reporter(pairs, Ratio_reporter::Clock::cpu);
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    return 0;
}
