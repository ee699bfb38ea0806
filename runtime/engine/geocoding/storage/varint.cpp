/*
 * Joins bit groups into an integer, lowest group first: at width 7, groups 44 and 2 give 44 + 2 *
 * 128 = 300.
 */
#include "geocoding/storage/varint.h"

#include "geocoding/storage/Bit_stream.h"

namespace Vexa_runtimecore::Geocoding {

std::uint32_t read_varint32(Bit_stream& bits, unsigned width)
{
    std::uint32_t value = 0;
    unsigned shift = 0;
    do {
        value |= static_cast<std::uint32_t>(bits.read_value(width) << (shift % 32));
        shift += width;
    } while (bits.read_bit());
    return value;
}

std::uint64_t read_varint64(Bit_stream& bits, unsigned width)
{
    std::uint64_t value = 0;
    std::uint64_t shift = 0;
    do {
        const std::uint64_t group = bits.read_value(width);
        // A shift of 64 or more is undefined in C++; the group is still read, so the stream stays
        // aligned.
        if (shift < 64)
            value |= group << shift;
        shift += width;
    } while (bits.read_bit());
    return value;
}

} // namespace Vexa_runtimecore::Geocoding
