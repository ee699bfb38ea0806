// Data-driven checks of the dictionary search over generated street names:
// every key is found exactly and read back, and one-edit queries find
// exactly the keys a brute-force scan of the strategy's edit rules accepts.

#include "geocoding/common/text_fold.h"
#include "geocoding/search/Dictionary_impl.h"
#include "search_fixture.h"
#include "tree_fixture.h"

#include <gtest/gtest.h>

#include <array>
#include <random>
#include <set>

namespace dictionary_oracle_test {

namespace Geocoding = Vexa_runtimecore::Geocoding;

// A range of UTF-16 units, both ends included.
struct Script
{
    char16_t first;
    char16_t last;
};
// Latin-1 and Latin Extended-A letters, Cyrillic, Greek, and plain capitals.
constexpr Script scripts[] = { { u'A', u'Z' }, { 0xC0, 0xD6 }, { 0xD8, 0xFF }, { 0x100, 0x17F }, { 0x410, 0x44F },
    { 0x391, 0x3A9 }, { 0x3B1, 0x3C9 } };
const char16_t* const abbreviations[] = { u"ST", u"AVE", u"RD", u"BLVD", u"PL.", u"УЛ", u"ΟΔΟΣ", u"N", u"SW" };

// Gives count distinct names in ascending order. The set removes repeats, so the loop runs until
// enough different names exist, and the sorted result lets a name's index serve as its key id. The
// same seed gives the same draws on each run.
std::vector<std::u16string> street_names(std::size_t count, std::uint32_t seed)
{
    std::mt19937 random(seed);
    std::set<std::u16string> names;
    while (names.size() < count) {
        const Script& script = scripts[random() % std::size(scripts)];
        std::u16string name;
        const int words = 1 + random() % 2;
        for (int w = 0; w < words; ++w) {
            if (w > 0)
                name += u' ';
            // Words have 2 to 9 characters, all from the script chosen for the name.
            const int length = 2 + random() % 8;
            for (int i = 0; i < length; ++i) {
                char16_t c = static_cast<char16_t>(script.first + random() % (script.last - script.first + 1));
                if (c == 0x3A2) // no capital final sigma
                    c = 0x3A3;
                name += c;
            }
        }
        if (random() % 3 == 0)
            name += std::u16string(u" ") + abbreviations[random() % std::size(abbreviations)];
        // Adds a two-digit number from 10 to 99 to about a quarter of the names.
        if (random() % 4 == 0)
            name += u" " + std::u16string(1, char16_t(u'1' + random() % 9))
                + std::u16string(1, char16_t(u'0' + random() % 10));
        names.insert(name);
    }
    return { names.begin(), names.end() };
}

// The edit rules of a strategy whose classes hold every character of the
// alphabet, all of them skippable, one error allowed, no end or neighbour
// characters and no substitutions (see Search_strategy_impl::transitions
// and Beam_search::advance).
class Brute_force
{
public:
    explicit Brute_force(std::u16string alphabet)
        : alphabet_(std::move(alphabet))
    { }

