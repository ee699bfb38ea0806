// Fuzz entry: the first byte chooses literal mode, the rest are UTF-16
// code units (little-endian) of a set text. Building succeeds or throws
// std::invalid_argument; membership never reads outside the set.

#include "geocoding/common/Charset.h"
#include "utf16_units.h"

#include <stdexcept>
#include <string>

namespace Geocoding = Vexa_runtimecore::Geocoding;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size == 0)
        return 0;
    const std::u16string text = utf16_units(data + 1, size - 1);
    try {
        const Geocoding::Charset set(text, (data[0] & 1) != 0);
        unsigned members = 0;
        for (std::uint32_t c = 0; c < 0x10000; c += 97)
            members += set.contains(static_cast<char16_t>(c));
        for (char16_t c : text)
            members += set.contains(c);
        (void)members;
    } catch (const std::invalid_argument&) { }
    return 0;
}
