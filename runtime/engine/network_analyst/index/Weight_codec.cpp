/*
 * Plans how the weights of an element are packed into one fixed-size record, and reads table
 * indexes back out of it. populate_weight_codecs first picks a kind for each definition, then
 * gives each codec its place in the record: single bits, table indexes, and whole-byte values
 * grouped by kind. table_index and table_entry later use the positions and masks set there, so a
 * change to the layout must be made on both sides.
 */
#include "network_analyst/index/Weight_codec.h"

#include "geodatabase/errors/Geodatabase_exception.h"

#include <cmath>

namespace Vexa_runtimecore::Geodatabase {

namespace {

// 512 entries need 9 index bits, which with a shift of up to 7 just fit the two bytes that
// low_mask and high_mask cover. A larger limit could need a third byte.
constexpr std::int64_t largest_table = 512;

[[noreturn]] void corrupt()
{
    throw Transportation_network_corrupt_exception("Weight_codec::populate_weight_codecs");
}

// Kind of a listed value set: one value is a constant, up to 512 a table,
// more the plain stored kind.
Weight_codec::Kind set_kind(
    std::int64_t count, Weight_codec::Kind constant, Weight_codec::Kind table, Weight_codec::Kind plain)
{
    // Throwing here also covers the callers, which read element 0 of the value list right after
    // this call.
    if (count < 1)
        corrupt();
    return count == 1 ? constant : count <= largest_table ? table : plain;
}

void choose_kind(const Weight_def& def, Weight_codec& codec)
{
    if (def.type >= 2 && def.values_read() < def.count)
        corrupt();
    switch (def.type) {
    case 0:
        codec.kind = Weight_codec::none;
        return;
    case 1:
        // Two equal values make the weight a constant without a bit in the record.
        codec.kind = def.boolean_a == def.boolean_b ? Weight_codec::constant_bool : Weight_codec::bit;
        codec.constant_bool_value = def.boolean_a;
        return;
    case 2:
        // With hint 0 the two integers are the bounds of the values: 0 to 255 fits a byte, 0 to
        // 300 takes an int32.
        if (def.hint == 0) {
            if (def.integers.size() < 2)
                corrupt();
            const bool in_a_byte = def.integers[0] >= 0 && def.integers[1] <= 255;
            codec.kind = in_a_byte ? Weight_codec::byte : Weight_codec::int32;
            return;
        }
        codec.kind = set_kind(def.count, Weight_codec::constant_int, Weight_codec::int_index, Weight_codec::int32);
        codec.constant_int_value = def.integers[0];
        if (codec.kind == Weight_codec::int_index)
            codec.integer_table = def.integers;
        return;
    case 3:
        if (def.hint == 0) {
            codec.kind = Weight_codec::float32;
            return;
        }
        codec.kind
            = set_kind(def.count, Weight_codec::constant_float, Weight_codec::float_index, Weight_codec::float32);
        codec.constant_float_value = def.floats[0];
        if (codec.kind == Weight_codec::float_index)
            codec.float_table = def.floats;
        return;
    default:
        break;
    }
    switch (def.hint) {
    case 0:
        codec.kind = Weight_codec::float64;
        return;
    case 1:
        codec.kind
            = set_kind(def.count, Weight_codec::constant_double, Weight_codec::double_index, Weight_codec::float64);
        codec.constant_double_value = def.doubles[0];
        if (codec.kind == Weight_codec::double_index)
            codec.double_table = def.doubles;
        return;
    default:
        break;
    }
    if (def.doubles.size() < 2)
        corrupt();
    const double minimum = def.doubles[0];
    const double maximum = def.doubles[1];
    // scaled_half needs only the maximum, whereas linear below uses both bounds.
    if (def.hint == 2) {
        codec.kind = Weight_codec::scaled_half;
        codec.scaled_half_maximum = maximum;
        codec.half.set_max(maximum);
        return;
    }
    codec.kind = Weight_codec::linear;
    if (maximum > minimum) {
        // The range is cut into 65536 steps and the offset is the middle of the first: 0 to 65536
        // gives step 1 and offset 0.5.
        codec.linear_step = (maximum - minimum) * std::ldexp(1.0, -16);
        codec.linear_offset = minimum + codec.linear_step / 2;
    } else {
        // Without a positive range the step would be zero or negative, so 1.0 is used and the
        // offset is the minimum itself.
        codec.linear_step = 1.0;
        codec.linear_offset = minimum;
    }
}

// Kinds without a table answer 0, for which index_width is 0 too, so callers need not test the
// kind first.
std::int64_t table_size(const Weight_codec& codec)
{
    switch (codec.kind) {
    case Weight_codec::int_index:
        return static_cast<std::int64_t>(codec.integer_table.size());
    case Weight_codec::float_index:
        return static_cast<std::int64_t>(codec.float_table.size());
    case Weight_codec::double_index:
        return static_cast<std::int64_t>(codec.double_table.size());
    default:
        return 0;
    }
}

// Bytes a stored kind takes after the bit area, in group order.
constexpr std::int32_t slot_bytes[15] = { 0, 0, 0, 0, 0, 0, 1, 4, 4, 8, 0, 0, 0, 2, 2 };

} // namespace

// Bits needed for the largest index, count - 1: 5 entries need 3 bits, 512 need 9, and 1 or none
// needs 0.
std::int32_t Weight_codec::index_width(std::int64_t count) noexcept
{
    std::int32_t width = 0;
    for (std::int64_t largest = count - 1; largest > 0; largest >>= 1)
        ++width;
    return width;
}

// Returns the record size in bytes. Two passes are needed, because a group can start only once the
// sizes of all groups before it are known.
std::int32_t Weight_codec::populate_weight_codecs(
    const std::vector<Weight_def>& defs, std::vector<Weight_codec>& codecs)
{
    codecs.assign(defs.size(), Weight_codec());
    std::int64_t bits = 0;
    std::int64_t index_bits = 0;
    std::int64_t group_counts[15] = {};
    for (std::size_t w = 0; w < defs.size(); ++w) {
        choose_kind(defs[w], codecs[w]);
        ++group_counts[codecs[w].kind];
        if (codecs[w].kind == bit)
            ++bits;
        index_bits += index_width(table_size(codecs[w]));
    }

    // Group starts: the bit area, then bytes, int32, float, double, the two
    // 16-bit kinds.
    std::int64_t next_slot[15] = {};
    // Bits and indexes share one area, rounded up to whole bytes: 3 bits and 12 index bits take 2
    // bytes.
    std::int64_t at = (bits + index_bits + 7) / 8;
    for (Kind group : { byte, int32, float32, float64, scaled_half, linear }) {
        next_slot[group] = at;
        at += group_counts[group] * slot_bytes[group];
    }
    // Tested before the positions are narrowed to 32 bits; none of them lies beyond the record's
    // end.
    if (at > INT32_MAX)
        corrupt();

    std::int64_t next_bit = 0;
    // Indexes follow the last single bit directly, with no padding to a byte.
    std::int64_t next_index_bit = bits;
    for (Weight_codec& codec : codecs) {
        if (codec.kind == bit) {
            codec.position = static_cast<std::int32_t>(next_bit / 8);
            codec.low_mask = static_cast<std::uint8_t>(1u << (next_bit % 8));
            ++next_bit;
        } else if (const std::int32_t width = index_width(table_size(codec)); width > 0) {
            codec.position = static_cast<std::int32_t>(next_index_bit / 8);
            codec.shift = static_cast<std::int32_t>(next_index_bit % 8);
            // An index may cross a byte boundary: width 5 at shift 5 gives 0x3E0, split into low
            // mask 0xE0 and high mask 0x03.
            const std::uint32_t mask = ((1u << width) - 1) << codec.shift;
            codec.low_mask = static_cast<std::uint8_t>(mask & 0xFF);
            codec.high_mask = static_cast<std::uint8_t>((mask >> 8) & 0xFF);
            next_index_bit += width;
        } else if (slot_bytes[codec.kind] > 0) {
            codec.position = static_cast<std::int32_t>(next_slot[codec.kind]);
            next_slot[codec.kind] += slot_bytes[codec.kind];
        }
    }
    return static_cast<std::int32_t>(at);
}

// Joins the two parts: with shift 5 the low byte gives bits 0 to 2, and the high byte is moved up
// by 3.
std::int32_t Weight_codec::table_index(const std::uint8_t* record) const
{
    std::int32_t index = (record[position] & low_mask) >> shift;
    // A zero mask means that the index ends in this byte; the next one may lie past the record and
    // must not be read.
    if (high_mask != 0)
        index |= (record[position + 1] & high_mask) << (8 - shift);
    return index;
}

template <typename Value>
Value Weight_codec::table_entry(const std::vector<Value>& table, const std::uint8_t* record) const
{
    // An index past a table whose length is not a power of two is corrupt.
    const std::int32_t index = table_index(record);
    if (index >= static_cast<std::int32_t>(table.size()))
        throw Transportation_network_corrupt_exception("Weight_codec::decode");
    return table[index];
}

// The template's body is in this source file, so other files can link only to the value types
// instantiated here.
template std::int32_t Weight_codec::table_entry(const std::vector<std::int32_t>&, const std::uint8_t*) const;
template float Weight_codec::table_entry(const std::vector<float>&, const std::uint8_t*) const;
template double Weight_codec::table_entry(const std::vector<double>&, const std::uint8_t*) const;

} // namespace Vexa_runtimecore::Geodatabase
