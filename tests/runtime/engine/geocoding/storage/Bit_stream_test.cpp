#include "geocoding/storage/Bit_stream.h"

#include "bit_stream_fixture.h"
#include "geocoding/common/Geocode_exceptions.h"
#include "geocoding/storage/Code_tree.h"
#include "geocoding/storage/varint.h"

#include <gtest/gtest.h>

#include <random>
#include <vector>

namespace Bit_stream_test {

namespace Geocoding = Vexa_runtimecore::Geocoding;

// Words are little-endian and read from their lowest bit: a field at bit 20
// takes 12 bits from this word and 20 from the next.
TEST(Bit_stream, fields_are_read_least_significant_bit_first_across_words)
{
    auto bits = bit_stream_over(std::string("\x78\x56\x34\x12\xF0\xDE\xBC\x9A\x01\x02\x03\x04", 12));
    EXPECT_EQ(bits->read_uint32(), 0x12345678u);
    EXPECT_EQ(bits->read_value(20), 0xCDEF0u);
    EXPECT_EQ(bits->byte_position(), 6u);
    EXPECT_EQ(bits->read_uint16(), 0x19ABu); // 12 bits of word 1, 4 of word 2
    EXPECT_EQ(bits->remaining_bits(), 28u);
    bits->seek_byte(1);
    EXPECT_EQ(bits->read_uint32(), 0xF0123456u);
    bits->seek_byte(6);
    std::uint8_t byte = 0;
    bits->read_bits(&byte, 8);
    EXPECT_EQ(byte, 0xBC);
    std::uint8_t two[2] = {};
    bits->read_bits(two, 12); // 0x9A, then the low 4 bits of 0x01
    EXPECT_EQ(two[0], 0x9A);
    EXPECT_EQ(two[1], 0x01);
    bits->seek_byte(0);
    bits->skip_bits(4);
    EXPECT_EQ(bits->read_value(8), 0x67u);
    bits->skip_bits(50); // at bit 62: two bits of word 1, then word 2
    EXPECT_EQ(bits->byte_position(), 7u);
    EXPECT_EQ(bits->read_value(6), 0x2u | (0x1u << 2));
    // Past the end the bits are zeros.
    bits->seek_byte(12);
    EXPECT_EQ(bits->read_uint32(), 0u);
    EXPECT_EQ(bits->remaining_bits(), 0u);
}

TEST(Bit_stream, varints_round_trip_in_both_forms)
{
    std::mt19937_64 random(20202);
    for (unsigned width : { 5u, 7u, 15u }) {
        Bit_writer writer;
        std::vector<std::uint64_t> values;
        for (int i = 0; i < 300; ++i) {
            values.push_back(random() >> (random() % 64));
            writer.varint(values.back(), static_cast<int>(width));
        }
        auto bits = bit_stream_over(writer);
        for (std::uint64_t value : values)
            EXPECT_EQ(read_varint64(*bits, width), value);
        bits->seek_byte(0);
        for (std::uint64_t value : values) {
            const std::uint32_t read = read_varint32(*bits, width);
            if (value >> 32 == 0) { // wider ones wrap, as the next test shows
                EXPECT_EQ(read, value) << width;
            }
        }
    }
}

// Groups past bit 64 are dropped by the 64-bit form; the 32-bit form keeps
// the shift modulo 32, so a group at offset 35 lands at bit 3.
TEST(Bit_stream, varint_groups_beyond_the_width_are_dropped_or_wrap)
{
    Bit_writer writer;
    const std::uint64_t groups[] = { 0x7FFF, 0x1234, 0x0001, 0x7ABC, 0x000F, 0x7FFF };
    for (std::size_t i = 0; i < 6; ++i) {
        writer.bits(groups[i], 15);
        writer.bit(i + 1 < 6);
    }
    for (std::size_t i = 0; i < 6; ++i) {
        writer.bits(i == 5 ? 0x55 : 0, 7);
        writer.bit(i + 1 < 6);
    }
    auto bits = bit_stream_over(writer);
    std::uint64_t expected = 0;
    for (unsigned i = 0; i < 5; ++i)
        expected |= groups[i] << (15 * i);
    EXPECT_EQ(read_varint64(*bits, 15), expected);
    EXPECT_EQ(read_varint32(*bits, 7), 0x55u << 3);
}

// One leaf: every symbol is leaf 0 and no bit is read.
TEST(Code_tree, a_single_leaf_reads_no_bits)
{
    Bit_writer writer;
    writer.bits(9, 4);
    writer.uint32(0xFFFFFFFF);
    auto bits = bit_stream_over(writer);
    Geocoding::Code_tree tree;
    tree.load(*bits, 1, 4);
    for (int i = 0; i < 100; ++i)
        EXPECT_EQ(tree.decode(*bits), 9u);
    EXPECT_EQ(bits->read_value(4), 0xFu);
}

// Inner nodes name their children; a child outside the tree, a tree larger
// than the bits left, and a loop of inner nodes are refused.
TEST(Code_tree, broken_trees_are_unsupported_formats)
{
    auto tree_of = [](std::vector<std::uint32_t> children, std::uint32_t leaves, unsigned index_width) {
        Bit_writer writer;
        for (std::uint32_t child : children)
            writer.bits(child, static_cast<int>(index_width));
        for (std::uint32_t i = 0; i < leaves; ++i)
            writer.bits(i, 2);
        writer.uint32(0);
        return writer;
    };
    Geocoding::Code_tree tree;
    // Three leaves: index width of 4 is 3 bits; children beyond 4 are outside.
    auto good = bit_stream_over(tree_of({ 2, 1, 3, 4 }, 3, 3));
    tree.load(*good, 3, 2);
    EXPECT_EQ(tree.decode(*good), 0u); // bit 0 at the root: leaf 0
    EXPECT_THROW(
        tree.load(*bit_stream_over(tree_of({ 2, 5, 3, 4 }, 3, 3)), 3, 2), Geocoding::Unsupported_file_format_exception);
    EXPECT_THROW(tree.load(*bit_stream_over(tree_of({}, 1, 0)), 0, 2), Geocoding::Unsupported_file_format_exception);
    EXPECT_THROW(tree.load(*bit_stream_over(tree_of({}, 1, 0)), 1, 33), Geocoding::Unsupported_file_format_exception);
    EXPECT_THROW(
        tree.load(*bit_stream_over(tree_of({}, 1, 0)), 1000000, 8), Geocoding::Unsupported_file_format_exception);
    auto looping = bit_stream_over(tree_of({ 1, 1, 0, 0 }, 3, 3));
    tree.load(*looping, 3, 2);
    EXPECT_THROW(tree.decode(*looping), Geocoding::Unsupported_file_format_exception);
}

} // namespace Bit_stream_test
