#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace Vexa_runtimecore::Geocoding {

// The parser's working text: the units (a std::u16string is zero-terminated)
// and one exact flag per unit, which a dictionary search must match as it
// stands.
struct Text_buffer
{
    std::u16string text;
    std::vector<bool> exact;
};

} // namespace Vexa_runtimecore::Geocoding
