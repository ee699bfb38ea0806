#pragma once

#include <cstdint>
#include <vector>

namespace Vexa_runtimecore::Geocoding {

class Bit_stream;

// Translates the field numbers stored in a locator data part into the
// locator's field positions: entry n is the position of stored field n.
using Field_map = std::vector<std::uint32_t>;

// The position of stored field `number`; a number at or past the map's size
// throws Unsupported_file_format_exception.
std::uint32_t map_field(const Field_map& map, std::uint32_t number);

// `count` stored field numbers read from `bits`, translated. A count that
// the bits left cannot hold throws Unsupported_file_format_exception before
// anything is allocated.
std::vector<std::uint32_t> read_field_positions(Bit_stream& bits, std::uint32_t count, const Field_map& map);

} // namespace Vexa_runtimecore::Geocoding
