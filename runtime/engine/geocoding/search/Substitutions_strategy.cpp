#include "geocoding/search/Substitutions_strategy.h"

#include "geocoding/search/Exact_search_strategy.h"

#include <stdexcept>

namespace Vexa_runtimecore::Geocoding {

void Substitutions_strategy::transitions(std::u16string_view key, std::uint32_t position, Transition_set& out)
{
    if (position >= key.size())
        throw std::out_of_range("Position is out of range");
    out.clear();
    // Later characters take their class and their own case forms: a class
    // built from configured rules need not hold the character itself, and
    // without it a left side such as ST could never match past its first
    // character.
    const std::u16string forms = case_forms(key[position]);
    out.characters = position == 0 ? forms : class_with(classes_, key[position], forms);
}

} // namespace Vexa_runtimecore::Geocoding
