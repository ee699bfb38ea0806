// Dictionary::find per query on generated street names (10^4, 10^5 and 10^6
// keys), for exact queries and for queries one and two edits away, beside
// the floor: a plain inverted index of the same names written here, padded
// trigrams with posting lists, whose candidates (enough shared trigrams by
// the q-gram bound, length within k) are verified by an edit distance
// bounded by k. No peer geocoder is packaged in Debian.
//
// Both sides allow k errors: the dictionary through a strategy whose
// classes let every letter stand for any other, with k errors at every
// position; the index through the bound of its verification. Each query is
// a key with k random edits. Counters: the keys reported per query, the
// dictionary's fixed memory and its tree's own bytes, and the index's
// resident bytes (posting lists, table and the stored keys).

#include "support/Ratio_reporter.h"

#include "geocoding/search/Dictionary_impl.h"
#include "geocoding/search/Dictionary_tree.h"
#include "geocoding/search/Match_browser_vector.h"
#include "geocoding/search/Search_strategy_impl.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <map>
#include <memory>
#include <random>
#include <set>
#include <string>
#include <unordered_map>
#include <vector>

namespace Geocoding = Vexa_runtimecore::Geocoding;

namespace {

// Names, edits and the permissive table all draw on this one alphabet, so a letter put in by an
// edit is one that the table covers.
const std::u16string letters = u"ABCDEFGHIJKLMNOPQRSTUVWXYZ";
const char16_t* const suffixes[] = { u" ST", u" AVE", u" RD", u" BLVD", u" LN", u" DR", u" CT", u" WAY" };
constexpr std::size_t query_count = 1000;

// Seeded with the count, so each size has its own names and gets the same ones in every run. The
// set removes repeats and sorts; the loop goes on until the wanted number of distinct names is
// reached.
std::vector<std::u16string> street_names(std::size_t count)
{
    std::mt19937 random(static_cast<std::uint32_t>(count));
    std::set<std::u16string> names;
    while (names.size() < count) {
        std::u16string name;
        // One or two words of 3 to 9 letters, then a suffix for about half the names and a digit
        // from 1 to 9 for about a fifth.
        const int words = 1 + random() % 2;
        for (int w = 0; w < words; ++w) {
            if (w > 0)
                name += u' ';
            const int length = 3 + random() % 7;
            for (int i = 0; i < length; ++i)
                name += letters[random() % letters.size()];
        }
        if (random() % 2)
            name += suffixes[random() % std::size(suffixes)];
        if (random() % 5 == 0)
            name += u" " + std::u16string(1, char16_t(u'1' + random() % 9));
        names.insert(name);
    }
    return { names.begin(), names.end() };
}

// Replaces, inserts or deletes a letter away from blanks and the text's
// ends, where both sides allow every kind of edit.
std::u16string edited(std::u16string key, int edits, std::mt19937& random)
{
    // The number of edits is an upper limit. A key shorter than 4 units is left alone, and one
    // that a deletion shortens to 3 gets no further edits.
    for (int e = 0; e < edits && key.size() >= 4; ++e) {
        // Looks for a position with no blank at or beside it, at most 20 times; if none turns up,
        // this edit is dropped. With 4 units or more the position lies between 1 and size - 2, so
        // both neighbours exist.
        for (int attempt = 0; attempt < 20; ++attempt) {
            const std::size_t at = 1 + random() % (key.size() - 2);
            if (key[at] == u' ' || key[at - 1] == u' ' || key[at + 1] == u' ')
                continue;
            const char16_t letter = letters[random() % letters.size()];
            switch (random() % 3) {
            case 0:
                // The drawn letter may equal the one it replaces, in which case the text stays the
                // same. The distance to the key is therefore at most the number of edits, not
                // always equal to it.
                key[at] = letter;
                break;
            case 1:
                key.insert(key.begin() + at, letter);
                break;
            default:
                key.erase(at, 1);
            }
            // The breaks above leave the switch; this one ends the search for a position after the
            // edit is made.
            break;
        }
    }
    return key;
}

// The floor: padded trigrams to posting lists of key ids.
class Trigram_index
{
public:
    // The index refers to the caller's keys, which must outlive it unchanged, because ids are
    // positions in that list.
    explicit Trigram_index(const std::vector<std::u16string>& keys)
        : keys_(keys)
        , counts_(keys.size(), 0)
    {
        for (std::uint32_t id = 0; id < keys.size(); ++id) {
            std::vector<std::uint64_t> grams = trigrams(keys[id]);
            std::sort(grams.begin(), grams.end());
            // With repeats removed, a key's id stands once in each posting list, so a counter
            // tells how many distinct trigrams a key shares with the query.
            grams.erase(std::unique(grams.begin(), grams.end()), grams.end());
            for (auto gram : grams)
                postings_[gram].push_back(id);
        }
    }

