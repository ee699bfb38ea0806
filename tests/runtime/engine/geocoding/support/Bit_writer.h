#pragma once

#include <cstdint>
#include <string>

// Writes bit fields the way the locator data's Bit_stream reads them: 32-bit
// little-endian words, each filled from its least significant bit upwards.
class Bit_writer
{
public:
    void bit(bool value) { bits(value ? 1 : 0, 1); }
    // The low `count` bits of `value` (count up to 64), least significant first.
    void bits(std::uint64_t value, int count);
    void uint32(std::uint32_t value) { bits(value, 32); }
    // Groups of `width` bits, each followed by a continuation bit.
    void varint(std::uint64_t value, int width);
    // Zero bits up to the next byte.
    void align_to_byte();

    std::uint64_t bit_count() const { return bit_count_; }
    // The bytes written, padded with zeros to whole words.
    std::string words() const;

private:
    std::string bytes_;
    std::uint64_t bit_count_ = 0;
};

// A little-endian integer appended to `out`.
void append_le(std::string& out, std::uint64_t value, int bytes);
