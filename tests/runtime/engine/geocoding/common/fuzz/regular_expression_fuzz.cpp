// Fuzz entry: the first byte splits the input's UTF-16 code units into a
// pattern and a text. Compiling succeeds or throws std::invalid_argument;
// matching at every position of the text never throws and never moves
// past its end.

#include "geocoding/common/Regular_expression.h"
#include "utf16_units.h"

#include <algorithm>
#include <cstdlib>
#include <stdexcept>
#include <string>

namespace Geocoding = Vexa_runtimecore::Geocoding;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size == 0)
        return 0;
    const std::u16string units = utf16_units(data + 1, size - 1);
    const size_t split = units.empty() ? 0 : data[0] % (units.size() + 1);
    const std::u16string pattern = units.substr(0, split);
    std::u16string text = units.substr(split);
    text.erase(std::remove(text.begin(), text.end(), u'\0'), text.end());
    try {
        const Geocoding::Regular_expression expression(pattern);
        for (size_t start = 0; start <= text.size(); ++start) {
            const char16_t* position = text.c_str() + start;
            if (expression.match(position)
                && (position < text.c_str() + start || position > text.c_str() + text.size()))
                std::abort();
        }
    } catch (const std::invalid_argument&) { }
    return 0;
}