    // The keys within edit distance k of the query.
    void find(const std::u16string& query, unsigned k, std::vector<std::uint32_t>& out)
    {
        // The output buffer is cleared and refilled. Its ids are ascending after the full scan
        // below, but otherwise follow the order in which keys were first met.
        out.clear();
        std::vector<std::uint64_t> grams = trigrams(query);
        const long needed = static_cast<long>(grams.size()) - 3 * static_cast<long>(k);
        std::sort(grams.begin(), grams.end());
        grams.erase(std::unique(grams.begin(), grams.end()), grams.end());
        // With this many errors a matching key need not share a single trigram, so counting cannot
        // rule any out and all keys are verified. A query of 4 letters has 6 trigrams; with k = 2
        // nothing is left of the bound and the scan is taken.
        if (needed <= 0) {
            for (std::uint32_t id = 0; id < keys_.size(); ++id)
                if (within(query, keys_[id], k))
                    out.push_back(id);
            return;
        }
        touched_.clear();
        for (auto gram : grams) {
            const auto found = postings_.find(gram);
            if (found == postings_.end())
                continue;
            for (auto id : found->second)
                if (counts_[id]++ == 0)
                    touched_.push_back(id);
        }
        for (auto id : touched_) {
            if (counts_[id] >= needed && within(query, keys_[id], k))
                out.push_back(id);
            // Rejected keys are reset as well, since the next query expects zeros throughout. The
            // cost follows the keys touched, not the size of the index.
            counts_[id] = 0;
        }
    }

    // An estimate put together from container sizes and capacities, not a measurement. The keys
    // are included although the index merely refers to them.
    std::uint64_t resident_bytes() const
    {
        std::uint64_t bytes = postings_.bucket_count() * sizeof(void*);
        for (const auto& [gram, list] : postings_)
            bytes += 48 + list.capacity() * sizeof(std::uint32_t);
        for (const auto& key : keys_)
            bytes += sizeof(key) + (key.size() > 7 ? key.capacity() * 2 + 2 : 0);
        return bytes + counts_.capacity() * sizeof(std::uint32_t);
    }

private:
    static std::vector<std::uint64_t> trigrams(const std::u16string& text)
    {
        const std::u16string padded = u"\x01\x01" + text + u"\x02\x02";
        std::vector<std::uint64_t> grams;
        for (std::size_t i = 0; i + 3 <= padded.size(); ++i)
            grams.push_back(std::uint64_t(padded[i]) << 32 | std::uint64_t(padded[i + 1]) << 16 | padded[i + 2]);
        return grams;
    }
    // Levenshtein distance at most k, in a band of width 2k + 1.
    static bool within(const std::u16string& a, const std::u16string& b, unsigned k)
    {
        // Each unit of difference in length costs at least one edit, so such pairs are refused
        // without any table. The test also guarantees that the last column lies inside the band
        // when the last row is done.
        if ((a.size() > b.size() ? a.size() - b.size() : b.size() - a.size()) > k)
            return false;
        const std::size_t n = b.size();
        std::vector<unsigned> row(n + 1), next(n + 1);
        for (std::size_t j = 0; j <= n; ++j)
            row[j] = static_cast<unsigned>(j);
        for (std::size_t i = 1; i <= a.size(); ++i) {
            next[0] = static_cast<unsigned>(i);
            unsigned best = next[0];
            // Cells further than k from the diagonal cost more than k, so they are not computed.
            // With k = 1, "OAK" against "OAKS" computes columns 2 to 4 in its third row and ends
            // with distance 1.
            const std::size_t from = i > k ? i - k : 1;
            const std::size_t to = std::min(n, i + k);
            // The cells just outside the band get k + 1. The two rows are swapped and reused, so
            // without this the minimum could read a small value left over from an earlier row.
            if (from > 1)
                next[from - 1] = k + 1;
            for (std::size_t j = from; j <= to; ++j) {
                next[j] = std::min({ row[j] + 1, next[j - 1] + 1, row[j - 1] + (a[i - 1] == b[j - 1] ? 0u : 1u) });
                best = std::min(best, next[j]);
            }
            // The band moves one column to the right with each row, so the next row reads this
            // cell as the one above its last column.
            if (to < n)
                next[to + 1] = k + 1;
            // Costs never fall from one row to the next along a path, so once a whole row exceeds
            // k the result must as well.
            if (best > k)
                return false;
            row.swap(next);
        }
        return row[n] <= k;
    }

