#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace Vexa_runtimecore::Geocoding {

// A multi-character replacement starting at a query position: the
// dictionary-side text and the number of query characters it stands for.
struct Substitution_step
{
    std::u16string text;
    std::uint32_t query_length = 0;
};

// What a strategy allows at one query position.
struct Transition_set
{
    std::u16string characters; // allowed dictionary characters, sorted and unique
    bool may_skip = false; // the query character may be skipped
    bool may_insert = false; // an extra dictionary character may come first
    std::vector<Substitution_step> substitutions;

    void clear()
    {
        characters.clear();
        may_skip = false;
        may_insert = false;
        substitutions.clear();
    }
    bool allows(char16_t c) const;
};

} // namespace Vexa_runtimecore::Geocoding
