/*
 * Cuts a rule into operands, operators and parentheses from left to right and refuses a malformed
 * order on the way. operand_expected_ selects the step that reads the next token, so operands and
 * binary operators have to alternate, while depth_ counts the open parentheses. Tokens come out in
 * text order with no precedence applied, and a whole call is one token.
 */
#include "network_analyst/directions/rules/Rule_scanner.h"

#include "network_analyst/directions/rules/rule_characters.h"

namespace Vexa_runtimecore::Network_analyst::Directions_rule {

namespace {

bool is_call_parameter_character(char c) noexcept
{
    return is_rule_name_character(c) || c == ' ' || c == ',';
}

} // namespace

Rule_scanner::Rule_scanner(std::string_view text)
    : text_(text)
{ }

bool Rule_scanner::next_token()
{
    while (position_ < text_.size() && text_[position_] == ' ')
        ++position_;
    if (position_ >= text_.size()) {
        // A rule may not stop after And, Or or Not, nor with a parenthesis still open.
        if (operand_pending_ || depth_ != 0)
            throw_unexpected_rule_error();
        return false;
    }
    // Cleared before the step, since Not, And and Or set it again.
    operand_pending_ = false;
    if (operand_expected_)
        operand_step();
    else
        operator_step();
    return true;
}

void Rule_scanner::operand_step()
{
    const char c = text_[position_];
    if (c == '(') {
        ++position_;
        kind_ = Rule_token::open_parenthesis;
        if (!may_open_)
            throw_unexpected_rule_error();
        ++depth_;
        just_opened_ = true;
        return;
    }
    if (c == '@') {
        // The token starts past the @, leaving the bare name.
        const std::size_t start = ++position_;
        if (position_ >= text_.size() || !is_rule_letter(text_[position_]))
            throw_unexpected_rule_error();
        while (position_ < text_.size() && is_rule_name_character(text_[position_]))
            ++position_;
        token_ = text_.substr(start, position_ - start);
        kind_ = Rule_token::fact_reference;
        may_open_ = just_opened_ = false;
        operand_expected_ = false;
        return;
    }
    // The blank belongs to the word: "Notice(A)" does not match and is read as a call.
    if (at("Not ")) {
        // "Not Not @A" is refused, but "Not (Not @A)" passes, because the parenthesis has changed
        // kind_.
        if (kind_ == Rule_token::not_operator)
            throw_unexpected_rule_error();
        position_ += 4;
        kind_ = Rule_token::not_operator;
        operand_pending_ = may_open_ = true;
        just_opened_ = false;
        return;
    }
    const std::size_t length = call_length();
    if (length == 0)
        throw_unexpected_rule_error();
    token_ = text_.substr(position_, length);
    position_ += length;
    kind_ = Rule_token::call;
    may_open_ = just_opened_ = false;
    operand_expected_ = false;
}

void Rule_scanner::operator_step()
{
    if (at("Or ") || at("And ")) {
        const bool is_or = at("Or ");
        position_ += is_or ? 3 : 4;
        kind_ = is_or ? Rule_token::or_operator : Rule_token::and_operator;
        operand_pending_ = may_open_ = true;
        operand_expected_ = true;
        return;
    }
    // operand_expected_ stays false, so only an operator, another closing parenthesis or the end
    // can follow.
    if (text_[position_] == ')') {
        ++position_;
        kind_ = Rule_token::close_parenthesis;
        if (just_opened_ || depth_ == 0)
            throw_unexpected_rule_error();
        may_open_ = false;
        --depth_;
        return;
    }
    throw_unexpected_rule_error();
}

bool Rule_scanner::at(std::string_view word) const noexcept
{
    // Near the end substr returns fewer characters, so the comparison fails without reading past
    // the text.
    return text_.substr(position_, word.size()) == word;
}

std::size_t Rule_scanner::call_length() const noexcept
{
    std::size_t p = position_;
    if (p >= text_.size() || !is_rule_letter(text_[p]))
        return 0;
    while (p < text_.size() && is_rule_name_character(text_[p]))
        ++p;
    if (p >= text_.size() || text_[p] != '(')
        return 0;
    ++p;
    // Only the characters are screened, not their order: "f(,,)" gets a length here and is
    // rejected by Call_scanner.
    while (p < text_.size() && is_call_parameter_character(text_[p]))
        ++p;
    if (p >= text_.size() || text_[p] != ')')
        return 0;
    // Counts the name and both parentheses: for "changed(A) And @B" the length is 10.
    return p + 1 - position_;
}

} // namespace Vexa_runtimecore::Network_analyst::Directions_rule
