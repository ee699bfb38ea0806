/*
 * Scores a house number against the two ends of a street range and finds how far along the range
 * it lies. set_parameters reads the parity texts and installs the scoring object used for houses
 * outside. evaluate settles a house equal to an end by text alone; otherwise match_house_to_range
 * parses the three texts and match_house_in_range compares them group by group until one differs.
 * If the examined groups agree and both the from end and the house have a fraction,
 * match_equal_groups decides by fraction and suffix letter.
 */
#include "geocoding/methods/Plugin_match_house_to_range.h"

#include "geocoding/common/Geocode_exceptions.h"
#include "geocoding/common/Property_set.h"
#include "geocoding/common/Value_buffer.h"
#include "geocoding/common/Variant.h"
#include "geocoding/common/property_readers.h"
#include "geocoding/common/text_fold.h"
#include "geocoding/methods/house_number_text.h"
#include "geocoding/methods/method_arguments.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace Vexa_runtimecore::Geocoding {
namespace {

using Scoring = Plugin_match_house_to_range::House_distance_scoring_method;

constexpr std::size_t house_text_cut = 63;

// Subtracts the smaller from the larger, since an unsigned difference would otherwise wrap.
std::uint64_t distance_between(std::uint64_t a, std::uint64_t b)
{
    return a > b ? a - b : b - a;
}

// The three keys of the linear and the exponential method, with their own defaults.
struct Delta_parameters
{
    std::int32_t house_delta;
    double house_delta_score;
    double max_out_of_range_score;

    void read(Property_set& parameters)
    {
        // Each member is passed both as the default and as the destination, so a missing key keeps
        // the value the scoring class initialised it with.
        read_int_property(parameters, "MatchHouseToRange:DistanceScoring:HouseDelta", house_delta, house_delta);
        read_double_property(
            parameters, "MatchHouseToRange:DistanceScoring:HouseDeltaScore", house_delta_score, house_delta_score);
        read_double_property(parameters, "MatchHouseToRange:DistanceScoring:MaxOutOfRangeScore", max_out_of_range_score,
            max_out_of_range_score);
        // The negated tests also reject values that are not numbers. A positive HouseDelta keeps
        // the divisions below valid, and a HouseDeltaScore no higher than the maximum keeps the
        // score from rising with distance.
        if (!(house_delta > 0) || !(max_out_of_range_score >= 0.0 && max_out_of_range_score <= 1.0)
            || !(house_delta_score >= 0.0 && house_delta_score <= max_out_of_range_score))
            throw Invalid_locator_properties_exception();
    }
};

// Declines from MaxOutOfRangeScore at the range end to HouseDeltaScore at
// HouseDelta houses away. A HouseDeltaScore of exactly 0 (the default) turns
// out-of-range scoring off: every house outside scores 0. Stored
// configurations are tuned to that rule, so it stays.
class House_distance_scoring_method_linear final : public Scoring
{
public:
    void read_parameters(Property_set& parameters) override { delta_.read(parameters); }
    double out_of_range_score(std::uint64_t house, std::uint64_t range_end) const override
    {
        if (delta_.house_delta_score == 0.0)
            return 0.0;
        const double d = static_cast<double>(distance_between(house, range_end));
        // With a maximum of 1.0, HouseDeltaScore 0.2 and HouseDelta 1000, a house 500 away scores
        // 1 - 500 * 0.8 / 1000 = 0.6. At 2000 away the line has reached -0.6, which the next step
        // raises to 0.
        const double score = delta_.max_out_of_range_score
            - d * (delta_.max_out_of_range_score - delta_.house_delta_score) / delta_.house_delta;
        return std::max(score, 0.0);
    }

private:
    Delta_parameters delta_ { 1000, 0.0, 1.0 };
};

// MaxOutOfRangeScore at the range end, HouseDeltaScore at HouseDelta houses
// away, falling geometrically; off when HouseDeltaScore is exactly 0.
class House_distance_scoring_method_exponential final : public Scoring
{
public:
    void read_parameters(Property_set& parameters) override { delta_.read(parameters); }
    double out_of_range_score(std::uint64_t house, std::uint64_t range_end) const override
    {
        // Also keeps the division by house_delta_score below away from zero.
        if (delta_.house_delta == 0 || delta_.house_delta_score == 0.0)
            return 0.0;
        const double d = static_cast<double>(distance_between(house, range_end));
        // With the defaults the base is 1.0 / 0.5 = 2, so 200 houses away scores 0.5 and 400 away
        // scores 0.25. It approaches 0 without a cut-off.
        return delta_.max_out_of_range_score
            * std::pow(delta_.max_out_of_range_score / delta_.house_delta_score, -d / delta_.house_delta);
    }

private:
    Delta_parameters delta_ { 200, 0.5, 1.0 };
};

class House_distance_scoring_method_empirical final : public Scoring
{
public:
    void read_parameters(Property_set&) override { }
    double out_of_range_score(std::uint64_t house, std::uint64_t range_end) const override
    {
        // Larger values, such as saturated fraction products, are capped here because the cast to
        // a signed type would turn them negative.
        constexpr std::uint64_t top = std::numeric_limits<std::int64_t>::max();
        return empirical_distance_score(
            static_cast<std::int64_t>(std::min(house, top)), static_cast<std::int64_t>(std::min(range_end, top)));
    }
};

std::shared_ptr<Scoring> make_distance_scoring(const std::u16string& name)
{
    if (equal_ignoring_case(name, u"Empirical"))
        return std::make_shared<House_distance_scoring_method_empirical>();
    if (equal_ignoring_case(name, u"Linear"))
        return std::make_shared<House_distance_scoring_method_linear>();
    if (equal_ignoring_case(name, u"Exponential"))
        return std::make_shared<House_distance_scoring_method_exponential>();
    throw Invalid_locator_properties_exception();
}

std::u16string decimal_text(std::uint64_t value)
{
    // The loop body runs once even for 0, so that 0 gives "0" and not an empty text.
    std::u16string digits;
    do {
        digits.insert(digits.begin(), static_cast<char16_t>(u'0' + value % 10));
        value /= 10;
    } while (value != 0);
    return digits;
}

// A range end lowered below 0 by the house step scores as 0.
std::uint64_t house_value(std::int64_t value)
{
    return value < 0 ? 0 : static_cast<std::uint64_t>(value);
}

// Products of three fraction parts, each below 10^9, compared without overflow.
using Wide_product = unsigned __int128;

// Caps instead of truncating: keeping only the low 64 bits could make a huge product look small
// and distort the distance.
std::uint64_t saturated(Wide_product value)
{
    return value > std::numeric_limits<std::uint64_t>::max() ? std::numeric_limits<std::uint64_t>::max()
                                                             : static_cast<std::uint64_t>(value);
}

} // namespace

