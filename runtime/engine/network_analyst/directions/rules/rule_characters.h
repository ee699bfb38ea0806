#pragma once

namespace Vexa_runtimecore::Network_analyst::Directions_rule {

// The character classes of the rule language and its syntax error, ASCII only and independent of
// the locale: bytes above 127 are neither letters nor digits.
constexpr bool is_rule_letter(char c) noexcept
{
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z');
}
constexpr bool is_rule_digit(char c) noexcept
{
    return c >= '0' && c <= '9';
}
constexpr bool is_rule_name_character(char c) noexcept
{
    return is_rule_letter(c) || is_rule_digit(c) || c == '_';
}

// The runtime error "Unexpected rule error." of every text outside the
// language.
[[noreturn]] void throw_unexpected_rule_error();

} // namespace Vexa_runtimecore::Network_analyst::Directions_rule