    // A reference, so the list must not be changed or moved while the index is in use.
    const std::vector<std::u16string>& keys_;
    std::unordered_map<std::uint64_t, std::vector<std::uint32_t>> postings_;
    // Working memory of find, zero between calls. Because find writes to it, one index must not
    // serve two searches at the same time.
    std::vector<std::uint32_t> counts_;
    std::vector<std::uint32_t> touched_;
};

// Everything both benchmarks need for one number of keys. The queries are grouped by edits, so the
// benchmark's second argument serves both as position here and as the errors allowed.
struct Inputs
{
    std::vector<std::u16string> keys;
    std::shared_ptr<Geocoding::Dictionary_impl> dictionary;
    std::unique_ptr<Trigram_index> index;
    std::vector<std::u16string> queries[3];
};

// Built on the first call for a count and kept until the program ends. Both benchmarks thus search
// the same keys with the same queries, and construction falls outside the timed loops.
const Inputs& inputs(std::size_t count)
{
    static std::map<std::size_t, Inputs*>& made = *new std::map<std::size_t, Inputs*>;
    // Refers to the map's slot, which is null for a new count, so the assignment below also stores
    // the result.
    Inputs*& in = made[count];
    if (!in) {
        in = new Inputs;
        in->keys = street_names(count);
        in->dictionary = std::make_shared<Geocoding::Dictionary_impl>();
        in->dictionary->attach_tree(Geocoding::build_tree(in->keys), 1, nullptr);
        in->index = std::make_unique<Trigram_index>(in->keys);
        std::mt19937 random(7);
        // One generator runs through all three groups, so each group edits a different draw of
        // keys. With zero edits the queries are the keys themselves.
        for (int edits = 0; edits < 3; ++edits)
            for (std::size_t q = 0; q < query_count; ++q)
                in->queries[edits].push_back(edited(in->keys[random() % count], edits, random));
    }
    return *in;
}

// The error count goes into the allowances, so a separate table is made for each number of edits
// measured.
Geocoding::Character_table permissive(std::uint32_t errors)
{
    Geocoding::Character_table table;
    table.name = "default";
    table.rules.push_back({ letters, letters, 1.0, 0.0, false, 2 });
    table.list_a.push_back({ letters, 1.0, 0.0, true });
    table.allowances.push_back({ { errors }, 1.0 });
    return table;
}

void engine_find(benchmark::State& state)
{
    const Inputs& in = inputs(static_cast<std::size_t>(state.range(0)));
    const auto edits = static_cast<std::uint32_t>(state.range(1));
    // The strategy is given the table's address, so the table is declared first and is destroyed
    // after it.
    const auto table = permissive(edits);
    Geocoding::Search_strategy_impl strategy(&table, nullptr);
    std::uint64_t reported = 0;
    for (auto _ : state) {
        reported = 0;
        for (const auto& query : in.queries[edits]) {
            std::shared_ptr<Geocoding::Match_browser_vector> out;
            // A query counts when the first item covers its whole length and holds results. It
            // adds at most 1, so "found/query" is the share of queries answered, from 0 to 1, not
            // a number of keys.
            if (in.dictionary->find(query, nullptr, true, strategy, false, out)
                && out->items().front().end_position == query.size())
                reported += out->items().front().results.use_count() > 0;
        }
        benchmark::DoNotOptimize(reported);
    }
    state.counters["found/query"] = static_cast<double>(reported) / query_count;
    state.counters["fixed_MiB"] = static_cast<double>(in.dictionary->get_fixed_size()) / 1048576;
    // The cast is not checked at run time; it relies on inputs having attached the tree made by
    // build_tree.
    state.counters["tree_MiB"]
        = static_cast<double>(
              static_cast<Geocoding::Dictionary_tree*>(in.dictionary->get_inner_consumer())->own_bytes())
        / 1048576;
    state.SetItemsProcessed(state.iterations() * query_count);
}

// Passes the number of edits as k, so both sides tolerate the same number of errors on the same
// queries.
void trigram_find(benchmark::State& state)
{
    const Inputs& in = inputs(static_cast<std::size_t>(state.range(0)));
    const auto edits = static_cast<unsigned>(state.range(1));
    std::vector<std::uint32_t> found;
    std::uint64_t reported = 0;
    for (auto _ : state) {
        reported = 0;
        for (const auto& query : in.queries[edits]) {
            in.index->find(query, edits, found);
            // Counts the query once however many keys are found, in line with the counter of
            // engine_find.
            reported += !found.empty();
        }
        benchmark::DoNotOptimize(reported);
    }
    state.counters["found/query"] = static_cast<double>(reported) / query_count;
    state.counters["resident_MiB"] = static_cast<double>(in.index->resident_bytes()) / 1048576;
    state.SetItemsProcessed(state.iterations() * query_count);
}

// Nine cases per benchmark. The edits must stay within 0 to 2, as they index the three groups of
// queries.
void cases(benchmark::internal::Benchmark* b)
{
    for (long count : { 10000L, 100000L, 1000000L })
        for (long edits : { 0L, 1L, 2L })
            b->Args({ count, edits });
    b->Unit(benchmark::kMillisecond);
}

} // namespace

BENCHMARK(engine_find)->Apply(cases);
BENCHMARK(trigram_find)->Apply(cases);

int main(int argc, char** argv)
{
    benchmark::Initialize(&argc, argv);
    std::vector<std::pair<std::string, std::string>> pairs;
    for (const char* count : { "10000", "100000", "1000000" })
        for (const char* edits : { "0", "1", "2" }) {
            // Repeats the names the library forms from the arguments, such as
            // "engine_find/10000/1", so counts and edits must match those in cases. No number of
            // rounds follows, because cases leaves it to the library.
            const std::string args = std::string("/") + count + "/" + edits;
            pairs.push_back({ "engine_find" + args, "trigram_find" + args });
        }
    Ratio_reporter reporter(pairs, Ratio_reporter::Clock::cpu);
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    return 0;
}
