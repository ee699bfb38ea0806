/*
 * These tests run the house-number and ZIP+4 range methods through the plugin factory and check
 * the score together with what the method writes to its context. match_house() does the full
 * sequence for one match: create the method, set its parameters, evaluate, then read the
 * percentage along the range and the reported house. Fixed tables cover scoring inside and outside
 * the range, side letters, fractions and refused settings. A final test generates ranges from a
 * fixed seed and compares the houses inside them with a formula computed independently in the
 * test.
 */
#include "method_fixture.h"

#include "geocoding/common/Geocode_exceptions.h"
#include "geocoding/methods/house_number_text.h"

#include "common/errors/Common_exceptions.h"

#include <gtest/gtest.h>

#include <cmath>
#include <random>

namespace Vexa_runtimecore::Geocoding::Testing {
namespace house_range_methods_test {

// The defaults stand for "nothing written": an empty score, -1 for the percentage and an empty
// house. A match that does run gives a percentage from 0 to 100, so -1 cannot be mistaken for a
// result.
struct Range_match
{
    Variant score;
    double pct_along = -1;
    std::u16string house;
};

// Builds a new method for every call, so no setting carries over from one case to the next.
// Refused parameters or arguments surface as exceptions from this function.
Range_match match_house(std::vector<Variant> arguments, const Parameters& parameters = {})
{
    auto method = create_plugin_method("MatchHouseToRange");
    Property_set_impl set;
    for (const auto& [key, value] : parameters)
        set.set_property(key, value);
    method->set_parameters(set, nullptr, nullptr);
    Argument_list list(std::move(arguments));
    Property_set_impl context;
    Range_match match;
    method->evaluate(list, &context, match.score);
    Variant value;
    // A property the method did not set leaves the default in place.
    if (context.get_property("Pct_along", value))
        match.pct_along = value.to_double();
    if (context.get_property("House", value))
        match.house = value.to_wstring();
    return match;
}

const char* const method_key = "MatchHouseToRange:DistanceScoring:Method";
const char* const delta_key = "MatchHouseToRange:DistanceScoring:HouseDelta";
const char* const delta_score_key = "MatchHouseToRange:DistanceScoring:HouseDeltaScore";
const char* const max_score_key = "MatchHouseToRange:DistanceScoring:MaxOutOfRangeScore";

TEST(House_range_methods, match_house_to_range_scores_places_and_names_the_house)
{
    // With these settings a house 52 numbers past an end scores 1 - 0.5 * 52 / 100 = 0.74 on the
    // linear curve. The exponential one below halves the score every 200 numbers, giving
    // 2^(-52/200).
    const Parameters linear
        = { { method_key, text(u"linear") }, { delta_key, integer(100) }, { delta_score_key, Variant(0.5) } };
    const Parameters exponential
        = { { method_key, text(u"EXPONENTIAL") }, { delta_key, integer(200) }, { delta_score_key, Variant(0.5) } };
    struct Case
    {
        std::vector<Variant> arguments;
        Parameters parameters;
        double score;
        double pct_along;
        const char16_t* house;
    };
    // 123 has the wrong parity for 100-198, so 124 is used at half score, placed at 24/98 of the
    // range. Without a scoring method, a house outside gets 0.25 * (1 - distance / (10000 + the
    // larger number)): 90 against 100 is 10 / 10100. Letters work by character code, so C in A-F
    // lies at 2/5, or 40 percent. For "12 1/2" in 10-20 the top end drops to 18, and 2/8 gives 25
    // percent.
    const std::vector<Case> cases = {
        { { text(u"123"), text(u"100"), text(u"198") }, {}, 0.5, 2400.0 / 98, u"124" },
        { { text(u"101"), text(u"101"), text(u"199"), text(u"O") }, {}, 1.0, 0, u"101" },
        { { text(u"151"), text(u"101"), text(u"199"), text(u"o") }, {}, 1.0, 5000.0 / 98, u"151" },
        { { text(u"90"), text(u"100"), text(u"198") }, {}, 0.25 * (1 - 10.0 / 10100), 0, u"100" },
        { { text(u"250"), text(u"100"), text(u"198") }, linear, 0.74, 100, u"198" },
        { { text(u"48"), text(u"100"), text(u"198") }, linear, 0.74, 0, u"100" },
        { { text(u"250"), text(u"100"), text(u"198") }, exponential, std::pow(2.0, -52.0 / 200), 100, u"198" },
        { { text(u"5"), text(u"0"), text(u"0") }, {}, -0.1, 50, u"" },
        { { text(u"5"), text(u"100"), text(u"198"), text(u"X") }, {}, 0, 50, u"" },
        { { text(u"150"), text(u"200"), text(u"100") }, {}, 1.0, 50, u"150" },
        { { text(u"98"), text(u"200"), text(u"100") }, {}, 0.25 * (1 - 2.0 / 10100), 100, u"100" },
        { { text(u"12C"), text(u"12A"), text(u"12F") }, {}, 1.0, 40, u"12C" },
        { { text(u"12x"), text(u"12a"), text(u"12F") }, {}, 0.25 * (1 - 18.0 / 10088), 100, u"12F" },
        { { text(u"1--2"), text(u"100"), text(u"198") }, {}, 0, 50, u"" },
        // Groups of other kinds fail the range test: the from-end is reported.
        { { text(u"abc"), text(u"100"), text(u"198") }, {}, 0, 0, u"100" },
        // A fraction lowers the top end by one house step.
        { { text(u"12 1/2"), text(u"10"), text(u"20") }, {}, 1.0, 25, u"12" },
        { { text(u"1/2"), text(u"1"), text(u"9") }, {}, 1.0, 0, u"1" },
    };
    for (const auto& c : cases) {
        const Range_match match = match_house(c.arguments, c.parameters);
        // Names the row in a failure message, since the checks below are shared by the whole
        // table.
        SCOPED_TRACE(c.arguments[0].to_utf8() + " in " + c.arguments[1].to_utf8() + "-" + c.arguments[2].to_utf8());
        // Checked before the number is read, so an empty or integer result cannot pass as a score.
        ASSERT_EQ(match.score.kind(), Variant_kind::Double);
        EXPECT_NEAR(match.score.to_double(), c.score, 1e-12);
        EXPECT_NEAR(match.pct_along, c.pct_along, 1e-9);
        EXPECT_EQ(match.house, c.house);
    }
    // Texts are cut to 63 characters before they are compared.
    const std::u16string long_end = std::u16string(63, u'A') + u"X";
    // The house ends in Y and the from-end in X at position 64. After the cut both are 63 times A,
    // so the house equals the from-end: score 1 at 0 percent.
    const Range_match cut
        = match_house({ Variant(std::u16string(63, u'A') + u"Y"), Variant(long_end), Variant(std::u16string(u"B")) });
    EXPECT_EQ(cut.score.to_double(), 1.0);
    EXPECT_EQ(cut.pct_along, 0.0);
    EXPECT_EQ(cut.house, std::u16string(63, u'A'));
    // An empty end leaves the result empty and the context untouched.
    const Range_match empty = match_house({ text(u"5"), text(u""), text(u"9") });
    EXPECT_TRUE(empty.score.is_empty());
    EXPECT_EQ(empty.pct_along, -1);
}

// A linear HouseDeltaScore of 0 (the default) turns out-of-range scoring off
// rather than declining to 0 at HouseDelta: stored configurations rely on it.
TEST(House_range_methods, linear_scoring_with_a_zero_delta_score_is_off)
{
    const Parameters linear_default = { { method_key, text(u"Linear") } };
    // 202 is just 4 numbers past the end, yet it scores exactly 0 with the default. The tiny 0.001
    // below is enough to bring the score back above 0.99.
    EXPECT_EQ(match_house({ text(u"202"), text(u"100"), text(u"198") }, linear_default).score.to_double(), 0.0);
    const Parameters declining = { { method_key, text(u"Linear") }, { delta_score_key, Variant(0.001) } };
    EXPECT_GT(match_house({ text(u"202"), text(u"100"), text(u"198") }, declining).score.to_double(), 0.99);
}

TEST(House_range_methods, bad_parameters_and_arities_are_refused)
{
    // The sixth row breaks a rule between two settings: 0.8 and 0.5 are both within 0 to 1, but
    // the score at HouseDelta must not exceed the highest out-of-range score.
    const std::vector<Parameters> bad = {
        { { method_key, text(u"Cubic") } },
        { { method_key, text(u"Linear") }, { delta_key, integer(0) } },
        { { method_key, text(u"Exponential") }, { max_score_key, Variant(1.5) } },
        { { method_key, text(u"Linear") }, { max_score_key, Variant(-0.1) } },
        { { method_key, text(u"Linear") }, { delta_score_key, Variant(-0.5) } },
        { { method_key, text(u"Exponential") }, { delta_score_key, Variant(0.8) }, { max_score_key, Variant(0.5) } },
        { { "MatchHouseToRange:GroupsMismatchNumPenalty", Variant(1.5) } },
        { { "MatchHouseToRange:GroupsMismatchNumPenalty", Variant(-0.5) } },
    };
    // The whole match is wrapped, so the check does not tell whether setting the parameters or
    // evaluating refused them. The message names the last key of the row.
    for (const auto& parameters : bad)
        EXPECT_THROW(
            match_house({ text(u"1"), text(u"1"), text(u"9") }, parameters), Invalid_locator_properties_exception)
            << parameters.back().first;
    // A wrong argument count raises different exception types in the two methods, and both are
    // fixed here.
    EXPECT_THROW(match_house({ text(u"1"), text(u"1") }), Invalid_locator_properties_exception);
    EXPECT_THROW(run_method("MatchZipPlus4ToRange", { integer(1), integer(2) }), Common::Internal_error_exception);
}

TEST(House_range_methods, zip_plus_4_scores_against_the_nearer_end)
{
    struct Case
    {
        std::int32_t z, low, high;
        double score;
        std::int32_t zip4;
    };
    // 1400 lies 101 past 1299, so its score is 0.25 * (1 - 101 / 11400), and the nearer end 1299
    // is reported. -5 against 0-99 scores 0 but still reports the end 0.
    const std::vector<Case> cases = {
        { 1234, 1200, 1299, 1.0, 1234 },
        { 1100, 1200, 1299, 0.25 * (1 - 100.0 / 11200), 1200 },
        { -5, 0, 99, 0.0, 0 },
        { 1400, 1200, 1299, 0.25 * (1 - 101.0 / 11400), 1299 },
        // Negative numbers by their distance, never wrapped to huge unsigned values.
        { -100, -50, 10, 0.25 * (1 - 50.0 / 10100), -50 },
    };
    for (const auto& c : cases) {
        auto method = create_plugin_method("MatchZipPlus4ToRange");
        // The low end is passed as text and the others as integers, so both forms have to be
        // accepted.
        Argument_list list({ integer(c.z), text(Variant::make_int(c.low).to_wstring().c_str()), integer(c.high) });
        Property_set_impl context;
        Variant result;
        method->evaluate(list, &context, result);
        EXPECT_NEAR(result.to_double(), c.score, 1e-12) << c.z;
        Variant zip4;
        ASSERT_TRUE(context.get_property("ZIP4", zip4));
        EXPECT_EQ(zip4.to_int(), c.zip4);
    }
}

// Generated ranges on even, odd and mixed sides, some reversed, some with a
// letter suffix on both ends; every inside house against the formula written
// here, and the invariants for every house.
TEST(House_range_methods, generated_ranges_agree_with_the_inside_formula)
{
    // The fixed seed, and the use of raw generator values instead of a library distribution, make
    // the same ranges appear in every run, so a failure can be repeated.
    std::mt19937 random(160);
    int inside_checked = 0;
    for (int n = 0; n < 10000; ++n) {
        const int side = static_cast<int>(random() % 3); // 0 even, 1 odd, 2 mixed
        std::int64_t low = random() % 5000;
        std::int64_t high = low + random() % 400;
        // Both ends are moved to the chosen side without ever crossing: even rounds both down, odd
        // sets the lowest bit of both. A mixed range needs ends of different parity, so high moves
        // up by one when they agree.
        if (side == 0) {
            low -= low % 2;
            high -= high % 2;
        } else if (side == 1) {
            low |= 1;
            high |= 1;
        } else if (low % 2 == high % 2) {
            ++high;
        }
        const bool reversed = random() % 4 == 0;
        // Around the range: mostly inside, some below or above it.
        const std::int64_t house
            = std::max<std::int64_t>(0, low - 50 + static_cast<std::int64_t>(random() % (high - low + 100)));
        const bool lettered = random() % 8 == 0;
        // The letter goes on the house and both ends or on none of them, so the letter never
        // decides the match.
        auto with_letter = [&](std::int64_t value) {
            std::u16string t = Variant::make_int(static_cast<std::int32_t>(value)).to_wstring();
            return lettered ? t + u"B" : t;
        };
        const std::u16string from = with_letter(reversed ? high : low);
        const std::u16string to = with_letter(reversed ? low : high);
        const std::u16string house_text = with_letter(house);
        const Range_match match = match_house({ Variant(house_text), Variant(from), Variant(to) });
        const double score = match.score.to_double();
        // These bounds are checked before any case is skipped, so they cover houses outside the
        // range too.
        ASSERT_GE(score, -0.1);
        ASSERT_LE(score, 1.0);
        ASSERT_GE(match.pct_along, 0.0);
        ASSERT_LE(match.pct_along, 100.0);
        // A range of 0-0 has no inside; the table above expects -0.1 and no house for it.
        if (low == 0 && high == 0)
            continue;
        // A house on the wrong side is tested as the next number up. Mixed ranges have no wrong
        // side.
        const bool off_parity = (side == 0 && house % 2 == 1) || (side == 1 && house % 2 == 0);
        const std::int64_t tested = off_parity ? house + 1 : house;
        // Besides houses outside the range, a house whose text equals an end is left out of the
        // formula.
        if (tested < low || tested > high || from == house_text || to == house_text)
            continue;
        const double span = static_cast<double>(high - low);
        double w = static_cast<double>(house);
        if (off_parity)
            w = static_cast<double>(house + 1);
        // A zero span is reached only through the parity step, since an equal house was skipped
        // above. House 99 in 100-100 is tested as 100, scores 0.5 and is placed at 50 percent; the
        // special case also avoids dividing by zero.
        double fraction = span == 0 ? 0.5 : (w - low) / span;
        // The fraction was measured from the low end, but the result counts from the from-end,
        // which is the high one here.
        if (reversed)
            fraction = 1 - fraction;
        const double expected_score = off_parity ? 0.5 : 1.0;
        EXPECT_NEAR(score, expected_score, 1e-12) << Variant(house_text).to_utf8();
        EXPECT_NEAR(match.pct_along, fraction * 100, 1e-9) << Variant(house_text).to_utf8();
        // The matched value is reported alone, without the groups after it.
        EXPECT_EQ(match.house, Variant::make_int(static_cast<std::int32_t>(w)).to_wstring());
        ++inside_checked;
    }
    // Guards against the skips above quietly emptying the test: more than half of the 10000 cases
    // must reach the formula.
    EXPECT_GT(inside_checked, 5000);
}

} // namespace house_range_methods_test
} // namespace Vexa_runtimecore::Geocoding::Testing
