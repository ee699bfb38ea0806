/*
 * Checks how Text_variants rewrites the tail of a text buffer with the synonyms of a dictionary,
 * one variant per call of next, and puts the buffer back on restore. The rewriting happens in
 * place, so the helpers copy each variant out before asking for the next. The tests cover phrase
 * and word dictionaries, the order of the variants and the exact flag kept for each text unit. The
 * last test repeats the restore check on random buffers.
 */
#include "geocoding/common/Charset.h"
#include "geocoding/configuration/Synonym_dictionary.h"
#include "geocoding/configuration/Text_variants.h"

#include <gtest/gtest.h>

#include <random>

namespace Vexa_runtimecore::Geocoding::Testing {
namespace Text_variants_test {

// Each inner list becomes one group, and its first member acts as the head that mode 1 offers. The
// caller has to keep the returned dictionary alive while variants are drawn from it.
std::unique_ptr<Synonym_dictionary> dictionary_of(
    const std::vector<std::vector<std::u16string>>& groups, bool word_mode = false)
{
    auto dictionary = std::make_unique<Synonym_dictionary>(word_mode);
    for (const auto& group : groups) {
        dictionary->start_group();
        for (const auto& member : group)
            dictionary->add_synonym(member);
    }
    return dictionary;
}

struct Variant_text
{
    std::u16string text;
    std::vector<bool> exact;
};

// Every variant after the buffer's prefix, with its flags, until `next`
// gives false; the buffer is restored afterwards.
std::vector<Variant_text> all_variants(Text_buffer& buffer, std::size_t start, const Synonym_dictionary& source,
    std::uint8_t mode, const Charset* separators = nullptr)
{
    // From here until restore the buffer belongs to the rewriting: the units before start stay,
    // and what follows them changes with each call.
    Text_variants variants(buffer, start, source, separators, mode);
    std::vector<Variant_text> out;
    std::size_t length = 0;
    while (variants.next(length)) {
        // The length reported by next counts only the rewritten part, so the buffer must end
        // exactly there. The flags have to grow and shrink with the text.
        EXPECT_EQ(buffer.text.size(), start + length);
        EXPECT_EQ(buffer.exact.size(), buffer.text.size());
        out.push_back({ buffer.text.substr(start),
            std::vector<bool>(buffer.exact.begin() + static_cast<std::ptrdiff_t>(start), buffer.exact.end()) });
    }
    // Asking again after the end must still give false and not start over.
    EXPECT_FALSE(variants.next(length));
    variants.restore();
    return out;
}

Text_buffer buffer_of(std::u16string text)
{
    Text_buffer buffer { std::move(text), {} };
    // The size is taken from buffer.text because the parameter has already been moved from.
    buffer.exact.assign(buffer.text.size(), false);
    return buffer;
}

std::vector<std::u16string> texts(const std::vector<Variant_text>& variants)
{
    std::vector<std::u16string> out;
    for (const auto& variant : variants)
        out.push_back(variant.text);
    return out;
}

const std::vector<std::vector<std::u16string>> avenue = { { u"AVENUE", u"AVE", u"AV" } };

TEST(Text_variants, a_text_without_phrases_is_its_only_variant)
{
    const auto source = dictionary_of(avenue);
    Text_buffer buffer = buffer_of(u"12 Main St");
    EXPECT_EQ(texts(all_variants(buffer, 3, *source, 0)), std::vector<std::u16string> { u"Main St" });
    EXPECT_EQ(buffer.text, u"12 Main St");
}

TEST(Text_variants, mode_1_offers_only_heads_that_differ_from_the_text)
{
    const auto source = dictionary_of(avenue);
    // Matching ignores case, so "Avenue" finds the head AVENUE. Since the two differ only in case,
    // the head is not offered and the typed text stays the only variant.
    Text_buffer typed_head = buffer_of(u"Elm Avenue");
    EXPECT_EQ(texts(all_variants(typed_head, 0, *source, 1)), std::vector<std::u16string> { u"Elm Avenue" });
    // "Av" is a member but not the head, so the typed text comes first and the head second. The
    // third member, AVE, is not offered in this mode.
    Text_buffer typed_member = buffer_of(u"Elm Av");
    EXPECT_EQ(
        texts(all_variants(typed_member, 0, *source, 1)), (std::vector<std::u16string> { u"Elm Av", u"Elm AVENUE" }));
}

TEST(Text_variants, mode_0_offers_each_member_in_chain_order_with_exact_flags)
{
    const auto source = dictionary_of(avenue);
    Text_buffer buffer = buffer_of(u"12 av");
    const auto variants = all_variants(buffer, 0, *source, 0);
    // The head comes first and the other members follow in reverse order of adding: AVENUE, then
    // AV, then AVE. The typed "av" does not appear in its own case, since the matched part is
    // replaced by the dictionary's spelling.
    ASSERT_EQ(texts(variants), (std::vector<std::u16string> { u"12 AVENUE", u"12 AV", u"12 AVE" }));
    for (const auto& variant : variants)
        for (std::size_t i = 0; i < variant.text.size(); ++i)
            EXPECT_EQ(variant.exact[i], i >= 3) << i; // the unmatched "12 " is not exact
}

TEST(Text_variants, the_last_phrase_changes_fastest)
{
    const auto source = dictionary_of({ { u"NORTH", u"N" }, { u"STREET", u"ST" } });
    // Two phrases with two members each give 2 x 2 = 4 variants. The choice for N moves on only
    // after both choices for ST have been used.
    Text_buffer buffer = buffer_of(u"N ST");
    EXPECT_EQ(texts(all_variants(buffer, 0, *source, 0)),
        (std::vector<std::u16string> { u"NORTH STREET", u"NORTH ST", u"N STREET", u"N ST" }));
}

TEST(Text_variants, exact_units_are_not_matched_in_phrase_mode)
{
    const auto source = dictionary_of(avenue);
    Text_buffer buffer = buffer_of(u"AV");
    // One flagged unit is enough to keep AV from matching, although the second unit is free.
    buffer.exact = { true, false };
    const auto variants = all_variants(buffer, 0, *source, 0);
    ASSERT_EQ(texts(variants), std::vector<std::u16string> { u"AV" });
    EXPECT_EQ(variants[0].exact, (std::vector<bool> { false, false })); // the unmatched text is no segment's own
}

TEST(Text_variants, word_mode_cuts_words_at_separators_and_matches_whole_words)
{
    const auto source = dictionary_of({ { u"AVENUE", u"AVE" }, { u"SAINT", u"ST" } }, true);
    const Charset dashes(u"-", true);
    // The words are 12, St, Main and AVE. Dashes, tabs and runs of blanks between them shrink to
    // one blank, and those at the end vanish. St and AVE have two members each, which gives the
    // four variants below.
    Text_buffer buffer = buffer_of(u"12--St\tMain   AVE- ");
    buffer.exact[0] = true;
    const auto variants = all_variants(buffer, 0, *source, 0, &dashes);
    EXPECT_EQ(texts(variants),
        (std::vector<std::u16string> {
            u"12 SAINT Main AVENUE", u"12 SAINT Main AVE", u"12 ST Main AVENUE", u"12 ST Main AVE" }));
    EXPECT_EQ(variants[0].exact[0], true); // the exact word's own text keeps its flag
    EXPECT_EQ(variants[0].exact[2], false); // the blank after it
    // Both words begin with a member, AVE and ST, but neither equals one, so nothing is replaced.
    Text_buffer inside_word = buffer_of(u"AVEX STX");
    EXPECT_EQ(texts(all_variants(inside_word, 0, *source, 0)), std::vector<std::u16string> { u"AVEX STX" });
}

TEST(Text_variants, no_segments_give_one_empty_variant)
{
    const auto source = dictionary_of(avenue, true);
    Text_buffer buffer = buffer_of(u"ab  \t ");
    // Only blanks and a tab follow position 2, so there is no word to work on. The result is still
    // one variant, an empty one, and restore has to bring the removed blanks back.
    const auto variants = all_variants(buffer, 2, *source, 0);
    ASSERT_EQ(variants.size(), 1u);
    EXPECT_TRUE(variants[0].text.empty());
    EXPECT_EQ(buffer.text, u"ab  \t ");
}

// Random texts of BMP units and the words of the dictionary, random flags and
// starts: after any number of variants, restore gives back every unit and flag.
TEST(Text_variants, restore_gives_back_the_exact_buffer)
{
    const auto phrases = dictionary_of({ { u"AVENUE", u"AVE", u"AV" }, { u"\u00C9GLISE", u"EGL" } });
    const auto words = dictionary_of({ { u"AVENUE", u"AVE", u"AV" }, { u"\u00C9GLISE", u"EGL" } }, true);
    const std::u16string pieces[] = { u"AV", u"ave", u" ", u"-", u"\u00E9glise", u"\u4E2D", u"\uFFFF", u"\t" };
    // The fixed seed makes the generator repeat its sequence on each run. The distributions are
    // not fixed by the standard, so a failing round number may not carry over to another standard
    // library.
    std::mt19937 random(183);
    for (int round = 0; round < 500; ++round) {
        Text_buffer buffer;
        const int count = std::uniform_int_distribution<int>(0, 12)(random);
        for (int i = 0; i < count; ++i) {
            if (random() % 3 == 0)
                buffer.text += static_cast<char16_t>(std::uniform_int_distribution<int>(1, 0xFFFF)(random));
            else
                buffer.text += pieces[random() % std::size(pieces)];
        }
        for (std::size_t i = 0; i < buffer.text.size(); ++i)
            buffer.exact.push_back(random() % 4 == 0);
        const Text_buffer before = buffer;
        // The start may equal the size of the text, which leaves an empty tail to rewrite.
        const std::size_t start = buffer.text.empty() ? 0 : random() % (buffer.text.size() + 1);
        const Charset dashes(u"-", true);
        Text_variants variants(
            buffer, start, round % 2 ? *words : *phrases, &dashes, static_cast<std::uint8_t>(random() % 3));
        std::size_t length = 0;
        // Makes between 0 and 5 calls, so restore is tried before the first variant, in the middle
        // of the sequence and after its end.
        for (int calls = static_cast<int>(random() % 6); calls > 0 && variants.next(length); --calls) { }
        variants.restore();
        ASSERT_EQ(buffer.text, before.text) << round;
        ASSERT_EQ(buffer.exact, before.exact) << round;
    }
}

} // namespace Text_variants_test
} // namespace Vexa_runtimecore::Geocoding::Testing
