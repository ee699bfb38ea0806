/*
 * Turns stored field numbers into locator positions and refuses numbers or counts that the data
 * cannot support.
 */
#include "geocoding/data/field_map.h"

#include "geocoding/common/Geocode_exceptions.h"
#include "geocoding/storage/Bit_stream.h"

namespace Vexa_runtimecore::Geocoding {

std::uint32_t map_field(const Field_map& map, std::uint32_t number)
{
    if (number >= map.size())
        throw Unsupported_file_format_exception();
    return map[number];
}

std::vector<std::uint32_t> read_field_positions(Bit_stream& bits, std::uint32_t count, const Field_map& map)
{
    // Multiplying in 64 bits matters: a count of 134217728 times 32 would wrap to 0 in 32 bits and
    // pass.
    if (std::uint64_t(count) * 32 > bits.remaining_bits())
        throw Unsupported_file_format_exception();
    std::vector<std::uint32_t> positions(count);
    for (auto& position : positions)
        position = map_field(map, bits.read_uint32());
    return positions;
}

} // namespace Vexa_runtimecore::Geocoding
