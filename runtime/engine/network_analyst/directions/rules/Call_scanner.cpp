/*
 * Splits a single call into its name and parameters with a small state machine, one token per
 * step. The name comes first and takes the opening parenthesis with it; then parameters and commas
 * alternate until a closing parenthesis or the end of the text moves the scanner to done, where it
 * stays. Tokens are views into the given text, not copies.
 */
#include "network_analyst/directions/rules/Call_scanner.h"

#include "network_analyst/directions/rules/rule_characters.h"

namespace Vexa_runtimecore::Network_analyst::Directions_rule {

Call_scanner::Call_scanner(std::string_view call)
    : text_(call)
{ }

bool Call_scanner::next_parameter()
{
    switch (state_) {
    case State::name: {
        const std::size_t start = position_;
        // No blanks are skipped here: the name starts at the first character and the parenthesis
        // follows it directly.
        if (position_ >= text_.size() || !is_rule_letter(text_[position_]))
            throw_unexpected_rule_error();
        while (position_ < text_.size() && is_rule_name_character(text_[position_]))
            ++position_;
        if (position_ >= text_.size() || text_[position_] != '(')
            throw_unexpected_rule_error();
        token_ = text_.substr(start, position_ - start);
        ++position_;
        state_ = State::first_parameter;
        return true;
    }
    case State::first_parameter:
        skip_blanks();
        // An empty list is accepted only at this point: "f()" ends here, while "f(a, )" throws,
        // because after a comma read_parameter must find a parameter.
        if (position_ >= text_.size() || text_[position_] == ')') {
            state_ = State::done;
            return false;
        }
        read_parameter();
        return true;
    case State::after_parameter:
        skip_blanks();
        if (position_ >= text_.size() || text_[position_] == ')') {
            state_ = State::done;
            return false;
        }
        if (text_[position_] != ',')
            throw_unexpected_rule_error();
        ++position_;
        skip_blanks();
        read_parameter();
        return true;
    case State::done:
        break;
    }
    return false;
}

void Call_scanner::skip_blanks()
{
    while (position_ < text_.size() && text_[position_] == ' ')
        ++position_;
}

void Call_scanner::read_parameter()
{
    const std::size_t start = position_;
    if (position_ >= text_.size() || !(is_rule_letter(text_[position_]) || is_rule_digit(text_[position_])))
        throw_unexpected_rule_error();
    while (position_ < text_.size() && (is_rule_name_character(text_[position_]) || text_[position_] == '.'))
        ++position_;
    token_ = text_.substr(start, position_ - start);
    state_ = State::after_parameter;
}

} // namespace Vexa_runtimecore::Network_analyst::Directions_rule
