#include "geocoding/search/character_classes.h"

#include <algorithm>

namespace Vexa_runtimecore::Geocoding {

void sort_unique(std::u16string& characters)
{
    std::sort(characters.begin(), characters.end());
    characters.erase(std::unique(characters.begin(), characters.end()), characters.end());
}

std::u16string class_with(const Character_classes& classes, char16_t c, std::u16string_view extra)
{
    // A character without a class stands only for itself; no entry is
    // added for it, so hostile queries cannot grow the table.
    const auto found = classes.find(c);
    if (found == classes.end()) {
        std::u16string characters(extra);
        sort_unique(characters);
        return characters;
    }
    // Classes are kept sorted and usually hold the character's own forms
    // already: insert only what is missing, in place.
    std::u16string characters = found->second.characters;
    insert_sorted(characters, extra);
    return characters;
}

void insert_sorted(std::u16string& characters, std::u16string_view extra)
{
    for (char16_t e : extra) {
        const auto at = std::lower_bound(characters.begin(), characters.end(), e);
        if (at == characters.end() || *at != e)
            characters.insert(at, e);
    }
}

} // namespace Vexa_runtimecore::Geocoding
