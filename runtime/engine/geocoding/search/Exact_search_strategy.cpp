#include "geocoding/search/Exact_search_strategy.h"

#include "geocoding/common/text_fold.h"

#include <stdexcept>

namespace Vexa_runtimecore::Geocoding {

std::u16string case_forms(char16_t c)
{
    const char16_t up = to_upper_unit(c);
    const char16_t lo = to_lower_unit(c);
    if (up == lo)
        return std::u16string(1, up);
    return up < lo ? std::u16string { up, lo } : std::u16string { lo, up };
}

void Exact_search_strategy::transitions(std::u16string_view key, std::uint32_t position, Transition_set& out)
{
    if (position >= key.size())
        throw std::out_of_range("Index is out of range");
    out.clear();
    // Sorted like every other transition set, so that membership stays a
    // binary search whichever form is the smaller.
    out.characters = case_forms(key[position]);
}

} // namespace Vexa_runtimecore::Geocoding
