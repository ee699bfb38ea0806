#include "geocoding/storage/coded_arrays.h"

#include "geocoding/storage/Bit_stream.h"
#include "geocoding/storage/Coded_value_reader.h"
#include "geocoding/storage/format_check.h"
#include "geocoding/storage/varint.h"

namespace Vexa_runtimecore::Geocoding {

namespace {

template <typename T>
std::uint32_t read_values(Bit_stream& bits, std::vector<T>& values, std::uint32_t max_count, unsigned count_width,
    Coded_value_reader::Form form)
{
    const std::uint32_t count = read_varint32(bits, count_width);
    check_format(count <= max_count);
    Coded_value_reader reader;
    reader.load(bits, form);
    // Values that take no bits (one leaf, no repeat bits) are bounded by
    // `max_count` alone.
    if (reader.min_value_bits() > 0)
        check_format(count <= bits.remaining_bits() / reader.min_value_bits());
    values.clear();
    reader.read_values(bits, values, count);
    return count;
}

// Literals and back references until the end token, into exactly `out`'s
// bytes: a reference before the start or output past the end is refused.
void read_dictionary_coded(Bit_stream& bits, std::vector<std::uint8_t>& out)
{
    Coded_value_reader distances;
    distances.load(bits, Coded_value_reader::Form::array32);
    Coded_value_reader lengths;
    lengths.load(bits, Coded_value_reader::Form::array32);
    // Every token adds a byte or takes a bit, so this many end any input.
    const std::uint64_t max_tokens = out.size() + bits.remaining_bits() + 1;
    std::size_t at = 0;
    for (std::uint64_t token = 0;; ++token) {
        check_format(token < max_tokens);
        if (!bits.read_bit()) {
            check_format(at < out.size());
            out[at++] = static_cast<std::uint8_t>(bits.read_value(8));
            continue;
        }
        const std::uint64_t distance = distances.read(bits).value;
        if (distance == 0)
            return;
        const std::uint64_t length = lengths.read(bits).value;
        check_format(distance <= at && length <= out.size() - at);
        // Byte by byte: a distance shorter than the length repeats.
        for (std::uint64_t i = 0; i < length; ++i, ++at)
            out[at] = out[at - distance];
    }
}

} // namespace

std::uint32_t read_coded_uint32_array(Bit_stream& bits, std::vector<std::uint32_t>& values, std::uint32_t max_count)
{
    return read_values(bits, values, max_count, 7, Coded_value_reader::Form::array32);
}

std::uint32_t read_coded_uint64_array(Bit_stream& bits, std::vector<std::uint64_t>& values, std::uint32_t max_count)
{
    return read_values(bits, values, max_count, 15, Coded_value_reader::Form::array64);
}

std::uint32_t read_coded_text_array(Bit_stream& bits, Text_block& block, std::uint32_t max_count)
{
    const std::uint32_t count = read_varint32(bits, 7);
    check_format(count <= max_count);
    if (count == 0) {
        block = Text_block();
        return 0;
    }
    const bool compressed = bits.read_bit();
    const std::uint64_t byte_length = read_varint32(bits, compressed ? 5 : 7);
    check_format(count + (byte_length + 1) / 2 <= Text_block::max_units);
    if (!compressed)
        check_format(byte_length * 8 <= bits.remaining_bits());
    std::vector<std::uint8_t> bytes(byte_length);
    if (compressed)
        read_dictionary_coded(bits, bytes);
    else
        bits.read_bits(bytes.data(), byte_length * 8);
    std::vector<char16_t> units(count + (byte_length + 1) / 2, u'\0');
    for (std::size_t i = 0; i < bytes.size(); ++i)
        units[count + i / 2] = static_cast<char16_t>(units[count + i / 2] | (bytes[i] << (8 * (i % 2))));
    block = Text_block(std::move(units), count);
    return count;
}

} // namespace Vexa_runtimecore::Geocoding
