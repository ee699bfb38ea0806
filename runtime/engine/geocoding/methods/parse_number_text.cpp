/*
 * Checks the trimmed text by hand against the integer form and then the real form, and converts
 * only text that passed as a whole.
 */
#include "geocoding/methods/parse_number_text.h"

#include "geocoding/common/Variant.h"
#include "geocoding/common/text_fold.h"

#include <charconv>
#include <cstdint>
#include <limits>
#include <string>

namespace Vexa_runtimecore::Geocoding {
namespace {

bool is_decimal_digit(char c)
{
    return c >= '0' && c <= '9';
}

// Counts the digits from position i on and moves i past them.
std::size_t skip_decimal_digits(std::string_view text, std::size_t& i)
{
    const std::size_t first = i;
    while (i < text.size() && is_decimal_digit(text[i]))
        ++i;
    return i - first;
}

bool is_integer_text(std::string_view text)
{
    // Reading text[0] needs a non-empty text, which parse_number_text ensures before it calls.
    std::size_t i = (text[0] == '+' || text[0] == '-') ? 1 : 0;
    return skip_decimal_digits(text, i) > 0 && i == text.size();
}

bool is_real_text(std::string_view text)
{
    std::size_t i = (text[0] == '+' || text[0] == '-') ? 1 : 0;
    std::size_t digits = skip_decimal_digits(text, i);
    if (i < text.size() && text[i] == '.') {
        ++i;
        digits += skip_decimal_digits(text, i);
    }
    // Digits on either side of the point are enough, so 5. and .5 pass but a lone point does not.
    if (digits == 0)
        return false;
    if (i < text.size() && (text[i] == 'e' || text[i] == 'E')) {
        ++i;
        if (i < text.size() && (text[i] == '+' || text[i] == '-'))
            ++i;
        if (skip_decimal_digits(text, i) == 0)
            return false;
    }
    return i == text.size();
}

std::int32_t saturated_integer(std::string_view text)
{
    const bool negative = text[0] == '-';
    std::int64_t magnitude = 0;
    // The cap is 2147483648, the magnitude of the lowest 32-bit value. Stopping there keeps the
    // 64-bit magnitude from overflowing however long the text is; -2147483648 comes out exactly
    // and 2147483648 becomes 2147483647.
    constexpr std::int64_t cap = std::int64_t { std::numeric_limits<std::int32_t>::max() } + 1;
    for (char c : text.substr(text[0] == '+' || negative ? 1 : 0)) {
        magnitude = magnitude * 10 + (c - '0');
        if (magnitude > cap) {
            magnitude = cap;
            break;
        }
    }
    const std::int64_t signed_value = negative ? -magnitude : magnitude;
    if (signed_value > std::numeric_limits<std::int32_t>::max())
        return std::numeric_limits<std::int32_t>::max();
    return static_cast<std::int32_t>(signed_value);
}

} // namespace

bool parse_number_text(Variant& value)
{
    // The view below points into this local string, so value can be overwritten while the text is
    // still in use.
    const std::string utf8 = value.to_utf8();
    const std::string_view text = trim_white_space(utf8);
    if (text.empty())
        return false;
    // Integers go first because the real form accepts them too, and 12 would then become a Double.
    if (is_integer_text(text)) {
        value = Variant::make_int(saturated_integer(text));
        return true;
    }
    if (!is_real_text(text))
        return false;
    // from_chars takes no plus sign; it reads the rest exactly as checked.
    const std::string_view unsigned_text = text[0] == '+' ? text.substr(1) : text;
    double real = 0.0;
    const auto read = std::from_chars(unsigned_text.data(), unsigned_text.data() + unsigned_text.size(), real);
    if (read.ec != std::errc())
        return false; // beyond the double range
    value = Variant(real);
    return true;
}

} // namespace Vexa_runtimecore::Geocoding
