/*
 * Turns the bit-packed records of one block into integer coordinates. start reads the block's
 * flags, reference point and coders, and each decode_next reads one record with them, so start
 * must come first and records can only be taken in sequence. The decoder saves its bit position
 * when a call completes, which lets several decoders take turns on one stream.
 */
#include "geocoding/data/Geometry_block_decoder.h"

#include "geocoding/common/Geocode_exceptions.h"
#include "geocoding/storage/Bit_stream.h"
#include "geocoding/storage/varint.h"

#include <limits>

namespace Vexa_runtimecore::Geocoding {

namespace {

std::uint64_t bit_position_of(const Bit_stream& bits)
{
    return bits.source_size() * 8 - bits.remaining_bits();
}

} // namespace

void Geometry_block_decoder::seek(Bit_stream& bits) const
{
    // A run of records of one block finds the stream where it stopped.
    if (bit_position_of(bits) == bit_position_)
        return;
    // Position 13, for example, means seeking to byte 1 and skipping 5 bits.
    bits.seek_byte(bit_position_ / 8);
    bits.skip_bits(bit_position_ % 8);
}

void Geometry_block_decoder::keep_position(const Bit_stream& bits)
{
    bit_position_ = bit_position_of(bits);
}

void Geometry_block_decoder::start(Bit_stream& bits, std::uint64_t byte_offset, const Geometry_limits& limits)
{
    if (byte_offset >= bits.source_size())
        throw Unsupported_file_format_exception();
    limits_ = limits;
    bits.seek_byte(byte_offset);
    null_marks_ = bits.read_bit();
    // The second mark is present only when the first is set. A block marked all null has no
    // further header, so nothing more is read.
    all_null_ = null_marks_ && bits.read_bit();
    if (!all_null_) {
        start_flags_ = bits.read_bit();
        unchained_ = bits.read_bit();
        single_part_ = bits.read_bit();
        reference_x_ = static_cast<std::int32_t>(bits.read_uint32());
        reference_y_ = static_cast<std::int32_t>(bits.read_uint32());
        for (int spare = single_part_ ? 2 : 4; spare > 0; --spare)
            read_varint32(bits, 5);
        xy_coder_.load(bits, Coded_value_reader::Form::geometry);
        if (!single_part_)
            part_count_coder_.load(bits, Coded_value_reader::Form::geometry);
        point_count_coder_.load(bits, Coded_value_reader::Form::geometry);
    }
    keep_position(bits);
}

std::int32_t Geometry_block_decoder::add_delta(std::int64_t from, std::uint64_t delta) const
{
    // The low 32 bits of the delta are taken as signed: 0xFFFFFFFF is -1, so 100 becomes 99.
    // Summing in 64 bits lets the range check see an overflow.
    const std::int64_t sum = from + static_cast<std::int32_t>(static_cast<std::uint32_t>(delta));
    if (sum < std::numeric_limits<std::int32_t>::min() || sum > std::numeric_limits<std::int32_t>::max())
        throw Unsupported_file_format_exception();
    return static_cast<std::int32_t>(sum);
}

void Geometry_block_decoder::decode_next(Bit_stream& bits, Decoded_geometry& geometry)
{
    geometry.part_counts.clear();
    geometry.xs.clear();
    geometry.ys.clear();
    // Stays true until the record is complete, so a throw midway leaves it marked null.
    geometry.null = true;
    seek(bits);
    if (all_null_ || (null_marks_ && bits.read_bit())) {
        keep_position(bits);
        return;
    }
    const std::uint64_t parts = single_part_ ? 1 : part_count_coder_.read(bits).value;
    if (parts > limits_.max_parts)
        throw Unsupported_file_format_exception();
    std::uint64_t points = 0;
    for (std::uint64_t p = 0; p < parts; ++p) {
        const std::uint64_t count = point_count_coder_.read(bits).value;
        points += count;
        if (points > limits_.max_points)
            throw Unsupported_file_format_exception();
        geometry.part_counts.push_back(static_cast<std::uint32_t>(count));
    }
    // Every point but a start at the reference point takes two codes.
    if (points * 2 * xy_coder_.min_value_bits() > bits.remaining_bits() + 2 * xy_coder_.min_value_bits())
        throw Unsupported_file_format_exception();
    std::int32_t x = reference_x_;
    std::int32_t y = reference_y_;
    // With start flags in use, a set bit means the first point is the reference point itself and
    // no deltas follow for it.
    if (!(start_flags_ && bits.read_bit())) {
        x = add_delta(x, xy_coder_.read(bits).value);
        y = add_delta(y, xy_coder_.read(bits).value);
    }
    geometry.xs.reserve(points);
    geometry.ys.reserve(points);
    for (std::uint64_t i = 0; i < points; ++i) {
        if (i > 0) {
            x = add_delta(x, xy_coder_.read(bits).value);
            y = add_delta(y, xy_coder_.read(bits).value);
        }
        geometry.xs.push_back(x);
        geometry.ys.push_back(y);
    }
    // In a chained block the next record's start counts from this record's last point, so skipping
    // a record would shift all later ones.
    if (!unchained_) {
        reference_x_ = x;
        reference_y_ = y;
    }
    geometry.null = false;
    keep_position(bits);
}

} // namespace Vexa_runtimecore::Geocoding
