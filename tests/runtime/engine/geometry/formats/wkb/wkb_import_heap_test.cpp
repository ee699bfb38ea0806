#include "geometry/formats/wkb/Operator_import_from_WKB.h"

#include "common/errors/Common_exceptions.h"
#include "geometry/errors/geometry_errors.h"
#include "geometry/formats/wkb/wkb_bytes.h"
#include "geometry/operators/Byte_buffer.h"

#include "support/Heap_counts.h"

#include <gtest/gtest.h>

#include <vector>

namespace wkb_import_heap_test {

using namespace Vexa_runtimecore::Geometry;
using Vexa_runtimecore::Common::Invalid_argument_exception;

// The allocations of the failure alone (its message).
int allocations_of_the_failure()
{
    const int before = heap_allocations;
    try {
        throw_invalid_argument("c_corrupted_shape");
    } catch (const Invalid_argument_exception&) { }
    return heap_allocations - before;
}

// Counts that promise more than the buffer holds are refused before anything
// is made for them: no geometry, no stream.
TEST(Operator_import_from_WKB_heap, counts_beyond_the_buffer_allocate_nothing)
{
    const auto reader = Operator_import_from_WKB::local();
    const int failure = allocations_of_the_failure();
    const wkb_bytes::Bytes cases[] = {
        // 2^31 points in a buffer of 30 bytes.
        wkb_bytes::Bytes().header(2).count(0x80000000u).point({ 1, 2 }).raw({ 0 }),
        wkb_bytes::Bytes().header(3004).count(0x80000000u).header(3001).point({ 1, 2, 3, 4 }),
        wkb_bytes::Bytes().header(6).count(0x80000000u).header(3).count(1).count(0x80000000u).point({ 1, 2 }),
    };
    for (const auto& bytes : cases) {
        std::vector<std::uint8_t> data = bytes.data;
        Byte_buffer buffer(std::int32_t(data.size()), data.data());
        // The first reading also makes what lives on for the process (the
        // description of the type's attributes).
        EXPECT_THROW(reader->execute(0, 0, buffer, nullptr), Invalid_argument_exception);
        const int before = heap_allocations;
        EXPECT_THROW(reader->execute(0, 0, buffer, nullptr), Invalid_argument_exception);
        EXPECT_EQ(heap_allocations - before, failure) << wkb_bytes::hex(data);
        EXPECT_TRUE(buffer.little_endian);
    }
}

} // namespace wkb_import_heap_test
