/*
 * Appends bit fields to a byte string, lowest bit first. varint and align_to_byte go through bits,
 * so bit_count_ stays the next free position.
 */
#include "Bit_writer.h"

void Bit_writer::bits(std::uint64_t value, int count)
{
    for (int i = 0; i < count; ++i, ++bit_count_) {
        if (bit_count_ % 8 == 0)
            bytes_ += '\0';
        if ((value >> i) & 1)
            bytes_.back() = static_cast<char>(bytes_.back() | (1 << (bit_count_ % 8)));
    }
}

void Bit_writer::varint(std::uint64_t value, int width)
{
    // With width 5, 100 goes out as 4, bit 1, 3, bit 0; zero still takes one group.
    const std::uint64_t mask = (std::uint64_t(1) << width) - 1;
    do {
        bits(value & mask, width);
        value >>= width;
        bit(value != 0);
    } while (value != 0);
}

void Bit_writer::align_to_byte()
{
    while (bit_count_ % 8 != 0)
        bit(false);
}

std::string Bit_writer::words() const
{
    std::string out = bytes_;
    out.resize((out.size() + 3) / 4 * 4, '\0');
    return out;
}

void append_le(std::string& out, std::uint64_t value, int bytes)
{
    for (int i = 0; i < bytes; ++i)
        out += static_cast<char>((value >> (8 * i)) & 0xFF);
}