// The score starts at 0.25 at the range end and falls with the distance relative to the larger
// magnitude plus 10000. House 150 against end 100 gives 0.25 * (1 - 50 / 10150), about 0.2488. A
// range end of 0 scores 0 whatever the value.
double empirical_distance_score(std::int64_t value, std::int64_t range_end)
{
    if (range_end == 0)
        return 0.0;
    // Magnitudes and the distance in 64 bits: no wrap for negative values.
    const auto magnitude = [](std::int64_t v) {
        // Negating in unsigned arithmetic also handles the lowest 64-bit value, whose magnitude
        // has no signed form.
        return v < 0 ? static_cast<std::uint64_t>(0) - static_cast<std::uint64_t>(v) : static_cast<std::uint64_t>(v);
    };
    const std::uint64_t distance = value > range_end
        ? static_cast<std::uint64_t>(value) - static_cast<std::uint64_t>(range_end)
        : static_cast<std::uint64_t>(range_end) - static_cast<std::uint64_t>(value);
    const double r = static_cast<double>(distance)
        / (static_cast<double>(std::max(magnitude(value), magnitude(range_end))) + 10000.0);
    const double score = 0.25 * (1.0 - r);
    // Values of opposite sign can be further apart than the divisor: -20000 against 20000 gives a
    // ratio of 40000 / 30000 and a negative score, raised to 0 here.
    return score > 0.0 ? score : 0.0;
}

