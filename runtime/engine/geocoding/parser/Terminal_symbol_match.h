#pragma once

#include "geocoding/configuration/Terminal_dictionary.h"

#include <cstdint>
#include <string_view>
#include <vector>

namespace Vexa_runtimecore::Geocoding {

class Charset;

// The phrases of a terminal symbol that the text starts with at one place,
// shortest first, taken one at a time as the grammar walk retries: the
// symbol's trie walked with the text's units upper-cased. The walk's state
// (node and place) is what a retry resumes from.
class Terminal_symbol_match
{
public:
    // The dictionary and the text must outlive the match.
    Terminal_symbol_match(const Terminal_dictionary& dictionary, const char16_t* start)
        : dictionary_(dictionary)
        , position_(start)
    { }

    // The end of the next phrase whose following unit passes the right
    // boundary mode; false when no longer phrase is left.
    bool next(std::uint8_t right_mode, const Charset* separators, const char16_t*& end);

    // The tags of the phrase the whole text spells, upper-cased unit by
    // unit; none when it spells no phrase or a phrase outside every tag.
    static std::vector<const Symbol*> phrase_tags(const Terminal_dictionary& dictionary, std::u16string_view text);

private:
    const Terminal_dictionary& dictionary_;
    std::uint32_t node_ = Terminal_dictionary::none;
    const char16_t* position_;
    bool spent_ = false;
};

} // namespace Vexa_runtimecore::Geocoding
