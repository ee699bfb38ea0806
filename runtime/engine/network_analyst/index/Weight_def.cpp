/*
 * Turns the stored bytes of one weight definition into a Weight_def: a first byte of packed flags,
 * then for integers, floats and doubles a 32-bit count and the listed values. decode works in that
 * order and stops after the first byte for the types without values. The claimed count and the
 * values really read are kept apart, so that a caller can compare count with values_read.
 */
#include "network_analyst/index/Weight_def.h"

#include "network_analyst/index/little_endian.h"

#include "common/errors/Common_exceptions.h"
#include "geodatabase/errors/Geodatabase_exception.h"

#include <algorithm>

namespace Vexa_runtimecore::Geodatabase {

namespace {

template <typename Value, typename Read>
void read_values(
    const std::uint8_t* bytes, std::int64_t available, std::int32_t count, std::vector<Value>& into, Read read)
{
    // The bytes at hand limit the reserve as well as the loop: a count of 1000 with 20 bytes left
    // for doubles gives 2, and the trailing 4 bytes are ignored.
    const std::int64_t fit = std::min<std::int64_t>(count, available / std::int64_t(sizeof(Value)));
    into.reserve(static_cast<std::size_t>(fit));
    for (std::int64_t i = 0; i < fit; ++i)
        into.push_back(read(bytes + i * std::int64_t(sizeof(Value))));
}

} // namespace

std::int32_t Weight_def::decode_type(std::uint8_t byte0)
{
    const std::int32_t type = byte0 & 0x07;
    if (type > 4)
        throw Common::Invalid_argument_exception("Weight_def::decode_type", Common::facility_geodatabase);
    return type;
}

std::int32_t Weight_def::decode_hint(std::uint8_t byte0)
{
    // Bits 3 and 4: 0x1A gives hint 3, while its low three bits give type 2.
    return (byte0 >> 3) & 0x03;
}

Weight_def Weight_def::decode(const std::uint8_t* bytes, std::int64_t length)
{
    if (length < 1)
        throw Transportation_network_corrupt_exception("Weight_codec::populate_weight_codecs");
    Weight_def def;
    def.type = decode_type(bytes[0]);
    def.hint = decode_hint(bytes[0]);
    def.boolean_a = (bytes[0] & 0x20) != 0;
    def.boolean_b = (bytes[0] & 0x40) != 0;
    // Types none and boolean carry no count, so a single byte is a complete definition for them.
    if (def.type < 2)
        return def;
    if (length < 5)
        throw Transportation_network_corrupt_exception("Weight_codec::populate_weight_codecs");
    def.count = little_endian::read_int32(bytes + 1);
    if (def.count < 0)
        throw Transportation_network_corrupt_exception("Weight_codec::populate_weight_codecs");
    const std::uint8_t* values = bytes + 5;
    const std::int64_t available = length - 5;
    if (def.type == 2)
        read_values(values, available, def.count, def.integers, little_endian::read_int32);
    else if (def.type == 3)
        read_values(values, available, def.count, def.floats, little_endian::read_float);
    else
        read_values(values, available, def.count, def.doubles, little_endian::read_double);
    return def;
}

std::int64_t Weight_def::values_read() const noexcept
{
    return static_cast<std::int64_t>(integers.size() + floats.size() + doubles.size());
}

} // namespace Vexa_runtimecore::Geodatabase
