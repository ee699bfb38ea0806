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
    std::u16string characters(extra);
    // A character without a class stands only for itself; no entry is
    // added for it, so hostile queries cannot grow the table.
    if (const auto found = classes.find(c); found != classes.end())
        characters += found->second.characters;
    sort_unique(characters);
    return characters;
}

} // namespace Vexa_runtimecore::Geocoding
