/*
 * Turns a label expression into tokens and the tokens into label text. parse_template splits at
 * the brackets once, so that its result can be evaluated again for other features;
 * evaluate_template looks up each bracketed name and appends the value through value_to_text.
 * Literal tokens, the error token among them, are copied as they stand. No state is kept between
 * calls, and a value of an unsupported type ends the evaluation with an exception.
 */
#include "cim_rasterizer/dictionary/label_text.h"

#include "common/errors/Common_exceptions.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <charconv>
#include <cmath>
#include <cstdint>

namespace Vexa_runtimecore::Cim_rule_engine {

namespace {

constexpr char error_token[] = "*ERROR*";

// Upper case by the process's C locale, as the symbology's names are compared.
bool equal_ignoring_case(const std::string& a, const std::string& b)
{
    if (a.size() != b.size())
        return false;
    for (std::size_t i = 0; i < a.size(); ++i) {
        // The casts are needed because toupper is undefined for negative char values, which bytes
        // from 0x80 up can be.
        if (std::toupper(static_cast<unsigned char>(a[i])) != std::toupper(static_cast<unsigned char>(b[i])))
            return false;
    }
    return true;
}

template <typename Number>
std::string integer_text(Number number)
{
    // Large enough for any 64-bit value: the longest decimal form has 20 characters, sign
    // included. The error code of to_chars is therefore not looked at.
    std::array<char, 24> buffer {};
    const auto end = std::to_chars(buffer.data(), buffer.data() + buffer.size(), number).ptr;
    return std::string(buffer.data(), end);
}

// %.*g without the locale; "nan" and "inf" keep the sign bit's "-".
template <typename Real>
std::string real_text(Real real, int digits)
{
    if (std::isnan(real))
        return std::signbit(real) ? "-nan" : "nan";
    std::array<char, 64> buffer {};
    // With 17 digits the longest form takes about 24 characters, such as
    // "-1.2345678901234567e-300", so 64 cannot overflow.
    const auto end
        = std::to_chars(buffer.data(), buffer.data() + buffer.size(), real, std::chars_format::general, digits).ptr;
    return std::string(buffer.data(), end);
}

// any_cast on a pointer gives null on a type mismatch instead of throwing, and it matches the
// exact type only, without integer conversions. Hence each supported type has to be tried by
// itself.
template <typename Number>
bool append_integer(const std::any& value, std::string& text)
{
    if (const auto* number = std::any_cast<Number>(&value)) {
        text = integer_text(*number);
        return true;
    }
    return false;
}

template <typename... Numbers>
bool append_any_integer(const std::any& value, std::string& text)
{
    // The fold stops at the first type that matches; text is untouched when none does.
    return (append_integer<Numbers>(value, text) || ...);
}

bool has_alphanumeric(const std::string& text)
{
    for (const char c : text) {
        if (std::isalnum(static_cast<unsigned char>(c)))
            return true;
    }
    return false;
}

} // namespace

// "Unit [A]" gives the literal "Unit " and the attribute "A"; "x [A" gives "x " and "*ERROR*". A
// "]" without an open bracket stays literal, and "[]" gives an attribute with an empty name. Empty
// literals are not stored.
Label_template parse_template(const std::string& expression)
{
    Label_template tokens;
    std::size_t position = 0;
    while (position < expression.size()) {
        const std::size_t open = expression.find('[', position);
        if (open == std::string::npos) {
            tokens.push_back({ expression.substr(position), false });
            break;
        }
        if (open > position)
            tokens.push_back({ expression.substr(position, open - position), false });
        const std::size_t close = expression.find(']', open);
        if (close == std::string::npos) {
            tokens.push_back({ error_token, false });
            break;
        }
        tokens.push_back({ expression.substr(open + 1, close - open - 1), true });
        position = close + 1;
    }
    return tokens;
}

std::string evaluate_template(const Label_template& parsed, const Attributes& attributes)
{
    std::string result;
    bool names_attributes = false;
    bool attribute_gave_text = false;
    for (const Template_token& token : parsed) {
        if (!token.is_attribute) {
            result += token.text;
            continue;
        }
        names_attributes = true;
        const auto match = std::find_if(attributes.begin(), attributes.end(),
            [&](const auto& attribute) { return equal_ignoring_case(attribute.first, token.text); });
        // An attribute without a value counts as missing; passed on, it would make value_to_text
        // throw. A later attribute of the same name is not tried.
        if (match == attributes.end() || !match->second.has_value())
            continue;
        const std::string text = value_to_text(match->second);
        attribute_gave_text = attribute_gave_text || !text.empty();
        result += text;
    }
    // Drops separators left over from missing values. "Unit [A]" without A keeps "Unit " because
    // it has letters, a value "-" is kept because an attribute gave it, and a template without
    // attributes is never cleared.
    if (names_attributes && !attribute_gave_text && !has_alphanumeric(result))
        result.clear();
    return result;
}

std::string value_to_text(const std::any& value)
{
    std::string text;
    // long and long long are both listed because they are distinct types to std::any even where
    // they have the same size.
    if (append_any_integer<std::int16_t, std::uint16_t, std::int32_t, std::uint32_t, long, unsigned long, long long,
            unsigned long long>(value, text))
        return text;
    if (const auto* flag = std::any_cast<bool>(&value))
        return *flag ? "1" : "0";
    // 9 and 17 digits are enough to tell any two floats or doubles apart, at the price of forms
    // such as 0.10000000000000001 for the double 0.1; 2.5 stays "2.5".
    if (const auto* real = std::any_cast<float>(&value))
        return real_text(*real, 9);
    if (const auto* real = std::any_cast<double>(&value))
        return real_text(*real, 17);
    if (const auto* characters = std::any_cast<const char*>(&value))
        return *characters != nullptr ? std::string(*characters) : std::string();
    if (const auto* characters = std::any_cast<char*>(&value))
        return *characters != nullptr ? std::string(*characters) : std::string();
    if (const auto* string = std::any_cast<std::string>(&value))
        return *string;
    throw Common::Conversion_failed_exception("Data type Unknown", Common::facility_common);
}

} // namespace Vexa_runtimecore::Cim_rule_engine
