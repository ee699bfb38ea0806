/*
 * Scores pairs of texts with two scoring plugin methods and compares the results with worked
 * values, then holds to_upper_text against ICU. A Scorer creates a method by name, hands it the
 * character tables and a parameter set, and turns each pair into an argument list. Configuring
 * comes before scoring and may be repeated on the same method. The whole scores expected of the
 * plain table fit 1 - cost / (100 × (longer length + 1)), with 100 for a plain edit of a letter.
 */
#include "method_fixture.h"

#include "geocoding/common/Geocode_exceptions.h"
#include "geocoding/common/text_fold.h"
#include "geocoding/search/Character_table.h"

#include "common/errors/Common_exceptions.h"

#include <gtest/gtest.h>
#include <unicode/uchar.h>

namespace Vexa_runtimecore::Geocoding::Testing {
namespace scoring_methods_test {

std::shared_ptr<Character_table> table_named(const char* name)
{
    auto table = std::make_shared<Character_table>();
    table->name = name;
    return table;
}

// A scoring method configured over the tables, evaluated pair by pair.
class Scorer
{
public:
    Scorer(const char* method, Character_tables tables, const Parameters& parameters = {})
        : method_(create_plugin_method(method))
        , tables_(std::move(tables))
    {
        configure(parameters);
    }
    void configure(const Parameters& parameters)
    {
        Property_set_impl set;
        for (const auto& [key, value] : parameters)
            set.set_property(key, value);
        method_->set_parameters(set, &tables_, nullptr);
    }
    double score(const char16_t* first, const char16_t* second, Variant first_flags = {})
    {
        Argument_list arguments({ text(first), text(second) });
        // Flags travel as the raw form of argument 0, beside its text; an empty Variant leaves the
        // argument without them.
        if (!first_flags.is_empty())
            arguments.set_raw_value(0, std::move(first_flags));
        Variant result;
        method_->evaluate(arguments, nullptr, result);
        // A wrong kind is recorded without ending the call, so the conversion below still runs.
        EXPECT_EQ(result.kind(), Variant_kind::Double);
        return result.to_double();
    }
    Plugin_method& method() { return *method_; }

private:
    std::shared_ptr<Plugin_method> method_;
    // The method is given the address of this member, so the tables have to stay in the object
    // beside it.
    Character_tables tables_;
};

TEST(Scoring_methods, whole_and_permutable_scores_of_the_plain_table)
{
    struct Case
    {
        const char16_t* first;
        const char16_t* second;
        double whole;
        double permutable;
    };
    // ELM and OAK differ in three letters: 1 - 300 / 400 = 0.25. MAIN ST against MAIN pays for S
    // and T but not for the blank: 1 - 200 / 800 = 0.75. Permutable, one of two tokens matches
    // there, 0.8 + 0.2 / 2 = 0.9, and swapped tokens reach 1.
    const std::vector<Case> cases = {
        { u"main st", u"MAIN ST", 1.0, 1.0 },
        { u"MAIN ST", u"MAINST", 1.0, 1.0 },
        { u"MAIN ST", u"MAIN", 0.75, 0.9 },
        { u"ST MAIN", u"MAIN ST", 0.375, 1.0 },
        { u"MAIN", u"MAIN ST", 0.75, 0.9 },
        { u"ELM", u"OAK", 0.25, 0.25 },
        // The leading blank makes an empty token: K = 2, so 0.8 + 0.2 / 2.
        { u"MAIN", u" MAIN", 1 - 100.0 / 600, 0.9 },
        { u"MAIN", u"MAIN--", 1 - 200.0 / 700, 0.9 },
        { u"", u"", 1.0, 1.0 },
    };
    // Without a CharacterTable parameter the table called default is used; the two spellings show
    // that case does not matter.
    Scorer whole("CalculateScore", { table_named("default") });
    Scorer permutable("CalculatePermutableScore", { table_named("Default") });
    for (const auto& c : cases) {
        SCOPED_TRACE(Variant(std::u16string(c.first)).to_utf8() + " / " + Variant(std::u16string(c.second)).to_utf8());
        EXPECT_DOUBLE_EQ(whole.score(c.first, c.second), c.whole);
        EXPECT_DOUBLE_EQ(permutable.score(c.first, c.second), c.permutable);
    }
}

TEST(Scoring_methods, the_table_sets_weights_doubling_and_rules_by_sensitivity)
{
    auto table = table_named("scoring");
    table->list_a = { { u"X", 101.0, 0.0, true } }; // admitted, never chosen
    table->list_b = { { u"l", 95.0, 0.2, false }, { u"m", 99.0, 0.9, true } };
    table->rules = { { u"ph", u"f", 85.0, 0.1, false, 1 }, { u"aeiou", u"AEIOU", 90.0, 0.5, false, 2 } };
    const Parameters scoring = { { "CharacterTable", text(u"SCORING") } };
    Scorer scorer("CalculateScore", { table_named("default"), table }, scoring);
    EXPECT_DOUBLE_EQ(scorer.score(u"AXB", u"AB"), 0.75); // X keeps the plain cost
    // The extra L costs 0.2 × 100 = 20 instead of 100, over 100 × (4 + 1).
    EXPECT_DOUBLE_EQ(scorer.score(u"HILL", u"HIL"), 1 - 20.0 / 500); // L and l, weight of the lowest threshold
    EXPECT_DOUBLE_EQ(scorer.score(u"phil", u"FIL"), 1 - 0.1 / 3);
    // A and E both belong to the vowel rule, whose weight of 0.5 halves the replacement to 50.
    EXPECT_DOUBLE_EQ(scorer.score(u"MAIN", u"MEIN"), 1 - 50.0 / 500);
    // Fixed characters keep the rule off where they stand.
    const Variant flags = Variant::make_array({ boolean(true), boolean(false), boolean(false), boolean(false) });
    // With P fixed, ph no longer stands for f and plain edits worth 200 remain: 1 - 200 / 500.
    EXPECT_DOUBLE_EQ(scorer.score(u"PHIL", u"FIL", flags), 0.6);
    EXPECT_THROW(scorer.score(u"PHIL", u"FIL", Variant::make_array({ boolean(true) })), std::out_of_range);

    // 88 lies above the 85 of the ph rule and below the 90 of the vowel rule, so the first drops
    // out and the second still applies.
    scorer.configure({ { "CharacterTable", text(u"scoring") }, { "SpellingSensitivity", Variant(88.0) } });
    EXPECT_DOUBLE_EQ(scorer.score(u"PHIL", u"FIL"), 0.6);
    EXPECT_DOUBLE_EQ(scorer.score(u"MAIN", u"MEIN"), 1 - 50.0 / 500);
    // A table that is not there fails and keeps the configuration in force.
    try {
        scorer.configure({ { "CharacterTable", text(u"missing") } });
        FAIL();
    } catch (const Invalid_locator_properties_exception& e) {
        EXPECT_EQ(e.code(), 4007);
    }
    EXPECT_DOUBLE_EQ(scorer.score(u"MAIN", u"MEIN"), 1 - 50.0 / 500);
}

TEST(Scoring_methods, compare_mode_and_failures)
{
    Scorer integers("CalculateScore", { table_named("default") }, { { "CompareMode", text(u"tryintegers") } });
    // 12 and 012 are the same integer; different integers score 0, with no credit for the shared
    // digit.
    EXPECT_EQ(integers.score(u"12", u"012"), 1.0);
    EXPECT_EQ(integers.score(u"12", u"13"), 0.0);
    // This value does not switch to integer comparison: the pair gets its character score, one
    // replaced unit over 100 × (2 + 1).
    Scorer texts("CalculateScore", { table_named("default") }, { { "CompareMode", text(u"Integers") } });
    EXPECT_DOUBLE_EQ(texts.score(u"12", u"13"), 1 - 100.0 / 300);

    Property_set_impl none;
    EXPECT_THROW(create_plugin_method("CalculateScore")->set_parameters(none, nullptr, nullptr),
        Common::Internal_error_exception);
    Argument_list one({ text(u"A") });
    Variant result;
    EXPECT_THROW(integers.method().evaluate(one, nullptr, result), Common::Internal_error_exception);
    EXPECT_TRUE(result.is_empty());
}

// Upper-casing, unit by unit, is ICU's simple mapping wherever it stays one
// BMP unit, and ASCII below 128.
TEST(Scoring_methods, upper_casing_follows_icu_for_every_bmp_unit)
{
    std::u16string all;
    // The counter is wider than char16_t, which would wrap after 0xFFFF and never end the loop.
    // Unit c stands at index c, so all[c] is later read as the mapping of c.
    for (std::uint32_t c = 0; c <= 0xFFFF; ++c)
        all += static_cast<char16_t>(c);
    to_upper_text(all);
    int differences = 0;
    for (std::uint32_t c = 0; c <= 0xFFFF; ++c) {
        const UChar32 icu = u_toupper(static_cast<UChar32>(c));
        char16_t expected = static_cast<char16_t>(c);
        if (c < 128)
            expected = (c >= 'a' && c <= 'z') ? static_cast<char16_t>(c - 32) : static_cast<char16_t>(c);
        else if ((c < 0xD800 || c > 0xDFFF) && icu <= 0xFFFF)
            expected = static_cast<char16_t>(icu);
        // Each difference is counted, but just the first four are printed, so a broken mapping
        // does not flood the log.
        if (all[c] != expected && ++differences < 5)
            ADD_FAILURE() << "U+" << std::hex << c;
    }
    EXPECT_EQ(differences, 0);
}

} // namespace scoring_methods_test
} // namespace Vexa_runtimecore::Geocoding::Testing
