/*
 * Parses house numbers into groups, and compares or splits ranges of them. The parser walks the
 * text once and notes where each group starts; it cuts the groups when the text ends or a closing
 * fraction begins, and the fraction parser reads that fraction through to the end. The range
 * comparison walks the groups of both ends from the right and counts the pairs that fit. The split
 * parses both ends, may use that count to bound its own walk from the left, and sorts equal groups
 * into prefix and suffix.
 */
#include "geocoding/methods/house_number_text.h"

#include "geocoding/common/text_fold.h"

#include <algorithm>
#include <optional>

namespace Vexa_runtimecore::Geocoding {
namespace {

bool is_house_letter(char16_t c)
{
    // An underscore counts as a letter, so it can form a group or stand as the suffix after a
    // fraction.
    return c == u'_' || is_alpha_unit(c);
}

std::uint32_t digit_value(char16_t c)
{
    if (c >= u'0' && c <= u'9')
        return c - u'0';
    if (c >= 0xFF10 && c <= 0xFF19)
        return c - 0xFF10;
    return 0;
}

struct Vulgar_fraction
{
    std::uint32_t numerator;
    std::uint32_t denominator;
};

// Each table is indexed by the distance from the first code of its Unicode range, so its order
// must follow the code points: U+215D is index 10 and gives 5/8.
std::optional<Vulgar_fraction> vulgar_fraction(char16_t c)
{
    static constexpr Vulgar_fraction latin[] = { { 1, 4 }, { 1, 2 }, { 3, 4 } };
    static constexpr Vulgar_fraction number_forms[] = { { 1, 3 }, { 2, 3 }, { 1, 5 }, { 2, 5 }, { 3, 5 }, { 4, 5 },
        { 1, 6 }, { 5, 6 }, { 1, 8 }, { 3, 8 }, { 5, 8 }, { 7, 8 } };
    if (c >= 0xBC && c <= 0xBE)
        return latin[c - 0xBC];
    if (c >= 0x2153 && c <= 0x215E)
        return number_forms[c - 0x2153];
    return std::nullopt;
}

// Digits from position i on, into value; false past max_house_digits.
bool read_digit_run(std::u16string_view text, std::size_t& i, std::uint32_t& value)
{
    // The value is added to, not reset, so callers pass 0. An empty run succeeds and leaves it
    // alone; leading zeros count towards the limit.
    std::size_t digits = 0;
    for (; i < text.size() && is_digit_unit(text[i]); ++i) {
        if (++digits > max_house_digits)
            return false;
        value = value * 10 + digit_value(text[i]);
    }
    return true;
}

std::uint32_t last_digit_parity(const House_number_group& group)
{
    return group.text.empty() ? 0 : digit_value(group.text.back()) % 2;
}

// Groups as start positions; each ends where the next starts or at the cut.
struct Group_marks
{
    std::vector<std::pair<std::size_t, std::uint8_t>> starts;

