#pragma once

#include <cstdint>
#include <memory>

namespace Vexa_runtimecore::Geocoding {

class Input_stream;

// Reads bit fields from a stream of 32-bit little-endian words, each taken
// from its least significant bit upwards; a field may continue into the next
// word. Past the end of the source the bits read as zeros. Knowing the
// source's size lets the readers refuse counts that the bits left cannot hold.
class Bit_stream
{
public:
    // Starts at the source's present position.
    Bit_stream(std::shared_ptr<Input_stream> source, std::uint64_t source_size);

    bool read_bit() { return read_value(1) != 0; }
    std::uint32_t read_uint32() { return static_cast<std::uint32_t>(read_value(32)); }
    std::uint16_t read_uint16() { return static_cast<std::uint16_t>(read_value(16)); }
    // The next `count` bits (at most 64) as a number, the first bit lowest.
    std::uint64_t read_value(unsigned count);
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
    std::uint64_t bit_position() const { return (next_word_ - 4) * 8 + bit_; }
    void load_word();

    std::shared_ptr<Input_stream> source_;
    std::uint64_t source_size_;
    std::uint32_t word_ = 0;
    unsigned bit_ = 32; // 32: the word is used up
    std::uint64_t next_word_; // byte offset of the word after the present one
};

} // namespace Vexa_runtimecore::Geocoding