void Plugin_match_house_to_range::set_parameters(
    Property_set& parameters, const Character_tables*, const Field_index_map*)
{
    std::u16string method_name;
    read_string_property(parameters, "MatchHouseToRange:DistanceScoring:Method", u"Empirical", method_name);
    // Held in a local and installed only after its own parameters are read, so an exception on the
    // way leaves the previous scoring object in place.
    auto scoring = make_distance_scoring(method_name);
    read_string_property(parameters, "MatchHouseToRange:Value:ParityEven", u"E", parity_even_value);
    read_string_property(parameters, "MatchHouseToRange:Value:ParityOdd", u"O", parity_odd_value);
    read_string_property(parameters, "MatchHouseToRange:Value:ParityBoth", u"B", parity_both_value);
    read_string_property(parameters, "MatchHouseToRange:Value:ParityDefault", u"D", parity_default_value);
    read_double_property(parameters, "MatchHouseToRange:GroupsMismatchNumPenalty", -1.0, groups_mismatch_penalty);
    // Accepts exactly -1, the default, or a value from 0 to 1; anything else, including a value
    // that is not a number, is refused.
    if (!(groups_mismatch_penalty == -1.0 || (groups_mismatch_penalty >= 0.0 && groups_mismatch_penalty <= 1.0)))
        throw Invalid_locator_properties_exception();
    scoring->read_parameters(parameters);
    distance_scoring = std::move(scoring);
}

// The first text that matches wins, in the order even, odd, both, default, which matters if two
// are configured alike. On false, code is left as it was.
bool Plugin_match_house_to_range::parity_code_of(const std::u16string& parity_text, std::int32_t& code) const
{
    const std::pair<const std::u16string*, std::int32_t> values[]
        = { { &parity_even_value, parity_even }, { &parity_odd_value, parity_odd }, { &parity_both_value, parity_both },
              { &parity_default_value, parity_default } };
    for (const auto& [value, value_code] : values) {
        if (equal_ignoring_case(parity_text, *value)) {
            code = value_code;
            return true;
        }
    }
    return false;
}

void Plugin_match_house_to_range::evaluate(Value_buffer& arguments, Property_set* context, Variant& result)
{
    result = Variant();
    const std::uint32_t count = arguments.get_count();
    if (count != 3 && count != 4)
        throw Invalid_locator_properties_exception();
    std::u16string house = read_argument(arguments, 0).to_wstring();
    std::u16string from = read_argument(arguments, 1).to_wstring();
    std::u16string to = read_argument(arguments, 2).to_wstring();
    // A range without both ends leaves the result empty and the context untouched.
    if (from.empty() || to.empty())
        return;
    std::u16string parity = count == 4 ? read_argument(arguments, 3).to_wstring() : std::u16string();
    if (parity.empty())
        parity.assign(1, u'D');
    // Cut before the comparisons below, so a house and a range end that agree in their first 63
    // characters count as equal.
    for (std::u16string* text : { &house, &from, &to })
        text->resize(std::min(text->size(), house_text_cut));

    double score = 1.0;
    double fraction = 0.5;
    std::u16string house_text;
    // A house equal to an end scores 1.0 without being parsed, and its parity is not checked. If
    // both ends equal it, the position stays at the middle, 0.5.
    const bool is_from = equal_ignoring_case(house, from);
    const bool is_to = equal_ignoring_case(house, to);
    if (is_from && is_to) {
        house_text = from;
    } else if (is_from) {
        fraction = 0.0;
        house_text = from;
    } else if (is_to) {
        fraction = 1.0;
        house_text = to;
    } else {
        // The returned flag is not needed, because the score already tells the outcome. If a text
        // cannot be parsed, fraction keeps its 0.5, House is empty and the score is 0.
        match_house_to_range(house, from, to, parity, fraction, house_text, score);
    }
    result = Variant(score);
    if (context) {
        context->set_property("Pct_along", Variant(fraction * 100.0));
        context->set_property("House", Variant(std::move(house_text)));
    }
}

