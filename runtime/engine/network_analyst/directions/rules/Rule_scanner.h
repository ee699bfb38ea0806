#pragma once

#include <cstddef>
#include <cstdint>
#include <string_view>

namespace Vexa_runtimecore::Network_analyst::Directions_rule {

// The token kinds of rule texts; among the operators a larger number binds
// tighter.
enum class Rule_token : std::int32_t {
    none = 0,
    open_parenthesis = 1,
    close_parenthesis = 2,
    or_operator = 3,
    and_operator = 4,
    not_operator = 5,
    call = 6,
    fact_reference = 9,
};

// Cuts a rule text into its tokens: calls "name(...)", fact references
// "@Name", the operators "Not ", "And " and "Or " (each with its one
// space), and parentheses, with spaces between. Any text outside the
// language is the runtime error "Unexpected rule error.".
class Rule_scanner
{
public:
    // The text outlives the scanner.
    explicit Rule_scanner(std::string_view text);

    // False once the text is used up and the expression complete.
    bool next_token();
    Rule_token kind() const noexcept { return kind_; }
    // The whole call, or the fact's name without "@".
    std::string_view token_text() const noexcept { return token_; }

private:
    void operand_step();
    void operator_step();
    bool at(std::string_view word) const noexcept;
    // The length of a call at the position, 0 when none stands there.
    std::size_t call_length() const noexcept;

    std::string_view text_;
    std::size_t position_ = 0;
    std::string_view token_;
    Rule_token kind_ = Rule_token::none;
    bool operand_expected_ = true;
    bool operand_pending_ = true;
    bool may_open_ = true;
    bool just_opened_ = true;
    std::int64_t depth_ = 0;
};

} // namespace Vexa_runtimecore::Network_analyst::Directions_rule
