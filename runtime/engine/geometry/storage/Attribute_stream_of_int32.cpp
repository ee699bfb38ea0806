/*
 * Forwards construction to the shared typed base and adds one bulk fill that works on the block
 * array directly.
 */
#include "geometry/storage/Attribute_stream_of_int32.h"

namespace Vexa_runtimecore::Geometry {

Attribute_stream_of_int32::Attribute_stream_of_int32(int count)
    : Attribute_stream_typed(count)
{ }

Attribute_stream_of_int32::Attribute_stream_of_int32(int count, std::int32_t value)
    : Attribute_stream_typed(count, value)
{ }

Attribute_stream_of_int32::Attribute_stream_of_int32(const Attribute_stream_of_int32& other)
    : Attribute_stream_typed(other)
{ }

Attribute_stream_of_int32::Attribute_stream_of_int32(const Attribute_stream_of_int32& other, int max_size)
    : Attribute_stream_typed(other, max_size)
{ }

void Attribute_stream_of_int32::fill_with_minus_one(int count)
{
    // Checked before any element is written, and the bounds are inclusive: at size 5, a count of 5
    // passes and 6 throws.
    if (count < 0 || count > get_size())
        throw_invalid_argument();
    impl().array().fill_range(0, count, -1);
}

} // namespace Vexa_runtimecore::Geometry
