#pragma once

#include <string>

namespace Vexa_runtimecore::Geocoding {

// One member of a synonym group; the group's head chains all its members.
struct Synonym
{
    std::u16string text;
    Synonym* next = nullptr;
};

} // namespace Vexa_runtimecore::Geocoding
