/*
 * Splits template text into tokens over a borrowed character range, without copying it. scan()
 * skips blanks and line breaks, then chooses by the first character; the branch taken sets the
 * kind, the token's bounds and the position after it. A group comes back whole, its inner text
 * left for another scanner. Malformed input ends in a runtime error.
 */
#include "network_analyst/directions/text/Template_scanner.h"

#include <stdexcept>
#include <string>

namespace Vexa_runtimecore::Network_analyst {

namespace {

// Default classification of the C locale, whatever the process locale:
// bytes above 127 are neither letters nor digits.
bool is_letter(char c) noexcept
{
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z');
}
bool is_digit(char c) noexcept
{
    return c >= '0' && c <= '9';
}
bool is_line_break(char c) noexcept
{
    return c == '\n' || c == '\r';
}

// Quotes the text between the two pointers with a blank before the closing quote: an unclosed
// "{Turn" gives the message followed by "{Turn ".
[[noreturn]] void fail_at(const char* message, const char* from, const char* end)
{
    std::string text(message);
    text += " \"";
    text.append(from, end);
    text += " \"";
    throw std::runtime_error(text);
}

} // namespace

Template_scanner::Template_scanner(const char* begin, const char* end)
    : end_(end)
    , position_(begin)
    , token_start_(begin)
    , token_end_(end)
{ }

std::string_view Template_scanner::token_text() const noexcept
{
    return std::string_view(token_start_, static_cast<std::size_t>(token_end_ - token_start_));
}

bool Template_scanner::scan()
{
    for (;;) {
        // Only spaces and line breaks are skipped. A tab counts as the start of a token and is
        // rejected by the last branch below.
        while (position_ != end_ && *position_ == ' ')
            ++position_;
        if (position_ == end_)
            return false;
        if (!is_line_break(*position_))
            break;
        ++position_;
    }
    // The kind is left alone here: until a branch sets it, it is still the previous token's, which
    // scan_comma relies on.
    token_start_ = token_end_ = position_;
    const char c = *position_;
    if (c == '{')
        scan_text();
    else if (c == '(')
        scan_group();
    else if (c == ')')
        throw std::runtime_error("Unexpected end of expression at");
    else if (c == ',')
        scan_comma();
    else if (c == '@') {
        if (end_ - position_ > 1 && position_[1] == '@') {
            // scan_name skips one marker character, so it must start on the second "@". For
            // "@@Name" the token text is then "Name".
            ++position_;
            scan_name(Template_token::required_variable, "Variable identifier is expected.");
        } else
            scan_name(Template_token::variable, "Variable identifier is expected.");
    } else if (c == '#')
        scan_name(Template_token::token_reference, "Token identifier is expected");
    else if (is_digit(c)) {
        kind_ = Template_token::number;
        while (position_ != end_ && is_digit(*position_))
            ++position_;
        token_end_ = position_;
    } else if (is_letter(c)) {
        kind_ = Template_token::identifier;
        position_ = token_end_ = run_of_word_characters(position_ + 1);
    } else
        throw std::runtime_error("Token identifier is expected");
    return true;
}

void Template_scanner::scan_text()
{
    const char* close = position_ + 1;
    // The first closing brace ends the literal whatever was opened inside: "{a{b}" gives the text
    // "a{b".
    while (close != end_ && *close != '}')
        ++close;
    if (close == end_)
        fail_at("Unexpected end of expression at", position_, end_);
    kind_ = Template_token::text;
    token_start_ = position_ + 1;
    token_end_ = close;
    position_ = close + 1;
}

void Template_scanner::scan_group()
{
    // Parentheses inside a literal's braces do not count; braces do not nest.
    std::int64_t depth = 0;
    std::int64_t brace_depth = 0;
    // Starts on the opening parenthesis, so depth is 1 before a closing one can be met. In "(a (b)
    // c)" it runs 1, 2, 1, 0 and the token is "a (b) c".
    const char* at = position_;
    for (; at != end_; ++at) {
        if (*at == '{')
            ++brace_depth;
        else if (*at == '}')
            --brace_depth;
        else if (brace_depth == 0 && *at == '(')
            ++depth;
        else if (brace_depth == 0 && *at == ')' && --depth == 0)
            break;
    }
    // The quoted text begins after the parenthesis, whereas scan_text quotes its opening brace
    // too.
    if (at == end_)
        fail_at("Unexpected end of expression at", position_ + 1, end_);
    kind_ = Template_token::group;
    token_start_ = position_ + 1;
    token_end_ = at;
    position_ = at + 1;
}

void Template_scanner::scan_comma()
{
    // Refuses a comma whose previous token was also a comma. One at the very start passes, because
    // a fresh scanner's kind is group.
    if (kind_ == Template_token::comma)
        fail_at("Comma symbol is unexpected at", position_, end_);
    kind_ = Template_token::comma;
    ++position_;
    while (position_ != end_ && *position_ == ' ')
        ++position_;
    token_start_ = token_end_ = position_;
}

// Reads the name after a one-character marker. Unlike a bare identifier, it may begin with a digit
// or an underscore, but it may not be empty: "@ Name" throws the given message.
void Template_scanner::scan_name(std::int32_t kind, const char* message)
{
    kind_ = kind;
    token_start_ = position_ + 1;
    token_end_ = run_of_word_characters(token_start_);
    if (token_end_ == token_start_)
        throw std::runtime_error(message);
    position_ = token_end_;
}

const char* Template_scanner::run_of_word_characters(const char* from) const noexcept
{
    while (from != end_ && (is_letter(*from) || is_digit(*from) || *from == '_'))
        ++from;
    return from;
}

std::uint64_t token_key(std::int32_t kind, std::string_view text)
{
    constexpr std::uint64_t prime = 0x100000001b3ULL;
    // The kind is mixed in ahead of the text, so equal names of different kinds, such as "@Name"
    // and "#Name", start from different states.
    std::uint64_t h = 0xcbf29ce484222325ULL ^ static_cast<std::uint64_t>(static_cast<std::int64_t>(kind));
    h *= prime;
    for (const char c : text) {
        // The byte as a signed 8-bit number, sign-extended, whatever the
        // signedness of char.
        const auto b = static_cast<std::int64_t>(static_cast<std::int8_t>(static_cast<unsigned char>(c)));
        h = (h ^ static_cast<std::uint64_t>(b)) * prime;
    }
    // The signed shift copies the top bit downward, so when that bit is set the upper half of the
    // result is inverted as well. An unsigned shift would give different keys.
    return h ^ static_cast<std::uint64_t>(static_cast<std::int64_t>(h) >> 32);
}

} // namespace Vexa_runtimecore::Network_analyst
