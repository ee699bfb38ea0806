#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace Vexa_runtimecore::Geocoding {

// Walks the characters of a word and then of each alternative spelling of
// it: next_char is true on each character, false once at the end of every
// spelling, and false again (with no current character) after the last, when
// the next call starts over at the word.
class Word_alternatives_cursor
{
public:
    Word_alternatives_cursor(std::u16string text, std::vector<std::u16string> alternatives)
        : text_(std::move(text))
        , alternatives_(std::move(alternatives))
    { }

    bool next_char();
    // The character the cursor stands on; 0 at the end of a spelling or before the first step.
    char16_t current_char() const { return current_ ? *current_ : 0; }

private:
    std::u16string text_;
    std::vector<std::u16string> alternatives_;
    const char16_t* current_ = nullptr; // null before the first step and after the last spelling
    std::uint32_t next_alternative_ = 0;
};

} // namespace Vexa_runtimecore::Geocoding