    void cut(const std::u16string& text, std::size_t end, House_number& number) const
    {
        // A group reaches up to the next start, so blanks the parser skipped stay at the end of
        // the group before them: 12 A gives "12 " and "A".
        for (std::size_t g = 0; g < starts.size(); ++g) {
            const std::size_t begin = starts[g].first;
            const std::size_t finish = g + 1 < starts.size() ? starts[g + 1].first : end;
            number.groups.push_back({ text.substr(begin, finish - begin), starts[g].second });
        }
    }
};

} // namespace

bool parse_house_fraction(std::u16string_view text, House_number& number)
{
    std::size_t i = 0;
    while (i < text.size() && is_space_unit(text[i]))
        ++i;
    if (i == text.size())
        return false;
    if (const auto vulgar = vulgar_fraction(text[i])) {
        number.fraction_numerator = vulgar->numerator;
        number.fraction_denominator = vulgar->denominator;
        number.suffix_letter = 0;
        ++i;
    } else {
        if (!is_digit_unit(text[i]))
            return false;
        std::uint32_t numerator = 0;
        if (!read_digit_run(text, i, numerator))
            return false;
        std::uint32_t denominator = 0;
        // A digit run alone is accepted with denominator 0, and so is "1/", because the second run
        // may be empty.
        if (i < text.size()) {
            // Plain digits need the slash before a suffix letter can follow: 1/2A passes and 1A
            // fails, while a vulgar fraction takes the letter directly.
            if (text[i] != u'/')
                return false;
            ++i;
            if (!read_digit_run(text, i, denominator))
                return false;
        }
        number.fraction_numerator = numerator;
        number.fraction_denominator = denominator;
    }
    if (i == text.size())
        return true;
    // The rest must be exactly one letter. The fraction fields are already written here, so a
    // false answer does not mean that number is unchanged.
    if (i + 1 != text.size() || !is_house_letter(text[i]))
        return false;
    number.suffix_letter = to_upper_unit(text[i]);
    return true;
}

bool parse_house_number(std::u16string& text, House_number& number)
{
    number = House_number {};
    std::size_t start = 0;
    while (start < text.size() && is_space_unit(text[start]))
        ++start;
    // A text of white space only has no last non-white-space character: it ends empty.
    std::size_t end = text.size();
    while (end > start && is_space_unit(text[end - 1]))
        --end;
    text.resize(start == end ? 0 : end);

    Group_marks marks;
    std::size_t run_digits = 0;
    int dashes = 0;
    int dots = 0;
    std::size_t i = start;
    while (i < text.size()) {
        if (text[i] == u' ') {
            std::size_t j = i;
            while (j < text.size() && is_space_unit(text[j]))
                ++j;
            // A digit after blanks opens the closing fraction: 12 1/2 leaves the group "12 " and
            // hands on "1/2". Before anything else the blanks are skipped and the walk goes on.
            if (is_digit_unit(text[j])) { // the text ends in non-white space, so j is inside
                marks.cut(text, j, number);
                return parse_house_fraction(std::u16string_view(text).substr(j), number);
            }
            i = j;
            continue;
        }
        text[i] = to_upper_unit(text[i]);
        const char16_t c = text[i];
        std::uint8_t kind = House_number_group::separator;
        if (is_house_letter(c)) {
            kind = House_number_group::letter;
        } else if (is_digit_unit(c)) {
            kind = House_number_group::digits;
        } else if (c == u'/') {
            // A slash in second place makes the whole text a fraction, as in 1/2, with no groups.
            // Further on, as in 12/3, it is an ordinary separator.
            if (i == start + 1) {
                number.groups.clear();
                return parse_house_fraction(std::u16string_view(text).substr(start), number);
            }
        } else if (c == u'-') {
            if (++dashes > 1)
                return false;
            // -5 becomes the single digit group 05. The dash still counts, so a second one fails
            // the parse.
            if (i == start) {
                text[i] = u'0';
                kind = House_number_group::digits;
            }
        } else if (c == u'.') {
            if (++dots > 1)
                return false;
        } else {
            // Any other character ends the groups, and a valid fraction must follow: 12½ gives the
            // group 12 and the fraction 1/2.
            marks.cut(text, i, number);
            return parse_house_fraction(std::u16string_view(text).substr(i), number);
        }
        // Digits and separators run together, but each letter opens its own group: 12AB gives 12,
        // A and B.
        const bool continues
            = !marks.starts.empty() && marks.starts.back().second == kind && kind != House_number_group::letter;
        if (!continues) {
            marks.starts.emplace_back(i, kind);
            run_digits = 0;
        }
        if (kind == House_number_group::digits && ++run_digits > max_house_digits)
            return false;
        ++i;
    }
    marks.cut(text, text.size(), number);
    return true;
}

std::uint32_t group_value(const House_number_group& group)
{
    if (group.kind != House_number_group::digits)
        return group.text.empty() ? 0 : group.text.front();
    // The run stops at the first other character, so a group kept with its blanks, such as "12 ",
    // still reads as 12.
    std::uint32_t value = 0;
    std::size_t i = 0;
    read_digit_run(group.text, i, value); // groups hold at most max_house_digits digits
    return value;
}

bool compare_range_ends(const House_number& from, const House_number& to, std::int32_t parity, double penalty,
    std::int32_t& matched_count, double& multiplier)
{
    double m = 1.0;
    std::size_t c = from.groups.size();
    const bool fraction_differs
        = from.fraction_numerator != to.fraction_numerator || from.fraction_denominator != to.fraction_denominator;
    const bool suffix_differs = from.suffix_letter != to.suffix_letter;
    // The ratio rule turns 1 group against 3 into 1/3; a penalty of 0.25 takes off 2 * 0.25 and
    // gives 0.5, with 0 as the floor. The walk below covers only the first c groups.
    if (from.groups.size() != to.groups.size()) {
        c = std::min(from.groups.size(), to.groups.size());
        const std::size_t larger = std::max(from.groups.size(), to.groups.size());
        if (penalty <= -1)
            m = static_cast<double>(c) / static_cast<double>(larger);
        else
            m = std::max(0.0, 1.0 - static_cast<double>(larger - c) * penalty);
    }
    const bool sided = parity == parity_odd || parity == parity_even;
    // Applies when exactly one of fraction and suffix differs; with two groups it scales m by 2/3.
    if (fraction_differs != suffix_differs && sided)
        m = m * static_cast<double>(c) / static_cast<double>(c + 1);

    int matched = 0;
    int letters_matched = 0;
    std::optional<std::size_t> earlier; // index of the first differing group
    bool closing = false;
    bool complete = true;
    for (std::size_t j = c; j-- > 0;) {
        const House_number_group& f = from.groups[j];
        const House_number_group& t = to.groups[j];
        if (f.kind != t.kind) {
            complete = false;
            break;
        }
        if (f.text == t.text) {
            ++matched;
            if (f.kind == House_number_group::letter)
                ++letters_matched;
            continue;
        }
        if (closing || f.kind == House_number_group::separator) {
            complete = false;
            break;
        }
        // A second difference passes only for two digit groups around one separator under
        // parity_both: 12-14 against 16-18 matches all three groups. After it, closing demands
        // equality.
        if (earlier) {
            const bool accepted = f.kind != House_number_group::letter && *earlier == j + 2
                && from.groups[*earlier].kind == House_number_group::digits
                && from.groups[j + 1].kind == House_number_group::separator && parity == parity_both;
            if (!accepted) {
                complete = false;
                break;
            }
            closing = true;
            ++matched;
            continue;
        }
        if (f.kind == House_number_group::letter) {
            // A differing letter is refused once a letter has matched to its right, and on odd or
            // even sides. When accepted it sets closing, so the groups to its left must be equal,
            // as in 12A against 12C.
            if (letters_matched > 0 || sided) {
                complete = false;
                break;
            }
            closing = true;
            earlier = j;
            ++matched;
            ++letters_matched;
            continue;
        }
        const std::uint32_t a = last_digit_parity(f);
        const std::uint32_t b = last_digit_parity(t);
        if ((parity == parity_even && (a != 0 || b != 0)) || (parity == parity_odd && (a != 1 || b != 1))) {
            complete = false;
            break;
        }
        earlier = j;
        ++matched;
    }
    // The added 5 softens a miss: one match among three groups gives 6/8 of m, while a full match
    // leaves m as it is. An early break ends up here too.
    multiplier = m * (matched + 5) / static_cast<double>(c + 5);
    matched_count = matched;
    return complete;
}

bool range_carries_no_number(const House_number& from, const House_number& to)
{
    // Reading the value makes 0, 000 and a lone dash alike, as the parser turns that dash into 0.
    // A text that is only a fraction has no groups, so two such ends also carry no number.
    auto single_zero = [](const House_number& number) {
        return number.groups.size() == 1 && number.groups[0].kind == House_number_group::digits
            && group_value(number.groups[0]) == 0;
    };
    return (from.groups.empty() && to.groups.empty()) || (single_zero(from) && single_zero(to));
}

bool split_house_range(std::u16string from_text, std::u16string to_text, std::uint32_t& from_value,
    std::uint32_t& to_value, std::u16string& prefix, std::u16string& suffix, std::int32_t& kind)
{
    prefix.clear();
    suffix.clear();
    kind = House_number_group::digits;
    House_number from;
    House_number to;
    if (!parse_house_number(from_text, from) || !parse_house_number(to_text, to))
        return false;
    std::int32_t k = 0;
    double unused_multiplier = 0.0;
    compare_range_ends(from, to, parity_default, -1.0, k, unused_multiplier);
    if (range_carries_no_number(from, to))
        return false;
    const std::size_t n_from = from.groups.size();
    const std::size_t n_to = to.groups.size();
    const bool letter_added = n_to == n_from + 1 && to.groups.back().kind == House_number_group::letter;
    // The comparison's count bounds the walk when both ends have as many groups, or the far end
    // only adds a closing letter; otherwise the walk covers the shared groups.
    const std::size_t n = n_to == n_from || letter_added ? static_cast<std::size_t>(k) : std::min(n_to, n_from);
    bool differed = false;
    for (std::size_t i = 0; i < n; ++i) {
        const House_number_group& f = from.groups[i];
        const House_number_group& t = to.groups[i];
        if (f.kind != t.kind)
            return false;
        // Equal groups go to the prefix until a pair differs, then to the suffix: 12A to 18A gives
        // an empty prefix, the values 12 and 18, and the suffix A.
        if (f.text == t.text) {
            (differed ? suffix : prefix) += f.text;
            continue;
        }
        if (f.kind == House_number_group::separator)
            return false;
        differed = true;
        if (f.kind == House_number_group::letter)
            kind = House_number_group::letter;
        // Written only for a differing pair, so both values keep what the caller put in when the
        // groups agree.
        from_value = group_value(f);
        to_value = group_value(t);
    }
    return true;
}

} // namespace Vexa_runtimecore::Geocoding
