/*
 * Checks packed integers in both directions against one table of values and byte strings, then the
 * inputs that the reader and the delta addition must refuse. Byte strings pass through the hex and
 * bytes helpers, so expected encodings are compared as text. The reader takes its position by
 * reference, so each read starts from an offset of its own set to 0.
 */
#include "geometry/formats/se_shape/packed_integer.h"

#include "common/errors/Common_exceptions.h"
#include "geometry/formats/se_shape/se_shape_bytes.h"

#include <gtest/gtest.h>

#include <limits>
#include <vector>

namespace packed_integer_test {

using namespace Vexa_runtimecore::Geometry;
using se_shape_bytes::bytes;
using se_shape_bytes::hex;
using Vexa_runtimecore::Common::Invalid_argument_exception;

TEST(Packed_integer, writes_and_reads_the_shortest_form)
{
    struct Case
    {
        std::int64_t value;
        const char* packed;
    };
    // The first byte holds a continuation bit (80), a sign bit (40) and the six lowest bits of the
    // magnitude; later bytes add seven bits each. So -64 is c0 with six zero bits, then 01 for 1
    // << 6. The values sit on both sides of each change in length.
    const Case cases[] = {
        { 0, "00" },
        { 1, "01" },
        { -1, "41" },
        { 63, "3f" },
        { -63, "7f" },
        { 64, "80 01" },
        { -64, "c0 01" },
        { -2, "42" },
        { 8191, "bf 7f" },
        { 8192, "80 80 01" },
        { std::numeric_limits<std::int64_t>::max(), "bf ff ff ff ff ff ff ff ff 01" },
        { std::numeric_limits<std::int64_t>::min(), "c0 80 80 80 80 80 80 80 80 02" },
    };
    for (const Case& c : cases) {
        std::uint8_t out[max_packed_integer_size];
        const int size = write_packed_integer(c.value, out);
        EXPECT_EQ(hex(out, std::size_t(size)), c.packed) << c.value;
        const std::vector<std::uint8_t> in = bytes(c.packed);
        std::int64_t offset = 0;
        EXPECT_EQ(read_packed_integer(in.data(), std::int64_t(in.size()), offset), c.value);
        // The offset must end just past the integer, because the next value in a stream is read
        // from there.
        EXPECT_EQ(offset, std::int64_t(in.size()));
    }
    // A longer form of the same value, with zero bits to spare, reads too.
    const std::vector<std::uint8_t> padded = bytes("c2 80 00");
    std::int64_t offset = 0;
    EXPECT_EQ(read_packed_integer(padded.data(), 3, offset), -2);
}

TEST(Packed_integer, refuses_integers_cut_short_too_long_or_too_large)
{
    const char* cases[] = {
        "", // nothing to read
        "80", // cut short
        "bf ff",
        "81 80 80 80 80 80 80 80 80 80 00", // eleven bytes
        "bf ff ff ff ff ff ff ff ff 04", // beyond 64 bits
        "bf ff ff ff ff ff ff ff ff 02", // 2^63 is only negative
        "c1 80 80 80 80 80 80 80 80 02", // -(2^63 + 1)
    };
    for (const char* packed : cases) {
        const std::vector<std::uint8_t> in = bytes(packed);
        std::int64_t offset = 0;
        try {
            read_packed_integer(in.data(), std::int64_t(in.size()), offset);
            // A non-fatal failure, so the remaining cases still run.
            ADD_FAILURE() << packed;
        } catch (const Invalid_argument_exception& e) {
            EXPECT_EQ(e.message(), "c_corrupted_shape") << packed;
        }
    }
}

TEST(Packed_integer, refuses_sums_beyond_64_bits)
{
    EXPECT_EQ(add_packed_delta(-5, 7), 2);
    // Both limits are tried, since the sum can leave the range at either end.
    EXPECT_THROW(add_packed_delta(std::numeric_limits<std::int64_t>::max(), 1), Invalid_argument_exception);
    EXPECT_THROW(add_packed_delta(std::numeric_limits<std::int64_t>::min(), -1), Invalid_argument_exception);
}

} // namespace packed_integer_test
