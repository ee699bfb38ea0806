#pragma once

#include <cstdint>

// The variable-length unsigned integers of the adjacency, turn and edge-chain
// records.
namespace Vexa_runtimecore::Geodatabase {

// Reads one packed integer at at into value; the top bits of the first byte
// give its length (1 to 4 bytes, big-endian payload). Returns the position
// after it, or null when it would run past end.
const std::uint8_t* read_packed_int(const std::uint8_t* at, const std::uint8_t* end, std::int32_t& value) noexcept;

} // namespace Vexa_runtimecore::Geodatabase
