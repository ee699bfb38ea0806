#pragma once

#include "geocoding/storage/Text_block.h"

#include <cstdint>
#include <vector>

namespace Vexa_runtimecore::Geocoding {

class Bit_stream;

// The coded arrays of the locator data, read at the bit stream's present
// position. Each returns the count N and replaces `values`. A count above
// `max_count` or above what the bits left can hold, or a broken coder,
// throws Unsupported_file_format_exception.

// Count as varint 7, a 32-bit array coder, N values. Decoded size 4 N.
std::uint32_t read_coded_uint32_array(Bit_stream& bits, std::vector<std::uint32_t>& values, std::uint32_t max_count);
// Count as varint 15, a 64-bit array coder, N values. Decoded size 8 N.
std::uint32_t read_coded_uint64_array(Bit_stream& bits, std::vector<std::uint64_t>& values, std::uint32_t max_count);
// Count as varint 7; then, unless N = 0, a compressed flag, the byte length
// and the UTF-16 little-endian texts, raw or dictionary-coded. A block over
// Text_block::max_units code units is refused; a text without separator
// throws std::invalid_argument "Invalid array format".
std::uint32_t read_coded_text_array(Bit_stream& bits, Text_block& block, std::uint32_t max_count);

} // namespace Vexa_runtimecore::Geocoding
