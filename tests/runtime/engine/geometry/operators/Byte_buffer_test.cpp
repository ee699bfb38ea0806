/*
 * Exercises a byte block that reads and writes 64-bit doubles at arbitrary offsets in either byte
 * order. The block is either allocated by the buffer or wrapped around memory of the caller, and
 * owns_data records which. The tests cover the byte layout, the bounds of offsets and sizes, and
 * the handing over of a block by a move.
 */
#include "common/errors/Common_exceptions.h"
#include "geometry/operators/Byte_buffer.h"

#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <utility>

namespace Byte_buffer_test {

using namespace Vexa_runtimecore;
using Geometry::Byte_buffer;

TEST(Byte_buffer, put_and_get_in_either_byte_order)
{
    struct Case
    {
        bool little_endian;
        std::array<std::uint8_t, 8> bytes;
    };
    // Both rows hold the same eight bytes in opposite order, so the flag may change nothing but
    // the order.
    const Case cases[] = {
        { true, { 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0xF0, 0x3F } },
        { false, { 0x3F, 0xF0, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00 } },
    };
    for (const auto& c : cases) {
        Byte_buffer buffer(17); // offset 9 below is unaligned
        buffer.little_endian = c.little_endian;
        buffer.put_64(8, 1.0);
        for (int i = 0; i < 8; ++i)
            EXPECT_EQ(buffer.data[8 + i], c.bytes[std::size_t(i)]) << i;
        // The write covers bytes 8 to 15, so its neighbours 7 and 16 must still be zero. This has
        // to be checked before the write at offset 9, which reaches byte 16.
        EXPECT_EQ(buffer.data[7], 0);
        EXPECT_EQ(buffer.data[16], 0);
        EXPECT_EQ(buffer.get_64(8), 1.0);
        buffer.put_64(9, -2.5);
        EXPECT_EQ(buffer.get_64(9), -2.5);
    }
}

TEST(Byte_buffer, fresh_buffer_is_zero_owning_and_little_endian)
{
    Byte_buffer buffer(16);
    EXPECT_TRUE(buffer.owns_data);
    EXPECT_TRUE(buffer.little_endian);
    EXPECT_EQ(buffer.size, 16);
    EXPECT_EQ(buffer.get_64(0), 0.0);
    EXPECT_EQ(buffer.get_64(8), 0.0);
    // A size of zero is valid; only negative sizes are refused.
    const Byte_buffer empty(0);
    EXPECT_EQ(empty.size, 0);
}

TEST(Byte_buffer, offsets_outside_the_block_are_refused)
{
    Byte_buffer buffer(16);
    // Eight bytes fit into sixteen at offsets 0 to 8 only: 9 + 8 is 17, one too many. Adding 8 to
    // the largest int would overflow, so that offset catches a bounds check built on such a sum.
    for (int offset : { -1, 9, 16, 0x7FFFFFFF }) {
        SCOPED_TRACE(offset);
        try {
            buffer.put_64(offset, 1.0);
            ADD_FAILURE() << "no throw";
        } catch (const Common::Out_of_range_exception& e) {
            EXPECT_TRUE(e.message().empty());
            EXPECT_EQ(e.facility(), 7);
        }
        EXPECT_THROW(buffer.get_64(offset), Common::Out_of_range_exception);
    }
    Byte_buffer empty(0);
    EXPECT_THROW(empty.get_64(0), Common::Out_of_range_exception);
}

TEST(Byte_buffer, constructors_refuse_bad_arguments)
{
    try {
        Byte_buffer buffer(-1);
        ADD_FAILURE() << "no throw";
    } catch (const Common::Out_of_range_exception& e) {
        EXPECT_EQ(e.message(), "size out of range");
    }
    // A valid pointer leaves the negative size as the only reason to throw.
    std::uint8_t byte = 0;
    EXPECT_THROW(Byte_buffer(-1, &byte), Common::Out_of_range_exception);
    try {
        Byte_buffer buffer(4, nullptr);
        ADD_FAILURE() << "no throw";
    } catch (const Common::Invalid_argument_exception& e) {
        EXPECT_EQ(e.message(), "NULL argument");
    }
    // A null pointer is accepted when there are no bytes to wrap, while the size of 4 above makes
    // it an error.
    const Byte_buffer wraps_nothing(0, nullptr);
    EXPECT_FALSE(wraps_nothing.owns_data);
}

TEST(Byte_buffer, wrapping_buffer_leaves_the_callers_bytes_alone)
{
    std::array<std::uint8_t, 8> bytes {};
    {
        // The inner scope destroys the buffer before the bytes are read. They live on the stack,
        // so the destructor must not free them.
        Byte_buffer buffer(8, bytes.data());
        EXPECT_FALSE(buffer.owns_data);
        buffer.little_endian = false;
        buffer.put_64(0, 1.0);
    }
    EXPECT_EQ(bytes[0], 0x3F);
    EXPECT_EQ(bytes[1], 0xF0);
}

TEST(Byte_buffer, moved_from_buffer_is_empty_and_not_owning)
{
    Byte_buffer source(8);
    source.little_endian = false;
    // Kept from before the move, to show that the same block changes hands and is not copied.
    std::uint8_t* block = source.data;
    Byte_buffer target(std::move(source));
    EXPECT_EQ(target.data, block);
    EXPECT_EQ(target.size, 8);
    EXPECT_TRUE(target.owns_data);
    EXPECT_FALSE(target.little_endian);
    // The source gives up pointer, size and ownership together, leaving one buffer responsible for
    // freeing the block.
    EXPECT_EQ(source.data, nullptr);
    EXPECT_EQ(source.size, 0);
    EXPECT_FALSE(source.owns_data);

    // The target of this assignment already owns a block of its own, unlike in the move
    // construction above.
    Byte_buffer other(4);
    other = std::move(target);
    EXPECT_EQ(other.data, block);
    EXPECT_EQ(target.data, nullptr);
    EXPECT_FALSE(target.owns_data);
}

} // namespace Byte_buffer_test
