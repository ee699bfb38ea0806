#pragma once

#include "geocoding/common/Variant.h"

#include <string>
#include <vector>

namespace Vexa_runtimecore::Geocoding {

class Terminal_dictionary;
struct Symbol;

// What one parse node of a reference field is compared with a candidate's
// value by, made once per parse: its component text and either the terminal
// matcher with the phrase tags of that text, or the text's synonym
// variants, each with its flags as a list of booleans.
struct Node_comparison
{
    bool prepared = false;
    std::u16string text;
    const Terminal_dictionary* matcher = nullptr;
    std::vector<const Symbol*> matched;
    std::vector<std::u16string> variants;
    std::vector<Variant> variant_flags;
};

} // namespace Vexa_runtimecore::Geocoding
