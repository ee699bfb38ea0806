/*
 * Moves two indices inwards past white space and copies what lies between.
 */
#include "geocoding/methods/trim_wide_text.h"

#include "geocoding/common/text_fold.h"

namespace Vexa_runtimecore::Geocoding {

std::u16string trim_wide_text(const std::u16string& text)
{
    std::size_t start = 0;
    std::size_t end = text.size();
    while (start < end && is_space_unit(text[start]))
        ++start;
    // Stopping at start makes an all-white text come out empty.
    while (end > start && is_space_unit(text[end - 1]))
        --end;
    return text.substr(start, end - start);
}

} // namespace Vexa_runtimecore::Geocoding