bool Plugin_match_house_to_range::match_house_to_range(const std::u16string& house_input,
    const std::u16string& from_input, const std::u16string& to_input, const std::u16string& parity_text,
    double& fraction, std::u16string& house_text, double& score) const
{
    house_text.clear();
    score = 0.0;
    std::int32_t parity = parity_default;
    if (!parity_code_of(parity_text, parity))
        return false;
    std::u16string from_text = from_input;
    std::u16string to_text = to_input;
    std::u16string house_number_text = house_input;
    House_number from;
    House_number to;
    House_number house;
    if (!parse_house_number(from_text, from) || !parse_house_number(to_text, to))
        return false;
    std::int32_t matched = 0;
    double multiplier = 1.0;
    // The multiplier set here scales the score of houses inside and outside alike; matched is
    // passed on as a number of groups to compare.
    compare_range_ends(from, to, parity, groups_mismatch_penalty, matched, multiplier);
    if (!parse_house_number(house_number_text, house))
        return false;
    if (house.groups.empty() && house.fraction_numerator != 0 && house.suffix_letter == 0) {
        // A bare fraction such as 5/8 stands for a house near its numerator.
        const std::uint64_t n = house.fraction_numerator;
        const std::uint64_t d = house.fraction_denominator;
        // 5/8 gives 5, since the denominator is only 3 larger; 1/8 gives (1 + 8) / 2 = 4. Testing
        // n <= d first keeps d - n from wrapping.
        const std::uint64_t value = n <= d && d - n <= 4 ? n : (n + d) / 2;
        house.groups.push_back({ decimal_text(value), House_number_group::digits });
    }
    if (range_carries_no_number(from, to)) {
        // The negative score tells this case apart from an ordinary 0, and it is returned without
        // the multiplier.
        fraction = 0.5;
        score = -0.1;
        return false;
    }
    const bool inside = match_house_in_range(house, from, to, parity, matched, fraction, house_text, score);
    score *= multiplier;
    if (inside)
        return true;
    // A house outside reports the end it lies beyond. A failed comparison sets fraction to 0 and
    // so reports the from end, with a score of 0.
    house_text = fraction == 1.0 ? to_text : from_text;
    return false;
}

// Equal groups are appended to house_text and passed over. The first group that differs from
// either end decides the result, and groups after it are not looked at.
bool Plugin_match_house_to_range::match_house_in_range(const House_number& house, const House_number& from,
    const House_number& to, std::int32_t parity, std::int32_t matched, double& fraction, std::u16string& house_text,
    double& score) const
{
    score = 0.0;
    fraction = 0.0;
    house_text.clear();
    auto fail = [&] {
        score = 0.0;
        fraction = 0.0;
        return false;
    };
    const std::size_t n_house = house.groups.size();
    const std::size_t n_from = from.groups.size();
    const bool letter_added = n_house == n_from + 1 && house.groups.back().kind == House_number_group::letter;
    // Uses the count from compare_range_ends when the house has as many groups as the from end or
    // just one extra trailing letter; otherwise the shorter of the two bounds the loop.
    std::size_t n = n_house == n_from || letter_added ? static_cast<std::size_t>(matched) : std::min(n_house, n_from);
    // The to-end may have fewer groups than both (its count only bounds k).
    n = std::min(n, to.groups.size());
    for (std::size_t i = 0; i < n; ++i) {
        const House_number_group& h = house.groups[i];
        const House_number_group& f = from.groups[i];
        const House_number_group& t = to.groups[i];
        if (h.kind != f.kind)
            return fail();
        if (h.text == f.text && h.text == t.text) {
            house_text += h.text;
            fraction = 0.5;
            score = 1.0;
            continue;
        }
        if (h.kind == House_number_group::separator)
            return fail();
        const bool sided = parity == parity_odd || parity == parity_even;
        // Odd and even apply to numbers only, so a letter that differs cannot be placed in a
        // one-sided range.
        if (h.kind == House_number_group::letter && sided)
            return fail();
        std::int64_t value_house = group_value(h);
        std::int64_t value_from = group_value(f);
        std::int64_t value_to = group_value(t);
        if (h.kind == House_number_group::digits) {
            // The ends settle an unstated parity: 101 to 199 is odd, 100 to 198 even and 100 to
            // 199 both.
            if (parity == parity_default)
                parity
                    = value_from % 2 != value_to % 2 ? parity_both : (value_from % 2 == 1 ? parity_odd : parity_even);
            const std::int64_t step = parity == parity_both ? 1 : 2;
            // A fraction or an extra group puts the house past the bare number, so the to end is
            // lowered by one step. In the odd range 101 to 199, house 199 1/2 is tested against
            // 197 and falls outside.
            const bool fraction_above = house.fraction_numerator != 0 && i + 1 == n_house && to.fraction_numerator == 0;
            if (fraction_above || n_house == n_from + 1)
                value_to -= step;
        }
        bool reversed = false;
        // The tests below need ascending ends; reversed later turns the position back to the
        // street's own direction.
        if (value_from > value_to) {
            std::swap(value_from, value_to);
            reversed = true;
        }
        // House 150 in the odd range 101 to 199 is tested as 151. It is inside, is reported as 151
        // and scores 0.5.
        const bool off_parity
            = (parity == parity_even && value_house % 2 == 1) || (parity == parity_odd && value_house % 2 == 0);
        // An off-parity house is tested as the next house of the range's parity,
        // the value the match reports for it.
        const std::int64_t tested = off_parity ? value_house + 1 : value_house;
        const double halving = off_parity ? 0.5 : 1.0;
        if (tested < value_from) {
            fraction = reversed ? 1.0 : 0.0;
            // The distance is taken from the house as given, not from the tested value, and an
            // off-parity house gets half the score.
            score = distance_scoring->out_of_range_score(house_value(value_house), house_value(value_from)) * halving;
            return false;
        }
        if (tested > value_to) {
            fraction = reversed ? 0.0 : 1.0;
            score = distance_scoring->out_of_range_score(house_value(value_house), house_value(value_to)) * halving;
            return false;
        }
        const double span = static_cast<double>(value_to - value_from);
        // A range of one number has no length to divide by, so its position is the middle.
        const double raw = span == 0 ? 0.5 : static_cast<double>(value_house - value_from) / span;
        const double v = span * raw + static_cast<double>(value_from);
        double w = std::floor(v + 0.5);
        // Moves the value up to the range's parity: 150 becomes 2 * 75 + 1 = 151 when the range
        // starts odd, and 151 becomes 152 when it starts even.
        if (off_parity)
            w = value_from % 2 == 1 ? 2 * std::floor(v / 2) + 1 : 2 * std::floor((v + 1) / 2);
        fraction = span == 0 ? 0.5 : (w - static_cast<double>(value_from)) / span;
        // House 151 in 199 to 101 lies at 50 / 98 from the low end, so at 48 / 98 along the
        // street.
        if (reversed)
            fraction = 1.0 - fraction;
        const auto matched_value = static_cast<std::uint64_t>(w);
        // A letter's value is its character code, so it is turned back into a character and not
        // written as digits.
        if (h.kind == House_number_group::letter)
            house_text += static_cast<char16_t>(matched_value);
        else
            house_text += decimal_text(matched_value);
        score = off_parity ? 0.5 : 1.0;
        return true;
    }
    // Without a fraction at the from end the groups alone decide, and the last equal group has
    // already set the middle position and full score.
    if (from.fraction_numerator == 0)
        return true;
    if (house.fraction_numerator == 0)
        return fail();
    return match_equal_groups(house, from, to, fraction, score);
}

