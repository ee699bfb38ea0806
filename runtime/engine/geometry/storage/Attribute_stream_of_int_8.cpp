/*
 * Builds byte streams through the typed base; the fill value is already a signed byte, so it skips
 * the truncation and masking that values given as doubles go through.
 */
#include "geometry/storage/Attribute_stream_of_int_8.h"

namespace Vexa_runtimecore::Geometry {

Attribute_stream_of_int_8::Attribute_stream_of_int_8(int count)
    : Attribute_stream_typed(count)
{ }

Attribute_stream_of_int_8::Attribute_stream_of_int_8(int count, std::int8_t value)
    : Attribute_stream_typed(count, value)
{ }

Attribute_stream_of_int_8::Attribute_stream_of_int_8(const Attribute_stream_of_int_8& other)
    : Attribute_stream_typed(other)
{ }

Attribute_stream_of_int_8::Attribute_stream_of_int_8(const Attribute_stream_of_int_8& other, int max_size)
    : Attribute_stream_typed(other, max_size)
{ }

} // namespace Vexa_runtimecore::Geometry