    // Tells whether key k can be reached from query q with at most one error, by following all
    // edit paths side by side, one query character per round. A query ending in a blank matches
    // nothing.
    bool within_one(const std::u16string& q, const std::u16string& k) const
    {
        const std::size_t n = q.size();
        // One skip or one insertion changes the length by one at most.
        if (n == 0 || q[n - 1] == u' ' || k.size() + 1 < n || k.size() > n + 1)
            return false;
        // reach[e][j] after consuming i query characters.
        std::vector<std::array<bool, 2>> reach(k.size() + 1, { false, false });
        // The first index counts the key characters consumed, the second the errors spent. At the
        // start both are zero.
        reach[0][0] = true;
        for (std::size_t i = 0; i < n; ++i) {
            std::vector<std::array<bool, 2>> next(k.size() + 1, { false, false });
            // Drops moves that would spend a second error or run past the end of the key.
            const auto set = [&](std::size_t j, unsigned e) {
                if (e <= 1 && j <= k.size())
                    next[j][e] = true;
            };
            const bool in_class = in_alphabet(q[i]);
            // The first character may be skipped whatever follows it. A later one needs a
            // non-blank on both sides and cannot be the last, so ABC does not reach AB.
            const bool skip = in_class && (i == 0 || (q[i - 1] != u' ' && i + 1 < n && q[i + 1] != u' '));
            const bool insert = i > 0 && q[i - 1] != u' ';
            // A blank is outside the alphabet, so a blank in the query matches only a blank in the
            // key.
            const auto allowed = [&](char16_t d) { return same_letter(q[i], d) || (in_class && in_alphabet(d)); };
            for (std::size_t j = 0; j <= k.size(); ++j)
                for (unsigned e = 0; e < 2; ++e) {
                    if (!reach[j][e])
                        continue;
                    // A skip consumes the query character and leaves the key position as it is.
                    if (skip)
                        set(j, e + 1);
                    // Another case form of the same letter is free; any other letter of the class
                    // costs the one error.
                    if (j < k.size() && allowed(k[j]))
                        set(j + 1, e + (same_letter(q[i], k[j]) ? 0 : 1));
                    // An insertion passes over k[j], whatever it is, and must match q[i] with the
                    // character after it in the same step. For AB against AXB, A reaches one key
                    // character without error; then B passes over X and reaches all three with one
                    // error. ABX is not reached from AB, since no query character is left to match
                    // after the B.
                    if (insert && j + 1 < k.size() && allowed(k[j + 1]))
                        set(j + 2, e + 1 + (same_letter(q[i], k[j + 1]) ? 0 : 1));
                }
            reach.swap(next);
        }
        return reach[k.size()][0] || reach[k.size()][1];
    }

private:
    bool in_alphabet(char16_t c) const { return alphabet_.find(c) != std::u16string::npos; }
    // Only case is ignored: a letter with a different accent counts as another letter and costs an
    // error.
    static bool same_letter(char16_t q, char16_t d)
    {
        return d == Geocoding::to_upper_unit(q) || d == Geocoding::to_lower_unit(q);
    }
    std::u16string alphabet_;
};

class Dictionary_oracle : public testing::Test
{
protected:
    // Runs once for the whole suite, so both tests share the same 10000 names and must not change
    // them.
    static void SetUpTestSuite()
    {
        keys_ = new std::vector<std::u16string>(street_names(10000, 11));
        std::u16string alphabet;
        for (const auto& key : *keys_)
            for (char16_t c : key)
                if (c != u' ')
                    alphabet += c;
        // The blank is left out above, while digits and the dot of an abbreviation are included.
        Geocoding::sort_unique(alphabet);
        alphabet_ = new std::u16string(alphabet);
    }
    static void TearDownTestSuite()
    {
        delete keys_;
        delete alphabet_;
    }
    static std::vector<std::u16string>* keys_;
    static std::u16string* alphabet_;
};
std::vector<std::u16string>* Dictionary_oracle::keys_ = nullptr;
std::u16string* Dictionary_oracle::alphabet_ = nullptr;

TEST_F(Dictionary_oracle, every_key_is_found_exactly_and_read_back)
{
    const auto& keys = *keys_;
    // The names are sorted and distinct, so the id of each key is its index in keys.
    auto dictionary = geocoding_test::dictionary_of(keys);
    ASSERT_EQ(dictionary->key_count(), keys.size());
    // Without tables no errors are allowed, but the built-in phonetic classes still apply.
    Geocoding::Search_strategy_impl strategy(nullptr, nullptr);
    std::size_t found = 0;
    for (std::uint32_t id = 0; id < keys.size(); ++id) {
        const auto hits = geocoding_test::search(*dictionary, keys[id], strategy);
        // Hits are grouped by the query position where they end. Only those that consumed the
        // whole name count here; a shorter key may also match its beginning.
        const auto at_end = hits.find(static_cast<std::uint32_t>(keys[id].size()));
        if (at_end == hits.end())
            continue;
        // Other keys may be among the hits, so the id, exactness and full score are all checked.
        for (const auto& hit : at_end->second)
            if (hit.id == id && hit.exact && hit.score == 1.0)
                ++found;
    }
    EXPECT_EQ(found, keys.size());
    std::size_t read_back = 0;
    for (std::uint32_t id = 0; id < keys.size(); ++id) {
        std::u16string_view text;
        dictionary->key_text(id, text);
        read_back += text == keys[id];
    }
    EXPECT_EQ(read_back, keys.size());
    // Out of order, through the cache and fresh descents alike.
    std::mt19937 random(3);
    for (int i = 0; i < 2000; ++i) {
        const std::uint32_t id = random() % keys.size();
        std::u16string_view text;
        dictionary->key_text(id, text);
        ASSERT_EQ(text, keys[id]);
    }
}

TEST_F(Dictionary_oracle, one_edit_queries_find_the_keys_within_one_error)
{
    const auto& keys = *keys_;
    auto dictionary = geocoding_test::dictionary_of(keys);
    auto table = geocoding_test::permissive_table(*alphabet_, 1);
    // Built from the table that holds the suite's alphabet, so its classes fit the rules that
    // Brute_force applies.
    Geocoding::Search_strategy_impl strategy(&table, nullptr);
    const Brute_force brute(*alphabet_);
    std::mt19937 random(17);
    std::size_t compared = 0;
    std::size_t agreed = 0;
    for (int round = 0; round < 300; ++round) {
        std::u16string query = keys[random() % keys.size()];
        // One position serves all three edits. It lies inside the key, so an insertion goes before
        // an existing character and never at the very end.
        const std::size_t at = random() % query.size();
        const char16_t letter = (*alphabet_)[random() % alphabet_->size()];
        switch (random() % 3) {
        case 0:
            // The drawn letter can equal the old one, in which case the query is still a key.
            query[at] = letter;
            break;
        case 1:
            query.insert(query.begin() + at, letter);
            break;
        default:
            query.erase(at, 1);
        }
        if (query.empty())
            continue;
        // The scan visits all keys and does not use the dictionary, so it gives an independent
        // answer.
        std::set<std::uint32_t> expected;
        for (std::uint32_t id = 0; id < keys.size(); ++id)
            if (brute.within_one(query, keys[id]))
                expected.insert(id);
        std::set<std::uint32_t> reported;
        // If no hit consumed the whole query, reported stays empty and must still equal expected.
        // The set also merges several hits on one key.
        const auto hits = geocoding_test::search(*dictionary, query, strategy);
        if (const auto at_end = hits.find(static_cast<std::uint32_t>(query.size())); at_end != hits.end())
            for (const auto& hit : at_end->second)
                reported.insert(hit.id);
        ++compared;
        agreed += reported == expected;
        EXPECT_EQ(reported, expected) << "query " << round;
    }
    EXPECT_EQ(agreed, compared);
    // Guards against a run that agrees only because too few queries were compared.
    EXPECT_GT(compared, 250u);
}

} // namespace dictionary_oracle_test