// Every examined group agrees: the fractions, then the suffix letters decide.
bool Plugin_match_house_to_range::match_equal_groups(
    const House_number& house, const House_number& from, const House_number& to, double& fraction, double& score) const
{
    // Cross-multiplying compares the fractions exactly, without division. For 1/4 to 3/4 and house
    // 1/2 the products are 8, 24 and 16, so the house is inside. Widening the first factor makes
    // the whole product 128-bit.
    const Wide_product a
        = Wide_product { from.fraction_numerator } * to.fraction_denominator * house.fraction_denominator;
    const Wide_product b
        = Wide_product { house.fraction_numerator } * to.fraction_denominator * from.fraction_denominator;
    const Wide_product c
        = Wide_product { to.fraction_numerator } * house.fraction_denominator * from.fraction_denominator;
    if (b < a) {
        fraction = 0.0;
        // The scoring receives the scaled products, not the fractions themselves, capped to 64
        // bits.
        score = distance_scoring->out_of_range_score(saturated(b), saturated(a));
        return false;
    }
    if (b > c) {
        fraction = 1.0;
        score = distance_scoring->out_of_range_score(saturated(b), saturated(c));
        return false;
    }
    // Suffix letters matter only when the fraction ties with that end. A missing letter is 0 and
    // sorts before every letter.
    if (b == a && house.suffix_letter < from.suffix_letter) {
        fraction = 0.0;
        score = distance_scoring->out_of_range_score(house.suffix_letter, from.suffix_letter);
        return false;
    }
    if (b == c && house.suffix_letter > to.suffix_letter) {
        fraction = 1.0;
        score = distance_scoring->out_of_range_score(house.suffix_letter, to.suffix_letter);
        return false;
    }
    // Inside, fraction is left as the caller's loop set it, since only the outside cases move it
    // to an end.
    score = 1.0;
    return true;
}

} // namespace Vexa_runtimecore::Geocoding
