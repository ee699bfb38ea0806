/*
 * Splits one buffer into texts in place: the first count units are overwritten with start
 * positions, and each text's end becomes a zero unit. text depends on that terminator for the
 * length, and its view lasts only while the buffer does.
 */
#include "geocoding/storage/Text_block.h"

#include <stdexcept>

namespace Vexa_runtimecore::Geocoding {

Text_block::Text_block(std::vector<char16_t> units, std::uint32_t count)
    : units_(std::move(units))
    , count_(count)
{
    std::size_t at = count;
    for (std::uint32_t i = 0; i < count; ++i) {
        std::size_t end = at;
        while (end < units_.size() && units_[end] != u'\n' && units_[end] != u'\0')
            ++end;
        if (end >= units_.size())
            throw std::invalid_argument("Invalid array format");
        units_[end] = u'\0';
        units_[i] = static_cast<char16_t>(at);
        at = end + 1;
    }
}

std::u16string_view Text_block::text(std::uint32_t index) const
{
    const char16_t* start = units_.data() + units_[index];
    return std::u16string_view(start);
}

} // namespace Vexa_runtimecore::Geocoding
