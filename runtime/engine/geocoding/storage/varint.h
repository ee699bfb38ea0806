#pragma once

#include <cstdint>

namespace Vexa_runtimecore::Geocoding {

class Bit_stream;

// Variable-length integers: groups of `width` bits, group i at bit offset
// i * width, each followed by a continuation bit (1: another group follows).
// The 32-bit form keeps the offset modulo 32; the 64-bit form drops groups
// at offsets of 64 or more.
std::uint32_t read_varint32(Bit_stream& bits, unsigned width);
std::uint64_t read_varint64(Bit_stream& bits, unsigned width);

} // namespace Vexa_runtimecore::Geocoding
