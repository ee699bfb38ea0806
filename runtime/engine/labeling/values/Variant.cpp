/*
 * Converts the one value a Variant holds to text, an integer, a double or a bool. type() turns the
 * position of the held alternative into a type code, and the conversions switch on that code.
 * Text, doubles, floats and dates reach the integer conversions as a double that is truncated. For
 * kinds they do not handle themselves, to_uint64, to_int32 and to_double fall back on to_int64.
 * Text is parsed by text_to_double, so the numeric conversions can throw for text.
 */
#include "labeling/values/Variant.h"

#include "common/text/c_locale.h"

#include <cerrno>
#include <charconv>
#include <cmath>
#include <cstdlib>
#include <limits>
#include <stdexcept>

namespace Vexa_runtimecore::Map_renderer {

namespace {

// Truncation toward zero without the undefined conversions of NaN and of
// values beyond the target's range: NaN gives 0, the rest saturate.
template <typename Integer>
Integer truncated(double value)
{
    if (std::isnan(value))
        return 0;
    // -2^(n-1) and 2^(n-1), both exact as doubles.
    constexpr double low = static_cast<double>(std::numeric_limits<Integer>::min());
    // The bounds come from min() because the largest int64, 2^63 - 1, has no exact double. Integer
    // has to be a signed type: for an unsigned one both bounds would be 0.
    constexpr double high = -low;
    if (value <= low)
        return std::numeric_limits<Integer>::min();
    if (value >= high)
        return std::numeric_limits<Integer>::max();
    // Strictly between the bounds the cast is defined: for int32, 2147483647.5 is below 2^31 and
    // gives 2147483647.
    return static_cast<Integer>(value);
}

constexpr double two_to_the_64 = 18446744073709551616.0;

// Negative doubles wrap like the signed integers they truncate to.
std::uint64_t truncated_unsigned(double value)
{
    if (std::isnan(value))
        return 0;
    // -1.5 truncates to -1 and wraps to 2^64 - 1, while -0.5 gives 0.
    if (value < 0)
        return static_cast<std::uint64_t>(truncated<std::int64_t>(value));
    if (value >= two_to_the_64)
        return std::numeric_limits<std::uint64_t>::max();
    return static_cast<std::uint64_t>(value);
}

template <typename Integer>
std::string decimal(Integer value)
{
    // The longest results, -2^63 and 2^64 - 1, take 20 characters. to_chars writes no terminator,
    // so the string is built from the end it returns.
    char buffer[24];
    const auto end = std::to_chars(buffer, buffer + sizeof buffer, value).ptr;
    return std::string(buffer, end);
}

std::string fixed_six(double value)
{
    if (std::isnan(value))
        return std::signbit(value) ? "-nan" : "nan";
    if (std::isinf(value))
        return value < 0 ? "-inf" : "inf";
    // 309 integer digits at most, a sign, the point and six decimals.
    char buffer[330];
    const auto end = std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::fixed, 6).ptr;
    return std::string(buffer, end);
}

std::string uuid_text(const Variant::Uuid& uuid)
{
    static constexpr char digits[] = "0123456789abcdef";
    std::string text;
    text.reserve(36);
    for (std::size_t i = 0; i < uuid.size(); ++i) {
        // Hyphens go before bytes 4, 6, 8 and 10, which groups the 32 digits as 8-4-4-4-12 and
        // makes 36 characters.
        if (i == 4 || i == 6 || i == 8 || i == 10)
            text += '-';
        text += digits[uuid[i] >> 4];
        text += digits[uuid[i] & 15];
    }
    return text;
}

bool equals_true_ignoring_case(const std::string& text)
{
    static constexpr char lower[] = "true";
    if (text.size() != 4)
        return false;
    for (std::size_t i = 0; i < 4; ++i) {
        // Only A to Z are folded, by hand, so the process locale has no say in the result.
        const char c = text[i] >= 'A' && text[i] <= 'Z' ? static_cast<char>(text[i] - 'A' + 'a') : text[i];
        if (c != lower[i])
            return false;
    }
    return true;
}

} // namespace

double text_to_double(const std::string& text)
{
    if (text.empty())
        return std::numeric_limits<double>::quiet_NaN();
    // The C locale: a process locale with a decimal comma must not change
    // what an attribute's text means.
    const char* start = text.c_str();
    char* end = nullptr;
    // An overflow and the text "inf" both return infinity, and only errno tells them apart, so it
    // is cleared first. The caller's value is put back before either throw.
    const int saved_errno = errno;
    errno = 0;
    const double value = strtod_l(start, &end, Common::c_locale());
    const bool out_of_range = errno == ERANGE;
    errno = saved_errno;
    // No character consumed means no number, as for "abc"; "12abc" stops at the a and gives 12.
    if (end == start)
        throw std::invalid_argument("invalid stod argument");
    if (out_of_range)
        throw std::out_of_range("stod argument out of range");
    return value;
}

