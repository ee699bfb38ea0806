#pragma once

#include <cstddef>
#include <string_view>

namespace Vexa_runtimecore::Network_analyst::Directions_rule {

// Reads one call, "name(parameter, parameter)", token by token: first the
// function name, then each parameter (a letter or digit, then letters,
// digits, underscores or dots), blanks allowed around parameters and
// commas. Out of its grammar it fails with "Unexpected rule error.".
class Call_scanner
{
public:
    // The text outlives the scanner.
    explicit Call_scanner(std::string_view call);

    // On to the next token: true for the name or a parameter, false at the
    // closing parenthesis or the end. The current token stays as it was
    // when there is none.
    bool next_parameter();
    std::string_view token_text() const noexcept { return token_; }

private:
    enum class State { name, first_parameter, after_parameter, done };

    void skip_blanks();
    void read_parameter();

    std::string_view text_;
    std::size_t position_ = 0;
    State state_ = State::name;
    std::string_view token_;
};

} // namespace Vexa_runtimecore::Network_analyst::Directions_rule
