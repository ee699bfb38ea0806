#include "geocoding/methods/Spelling_comparer.h"

#include "geocoding/common/Variant.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <random>
#include <sstream>
#include <stdexcept>

namespace Vexa_runtimecore::Geocoding {
namespace Spelling_comparer_test {

// What the scoring methods make of a table that admits nothing: the blank
// free to omit or insert, doubling only of the blank, at no cost.
Spelling_comparer plain_comparer()
{
    Spelling_comparer comparer;
    comparer.reset();
    comparer.add_character_weights(u" ", 0.0);
    comparer.set_doubling_charset(u" ", 0.0);
    return comparer;
}

TEST(Spelling_comparer, scores_the_edits_on_a_100_per_edit_scale)
{
    struct Case
    {
        const char16_t* first;
        const char16_t* second;
        double expected;
    };
    const std::vector<Case> cases = {
        { u"A", u"B", 0.5 },
        { u"", u"X", 0.5 },
        { u"", u"", 1.0 },
        { u"MAIN", u"MIAN", 0.6 },
        { u"MAIN ST", u"MAINST", 1.0 },
        { u"N MAIN ST", u"MAIN ST", 0.8 },
        { u"HILL", u"HIL", 0.9 },
        { u"PHIL", u"FIL", 0.6 },
    };
    Spelling_comparer comparer = plain_comparer();
    for (const auto& c : cases) {
        EXPECT_DOUBLE_EQ(comparer.compare(c.first, c.second), c.expected)
            << Variant(std::u16string(c.first)).to_utf8() << " / " << Variant(std::u16string(c.second)).to_utf8();
    }
}

TEST(Spelling_comparer, doubling_mappings_and_pattern_rules_lower_the_costs)
{
    Spelling_comparer doubling;
    doubling.reset();
    doubling.add_character_weights(u" ", 0.0);
    doubling.set_doubling_charset(u"L", 0.2);
    EXPECT_DOUBLE_EQ(doubling.compare(u"HILL", u"HIL"), 1 - 20.0 / 500);
    // A cost that is a whole number of halves.
    Spelling_comparer halves;
    halves.reset();
    halves.add_character_weights(u" ", 0.0);
    halves.set_doubling_charset(u"L", 0.125);
    EXPECT_DOUBLE_EQ(halves.compare(u"HILL", u"HIL"), 1 - 12.5 / 500);
    EXPECT_DOUBLE_EQ(halves.compare(u"HILLS", u"HIL"), 1 - 112.5 / 600);

    Spelling_comparer vowels = plain_comparer();
    for (char16_t vowel : std::u16string(u"AEIOU"))
        vowels.add_character_mapping(vowel, u"AEIOU", 0.5);
    EXPECT_DOUBLE_EQ(vowels.compare(u"MAIN", u"MEIN"), 1 - 50.0 / 500);

    Spelling_comparer pattern = plain_comparer();
    pattern.add_pattern_rule(u"PH", u"F", 0.1);
    EXPECT_DOUBLE_EQ(pattern.compare(u"PHIL", u"FIL"), 1.0 - 0.1 / 3);
    // A mask flag at the occurrence keeps the rule off, and a masked score is
    // not answered from the cache the unmasked one filled.
    const std::uint8_t fixed[] = { 1, 0, 0, 0 };
    EXPECT_DOUBLE_EQ(pattern.compare(u"PHIL", u"FIL", fixed, 4), 0.6);
    const std::uint8_t free_mask[] = { 0, 0, 0, 0 };
    EXPECT_DOUBLE_EQ(pattern.compare(u"PHIL", u"FIL", free_mask, 4), 1.0 - 0.1 / 3);

    // Weights above 1 rescale every cost by the largest: M = 4.
    Spelling_comparer scaled = plain_comparer();
    scaled.add_character_mapping(u'A', u"B", 4.0);
    scaled.add_character_mapping(u'C', u"D", 1.0);
    EXPECT_DOUBLE_EQ(scaled.compare(u"C", u"D"), 1 - 25.0 / 200);
    EXPECT_DOUBLE_EQ(scaled.compare(u"X", u"Y"), 1 - 25.0 / 200);
    EXPECT_DOUBLE_EQ(scaled.compare(u"A", u"B"), 0.5);
}

TEST(Spelling_comparer, integer_mode_compares_leading_integers)
{
    Spelling_comparer comparer = plain_comparer();
    comparer.set_integer_mode(true);
    EXPECT_EQ(comparer.compare(u"12", u"012"), 1.0);
    EXPECT_EQ(comparer.compare(u"12A", u"12B"), 1.0);
    EXPECT_EQ(comparer.compare(u"12", u"13"), 0.0);
    EXPECT_EQ(comparer.compare(u" -5X", u"-05"), 1.0);
    EXPECT_DOUBLE_EQ(comparer.compare(u"A", u"B"), 0.5);
    // A value beyond 32 bits is no integer: the texts are compared as texts.
    EXPECT_DOUBLE_EQ(comparer.compare(u"2147483648", u"2147483649"), 1 - 100.0 / 1100);
}

TEST(Spelling_comparer, cache_keeps_the_100_most_recent_pairs)
{
    Spelling_comparer comparer = plain_comparer();
    auto text_of = [](int i) { return Variant::make_int(i).to_wstring(); };
    for (int i = 0; i < 100; ++i)
        comparer.compare(text_of(i), u"X");
    EXPECT_EQ(comparer.cache().size(), 100u);
    // Pair 0 becomes the most recent; the 101st pair then evicts pair 1.
    Score_cache cache = comparer.cache();
    EXPECT_TRUE(cache.find(text_of(0), u"X"));
    cache.store(u"NEW", u"X", 0.25);
    EXPECT_EQ(cache.size(), 100u);
    EXPECT_FALSE(cache.find(text_of(1), u"X"));
    EXPECT_TRUE(cache.find(text_of(0), u"X"));
    EXPECT_EQ(cache.find(u"NEW", u"X"), 0.25);
    // Equal texts are answered without the cache; reset empties it.
    comparer.compare(u"SAME", u"SAME");
    EXPECT_FALSE(Score_cache(comparer.cache()).find(u"SAME", u"SAME"));
    comparer.reset();
    EXPECT_EQ(comparer.cache().size(), 0u);
}

TEST(Spelling_comparer, pattern_rules_are_refused_empty_and_bounded_in_time)
{
    Spelling_comparer comparer = plain_comparer();
    EXPECT_THROW(comparer.add_pattern_rule(u"", u"X", 0.1), std::invalid_argument);
    // Rules that grow the text at every occurrence, many occurrences each.
    const std::u16string letters = u"ABCDEFGH";
    for (char16_t c : letters) {
        comparer.add_pattern_rule(std::u16string(1, c), std::u16string(2, c), 0.01);
        comparer.add_pattern_rule(std::u16string(1, c), u"Z", 0.01);
    }
    std::u16string first;
    for (int i = 0; i < 8; ++i)
        first += letters;
    const auto started = std::chrono::steady_clock::now();
    const double score = comparer.compare(first, u"QQQQ");
    EXPECT_GE(score, 0.0);
    EXPECT_LT(std::chrono::steady_clock::now() - started, std::chrono::seconds(20));
}

// The table is walked in rows as wide as the shorter text, whichever text
// that is: a mapping keeps its direction from the first text to the second,
// and a text of 10^6 units against a short one is scored in memory of the
// short one (a square table of the long one would need 8 TB).
TEST(Spelling_comparer, long_texts_are_compared_in_rows_of_the_shorter)
{
    Spelling_comparer vowels = plain_comparer();
    vowels.add_character_mapping(u'A', u"E", 0.5);
    EXPECT_DOUBLE_EQ(vowels.compare(u"A", u"EXYZ"), 1 - 350.0 / 500);
    EXPECT_DOUBLE_EQ(vowels.compare(u"AXYZ", u"E"), 1 - 350.0 / 500);
    EXPECT_DOUBLE_EQ(vowels.compare(u"E", u"AXYZ"), 1 - 400.0 / 500);
    EXPECT_DOUBLE_EQ(vowels.compare(u"EXYZ", u"A"), 1 - 400.0 / 500);

    Spelling_comparer comparer = plain_comparer();
    std::u16string long_text;
    for (int i = 0; i < 500000; ++i)
        long_text += u"XY";
    // Five substitutions and 999,995 omissions of 100 each.
    EXPECT_DOUBLE_EQ(comparer.compare(long_text, u"UMBER"), 1 - 1e8 / 100000100);
    EXPECT_DOUBLE_EQ(comparer.compare(u"UMBER", long_text), 1 - 1e8 / 100000100);
}

std::u16string random_capitals(std::mt19937& random, bool repeats)
{
    static const std::u16string alphabet = [] {
        std::u16string letters = u"ABCDEFGHIJKLMNOPQRSTUVWXYZ";
        for (char16_t c = 0xC0; c <= 0xDE; ++c)
            if (c != 0xD7)
                letters += c;
        for (char16_t c = 0x410; c <= 0x42F; ++c)
            letters += c;
        return letters;
    }();
    std::uniform_int_distribution<int> length(0, 24);
    std::uniform_int_distribution<std::size_t> pick(0, alphabet.size() - 1);
    std::u16string text;
    const int n = length(random);
    while (static_cast<int>(text.size()) < n) {
        const char16_t c = repeats && !text.empty() && random() % 4 == 0 ? text.back() : alphabet[pick(random)];
        if (!repeats && !text.empty() && text.back() == c)
            continue;
        text += c;
    }
    return text;
}

// Plain Levenshtein distances from python3-levenshtein, one pair a line.
std::vector<int> oracle_distances(const std::vector<std::pair<std::u16string, std::u16string>>& pairs)
{
    const auto folder = std::filesystem::temp_directory_path();
    const auto input = folder / "levenshtein_pairs.txt";
    {
        std::ofstream out(input, std::ios::binary);
        for (const auto& [a, b] : pairs)
            out << Variant(a).to_utf8() << '\t' << Variant(b).to_utf8() << '\n';
    }
    const std::string command = "/usr/bin/python3 -c \"import sys, Levenshtein\n"
                                "for line in open(sys.argv[1], encoding='utf-8'):\n"
                                "    a, b = line.rstrip('\\n').split('\\t')\n"
                                "    print(Levenshtein.distance(a, b))\" "
        + input.string();
    FILE* pipe = popen(command.c_str(), "r");
    if (!pipe)
        throw std::runtime_error("python3 did not start");
    std::vector<int> distances;
    int distance = 0;
    while (std::fscanf(pipe, "%d", &distance) == 1)
        distances.push_back(distance);
    if (pclose(pipe) != 0)
        throw std::runtime_error("python3-levenshtein failed");
    return distances;
}

TEST(Spelling_comparer, plain_configuration_agrees_with_levenshtein)
{
    std::mt19937 random(181);
    for (bool repeats : { false, true }) {
        std::vector<std::pair<std::u16string, std::u16string>> pairs;
        for (int i = 0; i < 10000; ++i) {
            auto first = random_capitals(random, repeats);
            pairs.emplace_back(std::move(first), random_capitals(random, repeats));
        }
        const std::vector<int> distances = oracle_distances(pairs);
        ASSERT_EQ(distances.size(), pairs.size());
        Spelling_comparer comparer = plain_comparer();
        int disagreements = 0;
        for (std::size_t i = 0; i < pairs.size(); ++i) {
            const auto& [a, b] = pairs[i];
            const double plain = 1.0 - distances[i] / static_cast<double>(std::max(a.size(), b.size()) + 1);
            const double score = comparer.compare(a, b);
            const bool agrees = repeats ? score >= plain - 1e-12 : std::abs(score - plain) <= 1e-12;
            if (!agrees && ++disagreements < 5)
                ADD_FAILURE() << Variant(a).to_utf8() << " / " << Variant(b).to_utf8() << ": " << score << " vs "
                              << plain;
        }
        EXPECT_EQ(disagreements, 0) << (repeats ? "with repeated letters" : "without repeated letters");
    }
}

} // namespace Spelling_comparer_test
} // namespace Vexa_runtimecore::Geocoding
