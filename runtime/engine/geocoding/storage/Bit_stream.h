#pragma once

#include <cstdint>
#include <memory>
#include <vector>

namespace Vexa_runtimecore::Geocoding {

class Input_stream;

// Reads bit fields from a stream of 32-bit little-endian words, each taken
// from its least significant bit upwards; a field may continue into the next
// word. Past the end of the source the bits read as zeros. Knowing the
// source's size lets the readers refuse counts that the bits left cannot
// hold. The source is read ahead in chunks and its words kept in a 64-bit
// buffer, so a bit costs a shift.
class Bit_stream
{
public:
    // Starts at the source's present position.
    Bit_stream(std::shared_ptr<Input_stream> source, std::uint64_t source_size);

    bool read_bit()
    {
        if (count_ == 0)
            refill();
        const bool bit = buffer_ & 1;
        buffer_ >>= 1;
        --count_;
        return bit;
    }
    std::uint32_t read_uint32() { return static_cast<std::uint32_t>(read_value(32)); }
    std::uint16_t read_uint16() { return static_cast<std::uint16_t>(read_value(16)); }
    // The next `count` bits (at most 64) as a number, the first bit lowest.
    std::uint64_t read_value(unsigned count)
    {
        if (count > 32)
            return read_value(32) | read_value(count - 32) << 32;
        if (count_ < count)
            refill();
        const std::uint64_t value = buffer_ & ((std::uint64_t(1) << count) - 1);
        buffer_ >>= count;
        count_ -= count;
        return value;
    }
    // The next `count` bits (at most 32) without moving past them.
    std::uint32_t peek_value(unsigned count)
    {
        if (count_ < count)
            refill();
        return static_cast<std::uint32_t>(buffer_ & ((std::uint64_t(1) << count) - 1));
    }
    // The next `count` bits into ceil(count / 8) bytes, 8 bits a byte, the
    // last byte holding the remaining bits in its low end.
    void read_bits(std::uint8_t* buffer, std::uint64_t count);
    // Later reads start exactly at the byte `offset` of the source.
    void seek_byte(std::uint64_t offset);
    void skip_bits(std::uint64_t count);

    // The byte holding the next unread bit.
    std::uint64_t byte_position() const { return bit_position() / 8; }
    std::uint64_t remaining_bits() const;
    std::uint64_t source_size() const { return source_size_; }

private:
    std::uint64_t bit_position() const { return (chunk_start_ + chunk_used_) * 8 - count_; }
    // Adds the next word to the buffer, reading a chunk when none is left.
    void refill();
    void restart_at_word(std::uint64_t offset);

    std::shared_ptr<Input_stream> source_;
    std::uint64_t source_size_;
    std::vector<std::uint8_t> chunk_;
    std::uint64_t chunk_start_; // source offset of chunk_[0]
    std::size_t chunk_used_ = 0; // bytes of the chunk moved into the buffer
    std::size_t chunk_filled_ = 0;
    std::uint64_t buffer_ = 0; // the next unread bit lowest
    unsigned count_ = 0; // bits in the buffer
};

} // namespace Vexa_runtimecore::Geocoding
