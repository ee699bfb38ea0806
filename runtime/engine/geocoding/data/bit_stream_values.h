#pragma once

#include "geocoding/storage/Bit_stream.h"

#include <cstdint>
#include <cstring>

namespace Vexa_runtimecore::Geocoding {

// An IEEE 754 double stored in the locator data as two 32-bit values, low word first.
inline double read_double(Bit_stream& bits)
{
    const std::uint64_t low = bits.read_uint32();
    const std::uint64_t word = low | std::uint64_t(bits.read_uint32()) << 32;
    double value;
    std::memcpy(&value, &word, sizeof value);
    return value;
}

} // namespace Vexa_runtimecore::Geocoding
