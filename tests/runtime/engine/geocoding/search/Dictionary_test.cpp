#include "geocoding/search/Dictionary_impl.h"

#include "Vector_relationship.h"
#include "geocoding/search/Dictionary_tree.h"
#include "search_fixture.h"
#include "tree_fixture.h"

#include <gtest/gtest.h>

#include <stdexcept>

namespace Dictionary_test {

namespace Geocoding = Vexa_runtimecore::Geocoding;
using geocoding_test::dictionary_of;
using geocoding_test::Hit;
using geocoding_test::permissive_table;
using geocoding_test::search;

const std::u16string letters = u"ABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789";

std::vector<std::uint32_t> ids_at(const std::map<std::uint32_t, std::vector<Hit>>& hits, std::uint32_t end)
{
    std::vector<std::uint32_t> ids;
    if (auto found = hits.find(end); found != hits.end())
        for (const auto& hit : found->second)
            ids.push_back(hit.id);
    return ids;
}

const Hit* hit_of(const std::map<std::uint32_t, std::vector<Hit>>& hits, std::uint32_t end, std::uint32_t id)
{
    if (auto found = hits.find(end); found != hits.end())
        for (const auto& hit : found->second)
            if (hit.id == id)
                return &hit;
    return nullptr;
}

TEST(Dictionary, leading_zeros_and_digits_only_keys)
{
    auto table = permissive_table(letters, 1);
    table.allowances[0].errors = { 0, 1 };
    Geocoding::Search_strategy_impl strategy(&table, nullptr);

    // Kind 2: zeros are skipped on both sides.
    for (const std::u16string key : { u"7", u"007" }) {
        auto dictionary = dictionary_of({ key, u"8" });
        dictionary->set_skip_leading_zeros(true);
        const auto hits = search(*dictionary, u"07", strategy);
        const Hit* hit = hit_of(hits, 2, key == u"7" ? 0 : 0);
        ASSERT_NE(hit, nullptr) << std::string(key.begin(), key.end());
        EXPECT_TRUE(hit->exact);
        EXPECT_EQ(hit->score, 1.0);
    }
    // Allowances count from the first other digit, in the beam and in the
    // results alike: 008 is not 7 (no error at the first digit), 0071 is 72.
    auto numbers = dictionary_of({ u"7", u"72" });
    numbers->set_skip_leading_zeros(true);
    EXPECT_TRUE(search(*numbers, u"008", strategy).empty());
    const auto near = search(*numbers, u"0071", strategy);
    ASSERT_NE(hit_of(near, 4, 1), nullptr);
    EXPECT_FALSE(hit_of(near, 4, 1)->exact);

    // Kind 1: only the leading digits count, n = 2 for the scores.
    auto digits = dictionary_of({ u"12", u"13" });
    digits->set_digits_only(true);
    const auto twelve = search(*digits, u"12A", strategy);
    ASSERT_EQ(twelve.size(), 1u);
    EXPECT_EQ(twelve.begin()->first, 2u);
    ASSERT_NE(hit_of(twelve, 2, 0), nullptr);
    EXPECT_EQ(hit_of(twelve, 2, 0)->score, 1.0);
    EXPECT_DOUBLE_EQ(hit_of(twelve, 2, 1)->score, 1.0 - 1.0 / 3.0);
}

TEST(Dictionary, results_never_end_at_blanks)
{
    Geocoding::Search_strategy_impl strategy(nullptr, nullptr);
    auto dictionary = dictionary_of({ u"MAIN", u"MAIN ST" });
    const auto hits = search(*dictionary, u"MAIN ST", strategy);
    EXPECT_EQ(ids_at(hits, 4), std::vector<std::uint32_t> { 0 });
    EXPECT_EQ(hits.count(5), 0u);
    EXPECT_EQ(ids_at(hits, 7), std::vector<std::uint32_t> { 1 });
    EXPECT_TRUE(search(*dictionary, u"MAIN ", strategy).count(4));
    EXPECT_FALSE(search(*dictionary, u"MAIN ", strategy).count(5));
}

TEST(Dictionary, scores_of_edits_end_characters_and_prefix_completion)
{
    auto table = permissive_table(letters, 1);
    table.list_c.push_back({ u"S", 10.0, 0.0, true });
    Geocoding::Search_strategy_impl strategy(&table, nullptr);
    auto dictionary = dictionary_of({ u"MAN", u"MAINE", u"MAINS", u"MAINSTREET" });
    // Ids: 0 MAINE, 1 MAINS, 2 MAINSTREET, 3 MAN.
    // MAN reached from MAIN with I skipped: cost 1 at depth 3, query of 4.
    const auto main = search(*dictionary, u"MAIN", strategy);
    ASSERT_NE(hit_of(main, 4, 3), nullptr);
    EXPECT_DOUBLE_EQ(hit_of(main, 4, 3)->score, 0.8);
    // MAINS through the end character: one unit of cost, not exact.
    const Hit* mains = hit_of(main, 4, 1);
    ASSERT_NE(mains, nullptr);
    EXPECT_FALSE(mains->exact);
    EXPECT_DOUBLE_EQ(mains->score, 1.0 - 1.0 / 6.0);

    // Prefix completion at the last position: every key below each state,
    // scored by the key's own length.
    const auto completed = search(*dictionary, u"MAX", strategy, nullptr, false, true);
    ASSERT_NE(hit_of(completed, 3, 2), nullptr);
    EXPECT_DOUBLE_EQ(hit_of(completed, 3, 0)->score, 1.0 - 1.0 / 6.0);
    EXPECT_DOUBLE_EQ(hit_of(completed, 3, 2)->score, 1.0 - 1.0 / 11.0);
    EXPECT_FALSE(hit_of(completed, 3, 2)->exact);
    const auto exact_prefix = search(*dictionary, u"MAI", strategy, nullptr, false, true);
    // MAN joins through one substitution (I for N), not exactly.
    EXPECT_EQ(ids_at(exact_prefix, 3).size(), 4u);
    EXPECT_TRUE(hit_of(exact_prefix, 3, 2)->exact);
    EXPECT_FALSE(hit_of(exact_prefix, 3, 3)->exact);
}

TEST(Dictionary, exact_positions_allow_no_error)
{
    auto table = permissive_table(letters, 1);
    table.list_c.push_back({ u"S", 10.0, 0.0, true });
    Geocoding::Search_strategy_impl strategy(&table, nullptr);
    auto dictionary = dictionary_of({ u"MAIN", u"MAINS" });
    const std::uint8_t last_exact[] = { 0, 0, 0, 1 };
    EXPECT_FALSE(search(*dictionary, u"MAIM", strategy).empty());
    EXPECT_TRUE(search(*dictionary, u"MAIM", strategy, last_exact).empty());
    // At an exact position no end character is tried either.
    const auto exact_main = search(*dictionary, u"MAIN", strategy, last_exact);
    EXPECT_EQ(ids_at(exact_main, 4), std::vector<std::uint32_t> { 0 });
}

TEST(Dictionary, the_lookup_cache_keys_on_every_input)
{
    auto table = permissive_table(letters, 1);
    Geocoding::Search_strategy_impl fuzzy(&table, nullptr);
    Geocoding::Search_strategy_impl strict(nullptr, nullptr);
    auto dictionary = dictionary_of({ u"MAIN", u"MAINE" });
    EXPECT_FALSE(search(*dictionary, u"MAIM", fuzzy).empty());
    EXPECT_TRUE(search(*dictionary, u"MAIM", strict).empty()); // another strategy
    const std::uint8_t exact[] = { 0, 0, 0, 1 };
    EXPECT_TRUE(search(*dictionary, u"MAIM", fuzzy, exact).empty()); // other flags
    EXPECT_EQ(ids_at(search(*dictionary, u"MAI", fuzzy), 3).size(), 0u);
    EXPECT_EQ(ids_at(search(*dictionary, u"MAI", fuzzy, nullptr, false, true), 3).size(), 2u); // completion
    // Another level of the same strategy.
    bool changed = false;
    fuzzy.set_level(20.0, &changed);
    ASSERT_TRUE(changed);
    EXPECT_TRUE(search(*dictionary, u"MAIM", fuzzy).empty());
    // A repeated search answers from the cache with a fresh copy.
    fuzzy.set_level(0.0, &changed);
    const auto first = search(*dictionary, u"MAIM", fuzzy);
    EXPECT_EQ(search(*dictionary, u"MAIM", fuzzy).size(), first.size());
    EXPECT_EQ(ids_at(search(*dictionary, u"MAIM", fuzzy), 4), ids_at(first, 4));
}

TEST(Dictionary, key_text_follows_ids_and_reports_broken_trees)
{
    const std::vector<std::u16string> keys = { u"A", u"AB", u"ABC", u"ABD", u"B", u"BA", u"C" };
    auto dictionary = dictionary_of(keys);
    for (int round = 0; round < 2; ++round) {
        for (std::uint32_t id = 0; id < keys.size(); ++id) {
            std::u16string_view text;
            EXPECT_TRUE(dictionary->key_text(id, text));
            EXPECT_EQ(text, keys[id]);
        }
        dictionary->reset_caches();
    }
    for (std::uint32_t id : { 6u, 0u, 3u, 2u, 5u }) {
        std::u16string_view text;
        dictionary->key_text(id, text);
        EXPECT_EQ(text, keys[id]);
    }
    try {
        std::u16string_view text;
        dictionary->key_text(7, text);
        FAIL();
    } catch (const std::out_of_range& error) {
        EXPECT_STREQ(error.what(), "Key id is out of range");
    }
    // AB's arc leads to AC's node: no child of A holds id 0.
    auto values = geocoding_test::node_values(*Geocoding::build_tree({ u"AB", u"AC" }));
    values[22] = 12;
    auto broken = std::make_shared<Geocoding::Dictionary_impl>();
    broken->attach_tree(geocoding_test::load_tree_from_container(values, true), 1, nullptr);
    std::u16string_view text;
    broken->key_text(1, text);
    EXPECT_EQ(text, u"AC");
    broken->reset_caches();
    try {
        broken->key_text(0, text);
        FAIL();
    } catch (const std::runtime_error& error) {
        EXPECT_STREQ(error.what(), "Invalid tree");
    }
    broken->key_text(1, text); // the failed descent left nothing behind
    EXPECT_EQ(text, u"AC");
}

TEST(Dictionary, standardized_spellings_reach_their_keys_through_a_relationship)
{
    Geocoding::Search_strategy_impl strategy(nullptr, nullptr);
    auto streets = dictionary_of({ u"MAIN STREET", u"OAK AVENUE" });
    auto standard = dictionary_of({ u"MAIN ST", u"OAK AVE" });
    streets->attach_standard_dictionary(standard,
        std::make_shared<geocoding_test::Vector_relationship>(
            std::vector<std::vector<std::uint32_t>> { { 0 }, { 1 } }));
    const auto hits = search(*streets, u"OAK AVE", strategy);
    ASSERT_NE(hit_of(hits, 7, 1), nullptr);
    EXPECT_TRUE(hit_of(hits, 7, 1)->exact);
    EXPECT_EQ(hit_of(hits, 7, 1)->score, 1.0);
    EXPECT_NE(hit_of(search(*streets, u"MAIN STREET", strategy), 11, 0), nullptr);
    // A direct search leaves the standardization out.
    EXPECT_TRUE(search(*streets, u"OAK AVE", strategy, nullptr, true).empty());
    // Clones carry it along and search alike.
    auto copy = streets->clone();
    EXPECT_NE(hit_of(search(*copy, u"OAK AVE", strategy), 7, 1), nullptr);
}

TEST(Dictionary, multi_word_search_intersects_words_and_guards_common_ones)
{
    Geocoding::Search_strategy_impl strategy(nullptr, nullptr);
    // L1 keys: 0 MAIN AVE, 1 MAIN ST, 2 OAK; ST is related to 10001 keys.
    auto streets = dictionary_of({ u"MAIN AVE", u"MAIN ST", u"OAK" });
    auto words = dictionary_of({ u"AVE", u"MAIN", u"OAK", u"ST" });
    std::vector<std::uint32_t> common_word = { 1 };
    for (std::uint32_t id = 3; common_word.size() <= Geocoding::Dictionary_impl::max_word_keys; ++id)
        common_word.push_back(id);
    streets->attach_word_dictionary(words,
        std::make_shared<geocoding_test::Vector_relationship>(
            std::vector<std::vector<std::uint32_t>> { { 0 }, { 1, 0 }, { 2 }, common_word }),
        u" ");
    // ST is left out of the intersection while MAIN is usable; the whole
    // text still matches key 1 at 7.
    const auto hits = search(*streets, u"MAIN ST", strategy);
    EXPECT_EQ(ids_at(hits, 4), (std::vector<std::uint32_t> { 0, 1 }));
    EXPECT_EQ(ids_at(hits, 7), (std::vector<std::uint32_t> { 1 }));
    EXPECT_EQ(hit_of(hits, 7, 1)->score, 1.0);
    // Alone, ST is looked up without the guard.
    EXPECT_EQ(ids_at(search(*streets, u"ST", strategy), 2).size(), common_word.size());
    // An empty intersection records nothing; the fuzzy match at 3 merges
    // with the entry there and keeps its score.
    const auto oak = search(*streets, u"OAK MAIN", strategy);
    EXPECT_EQ(ids_at(oak, 3), (std::vector<std::uint32_t> { 2 }));
    EXPECT_EQ(hit_of(oak, 3, 2)->score, 1.0);
    EXPECT_EQ(oak.count(8), 0u);
    EXPECT_TRUE(strategy.edits_enabled());

    try {
        streets->attach_word_dictionary(words, nullptr, u"");
        FAIL();
    } catch (const std::invalid_argument& error) {
        EXPECT_STREQ(error.what(), "Word splitters cannot be empty");
    }
}

TEST(Dictionary, multi_word_search_reads_exact_flags_at_each_words_first_character)
{
    auto table = permissive_table(letters, 1);
    Geocoding::Search_strategy_impl strategy(&table, nullptr);
    auto streets = dictionary_of({ u"MAIN AVE", u"MAIN ST" });
    streets->attach_word_dictionary(dictionary_of({ u"MAIN", u"ST" }),
        std::make_shared<geocoding_test::Vector_relationship>(
            std::vector<std::vector<std::uint32_t>> { { 0, 1 }, { 1 } }),
        u" ");
    // SX is one substitution from ST, unless its first character (index 5,
    // not the word's ordinal 1) is exact; the whole-text search then finds
    // nothing at 7 either, its positions 5 and 6 being exact.
    EXPECT_EQ(ids_at(search(*streets, u"MAIN SX", strategy), 7), (std::vector<std::uint32_t> { 1 }));
    std::uint8_t flags[7] = {};
    flags[5] = flags[6] = 1;
    const auto exact = search(*streets, u"MAIN SX", strategy, flags);
    EXPECT_EQ(exact.count(7), 0u);
    EXPECT_EQ(ids_at(exact, 4), (std::vector<std::uint32_t> { 0, 1 }));
}

TEST(Dictionary, key_text_resumes_from_the_previous_descent)
{
    // Counts the values read, so that a resumed descent shows.
    struct Counting_array : Geocoding::Const_array<std::uint32_t>
    {
        std::vector<std::uint32_t> values;
        std::uint64_t reads = 0;
        std::uint32_t size() const override { return static_cast<std::uint32_t>(values.size()); }
        void get(std::uint32_t index, std::uint32_t& value) override
        {
            ++reads;
            value = values.at(index);
        }
    };
    std::vector<std::u16string> keys;
    for (char16_t a = u'A'; a <= u'D'; ++a)
        for (char16_t b = u'A'; b <= u'Z'; ++b)
            keys.push_back(u"NORTH " + std::u16string { a, b } + u" STREET");
    auto array = std::make_shared<Counting_array>();
    array->values = geocoding_test::node_values(*Geocoding::build_tree(keys));
    auto tree = std::make_shared<Geocoding::Dictionary_tree>();
    tree->open_storage(array, false);
    auto dictionary = std::make_shared<Geocoding::Dictionary_impl>();
    dictionary->attach_tree(tree, 0, nullptr);
    const auto reads_for_all = [&](bool fresh) {
        const std::uint64_t before = array->reads;
        for (std::uint32_t id = 0; id < keys.size(); ++id) {
            if (fresh)
                dictionary->reset_caches();
            std::u16string_view text;
            dictionary->key_text(id, text);
            EXPECT_EQ(text, keys[id]);
        }
        return array->reads - before;
    };
    const std::uint64_t fresh = reads_for_all(true);
    dictionary->reset_caches();
    const std::uint64_t resumed = reads_for_all(false);
    // The shared NORTH prefix is not walked again; the tails still are.
    EXPECT_LT(resumed * 4, fresh * 3);
}

TEST(Dictionary, memory_figures_and_the_empty_query)
{
    for (std::uint32_t n : { 1u, 2u, 12000u }) {
        std::vector<std::u16string> keys;
        for (std::uint32_t i = 0; i < n; ++i)
            keys.push_back(
                u"K" + std::u16string(1, char16_t(u'A' + i % 26)) + std::u16string(1, char16_t(0x400 + i / 26)));
        auto dictionary = dictionary_of(keys);
        ASSERT_EQ(dictionary->key_count(), n);
        EXPECT_EQ(dictionary->own_bytes(), 200 + 28 * std::min(n, 10000u) + 4 * n);
        EXPECT_EQ(dictionary->get_own_size(), dictionary->own_bytes());
    }
    Geocoding::Search_strategy_impl strategy(nullptr, nullptr);
    auto empty = dictionary_of({ u"" });
    EXPECT_TRUE(search(*empty, u"", strategy).empty());
    empty->set_match_empty(true);
    const auto hits = search(*empty, u"", strategy);
    ASSERT_EQ(hits.size(), 1u);
    EXPECT_EQ(hits.begin()->first, 0u);
    EXPECT_TRUE(hits.begin()->second.at(0).exact);
}

TEST(Dictionary, hostile_queries_hit_the_caps_and_still_answer)
{
    std::vector<std::u16string> keys;
    for (int i = 0; i < 20000; ++i)
        keys.push_back(u"A" + std::u16string(1, char16_t(u'A' + i % 26))
            + std::u16string(1, char16_t(u'A' + i / 26 % 26)) + std::u16string(1, char16_t(u'A' + i / 676)));
    auto dictionary = dictionary_of(keys);
    Geocoding::Search_strategy_impl strict(nullptr, nullptr);
    // Completion stops after its cap.
    const auto completed = search(*dictionary, u"A", strict, nullptr, false, true);
    EXPECT_EQ(ids_at(completed, 1).size(), Geocoding::Dictionary_impl::max_completion_keys);
    // Every class matches and five errors are allowed: the beam fills to its cap.
    auto table = permissive_table(letters, 5);
    Geocoding::Search_strategy_impl wide(&table, nullptr);
    EXPECT_FALSE(search(*dictionary, u"AXYZQ", wide).empty());
    // One letter repeated 10^4 times.
    const std::u16string long_query(10000, u'A');
    const auto long_hits = search(*dictionary, long_query, wide);
    EXPECT_TRUE(long_hits.count(4));
    EXPECT_FALSE(long_hits.count(10000));
    EXPECT_EQ(ids_at(search(*dictionary, long_query, strict), 4), (std::vector<std::uint32_t> { 0 }));

    // The beam itself: every character allowed, skips and insertions, five
    // errors; it grows to its cap and no further.
    const auto tree = Geocoding::build_tree(geocoding_test::sorted_unique(keys));
    Geocoding::Beam_search beam(*tree);
    beam.start(false);
    Geocoding::Transition_set t;
    t.characters = letters;
    t.may_skip = true;
    std::size_t largest = 0;
    for (int step = 0; step < 4; ++step) {
        beam.advance(t, wide, u'A', 5);
        t.may_insert = true;
        largest = std::max(largest, beam.states().size());
    }
    EXPECT_EQ(largest, Geocoding::Beam_search::max_states);
}

} // namespace Dictionary_test
