#include "common/text/number_text.h"

#include "common/text/c_locale.h"

#include <algorithm>
#include <charconv>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <string>

namespace Vexa_runtimecore::Common {

namespace {

constexpr int max_converted_length = 99;

// A terminated copy of at most the first 99 characters, for the C library.
class Terminated_text
{
public:
    Terminated_text(const char* text, int length)
    {
        const int size = text == nullptr ? 0 : std::clamp(length, 0, max_converted_length);
        std::memcpy(buffer_, text, static_cast<std::size_t>(size));
        buffer_[size] = '\0';
    }
    const char* c_str() const { return buffer_; }
    int consumed(const char* end) const { return static_cast<int>(end - buffer_); }

private:
    char buffer_[max_converted_length + 1];
};

} // namespace

void double_to_string(int precision, std::string& out, double value)
{
    // %g with at most 17 significant digits never needs more than 24 bytes.
    char buffer[32];
    const auto result = std::to_chars(
        buffer, buffer + sizeof buffer, value, std::chars_format::general, std::clamp(precision, 0, 17));
    if (result.ec == std::errc())
        out.append(buffer, std::size_t(result.ptr - buffer));
}

void append_shortest_double(double value, std::string& out)
{
    char text[max_shortest_double_size];
    out.append(text, std::size_t(write_shortest_double(value, text) - text));
}

char* write_shortest_double(double value, char* out)
{
    // The shortest digits come from to_chars's scientific form, "d.ddde±xx";
    // only their layout is then chosen here.
    char scientific[32];
    const char* const end = std::to_chars(scientific, scientific + sizeof scientific, value,
        std::chars_format::scientific).ptr;
    const char* const e = std::find(static_cast<const char*>(scientific), end, 'e');
    int exponent = 0;
    std::from_chars(e + (e[1] == '+' ? 2 : 1), end, exponent);
    const bool negative = scientific[0] == '-';
    char digits[24];
    std::size_t count = 0;
    for (const char* p = scientific + (negative ? 1 : 0); p != e; ++p) {
        if (*p != '.')
            digits[count++] = *p;
    }

    // At most a sign, 17 digits with "0." and three zeros before them, or an
    // exponent of three digits with its sign: 25 bytes.
    char* t = out;
    if (negative)
        *t++ = '-';
    const int length = static_cast<int>(count);
    if (exponent < -4 || exponent >= 17) {
        *t++ = digits[0];
        if (count > 1) {
            *t++ = '.';
            t = std::copy(digits + 1, digits + count, t);
        }
        *t++ = 'e';
        *t++ = exponent < 0 ? '-' : '+';
        const int magnitude = exponent < 0 ? -exponent : exponent;
        if (magnitude < 10)
            *t++ = '0';
        t = std::to_chars(t, out + max_shortest_double_size, magnitude).ptr;
    } else if (exponent < 0) {
        *t++ = '0';
        *t++ = '.';
        t = std::fill_n(t, -exponent - 1, '0');
        t = std::copy(digits, digits + count, t);
    } else if (exponent + 1 >= length) {
        t = std::copy(digits, digits + count, t);
        t = std::fill_n(t, exponent + 1 - length, '0');
    } else {
        t = std::copy(digits, digits + exponent + 1, t);
        *t++ = '.';
        t = std::copy(digits + exponent + 1, digits + count, t);
    }
    return t;
}

void append_unsigned(std::uint32_t value, std::string& out)
{
    char buffer[16];
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
    out.append(buffer, result.ptr);
}

int string_to_double(const char* text, int length, double& value)
{
    // Plain decimal numbers, by far the most common, go through from_chars,
    // which reads them as strtod does (correctly rounded) many times faster.
    // Everything else (blanks, "+", hexadecimal, inf and nan, out of range)
    // takes the C library's path.
    const int size = text == nullptr ? 0 : std::clamp(length, 0, max_converted_length);
    const int sign = size > 0 && text[0] == '-' ? 1 : 0;
    if (size > sign && text[sign] >= '0' && text[sign] <= '9'
        && !(text[sign] == '0' && size > sign + 1 && (text[sign + 1] == 'x' || text[sign + 1] == 'X'))) {
        double read = 0;
        const auto result = std::from_chars(text, text + size, read);
        if (result.ec == std::errc()) {
            value = read;
            return static_cast<int>(result.ptr - text);
        }
    }
    const Terminated_text copy(text, length);
    char* end = nullptr;
    value = strtod_l(copy.c_str(), &end, c_locale());
    return copy.consumed(end);
}

double decimal_to_double(std::string_view text)
{
    double value = 0;
    const auto result = std::from_chars(text.data(), text.data() + text.size(), value);
    if (result.ec == std::errc())
        return value;
    // Out of range: the C library saturates to infinity or rounds towards 0
    // as IEEE arithmetic does.
    const std::string copy(text);
    return strtod_l(copy.c_str(), nullptr, c_locale());
}

int string_to_int32(const char* text, int length, std::int32_t& value)
{
    const Terminated_text copy(text, length);
    char* end = nullptr;
    const long long converted = strtoll_l(copy.c_str(), &end, 10, c_locale());
    // strtol is 64 bits wide here: saturate at the 32-bit limits rather than wrap.
    value = static_cast<std::int32_t>(std::clamp<long long>(
        converted, std::numeric_limits<std::int32_t>::min(), std::numeric_limits<std::int32_t>::max()));
    return copy.consumed(end);
}

int string_to_int64(const char* text, int length, std::int64_t& value)
{
    const Terminated_text copy(text, length);
    char* end = nullptr;
    value = strtoll_l(copy.c_str(), &end, 10, c_locale());
    return copy.consumed(end);
}

} // namespace Vexa_runtimecore::Common