std::int32_t Variant::type() const
{
    const auto index = static_cast<std::int32_t>(value_.index());
    // Positions from 11 on move up by one to step over the unused code: Uuid at 11 gives 12 and
    // Null at 14 gives 15.
    return index < 11 ? index : index + 1;
}

std::string Variant::to_string() const
{
    switch (type()) {
    case type_text:
        return std::get<std::string>(value_);
    case type_int16:
        return decimal(std::get<std::int16_t>(value_));
    case type_uint16:
        return decimal(std::get<std::uint16_t>(value_));
    case type_int32:
        return decimal(std::get<std::int32_t>(value_));
    case type_uint32:
        return decimal(std::get<std::uint32_t>(value_));
    case type_double:
        return fixed_six(std::get<double>(value_));
    case type_int64:
        return decimal(std::get<std::int64_t>(value_));
    case type_uint64:
        return decimal(std::get<std::uint64_t>(value_));
    case type_bool:
        return std::get<bool>(value_) ? "true" : "false";
    case type_float:
        return fixed_six(std::get<float>(value_));
    case type_date:
        return fixed_six(std::get<Date_wrapper>(value_).value);
    case type_uuid:
        return uuid_text(std::get<Uuid>(value_));
    default:
        return {};
    }
}

std::int64_t Variant::to_int64() const
{
    switch (type()) {
    case type_text:
        return truncated<std::int64_t>(text_to_double(std::get<std::string>(value_)));
    case type_int16:
        return std::get<std::int16_t>(value_);
    case type_uint16:
        return std::get<std::uint16_t>(value_);
    case type_int32:
        return std::get<std::int32_t>(value_);
    case type_uint32:
        return std::get<std::uint32_t>(value_);
    case type_int64:
        return std::get<std::int64_t>(value_);
    case type_uint64:
        // Values from 2^63 on come out negative: 2^64 - 1 gives -1.
        return static_cast<std::int64_t>(std::get<std::uint64_t>(value_));
    case type_bool:
        return std::get<bool>(value_) ? 1 : 0;
    case type_double:
    case type_float:
    case type_date:
        return truncated<std::int64_t>(to_double());
    default:
        return 0;
    }
}

std::uint64_t Variant::to_uint64() const
{
    switch (type()) {
    case type_text:
        return truncated_unsigned(text_to_double(std::get<std::string>(value_)));
    case type_uint64:
        return std::get<std::uint64_t>(value_);
    case type_double:
    case type_float:
    case type_date:
        return truncated_unsigned(to_double());
    default:
        // Sign-extended for the signed kinds, zero-extended for the others.
        return static_cast<std::uint64_t>(to_int64());
    }
}

std::int32_t Variant::to_int32() const
{
    switch (type()) {
    case type_text:
        // Truncated straight to 32 bits so that large values saturate: the text "3000000000" gives
        // 2147483647, where a uint32 of that value gives -1294967296.
        return truncated<std::int32_t>(text_to_double(std::get<std::string>(value_)));
    case type_double:
    case type_float:
    case type_date:
        return truncated<std::int32_t>(to_double());
    default:
        // uint32 keeps its bits; 64-bit integers their low 32 bits.
        return static_cast<std::int32_t>(static_cast<std::uint32_t>(to_uint64()));
    }
}

double Variant::to_double() const
{
    switch (type()) {
    case type_text:
        return text_to_double(std::get<std::string>(value_));
    case type_double:
        return std::get<double>(value_);
    case type_float:
        return std::get<float>(value_);
    case type_date:
        return std::get<Date_wrapper>(value_).value;
    case type_uint64:
        // Kept apart from the default, where to_int64 would turn values from 2^63 on into negative
        // numbers.
        return static_cast<double>(std::get<std::uint64_t>(value_));
    case type_uuid:
    case type_unknown:
    case type_empty:
    case type_null:
        return 0;
    default:
        return static_cast<double>(to_int64());
    }
}

bool Variant::to_bool() const
{
    if (const auto* value = std::get_if<bool>(&value_))
        return *value;
    // Text is compared, not parsed, so "1" is false and no text throws here.
    if (const auto* text = std::get_if<std::string>(&value_))
        return equals_true_ignoring_case(*text);
    return to_double() != 0;
}

} // namespace Vexa_runtimecore::Map_renderer
