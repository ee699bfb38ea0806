/*
 * Builds 64-bit streams through the typed base; the fill value arrives as an integer, so it keeps
 * bits that a trip through double could lose.
 */
#include "geometry/storage/Attribute_stream_of_int64.h"

namespace Vexa_runtimecore::Geometry {

Attribute_stream_of_int64::Attribute_stream_of_int64(int count, std::int64_t value)
    : Attribute_stream_typed(count, value)
{ }

Attribute_stream_of_int64::Attribute_stream_of_int64(const Attribute_stream_of_int64& other)
    : Attribute_stream_typed(other)
{ }

Attribute_stream_of_int64::Attribute_stream_of_int64(const Attribute_stream_of_int64& other, int max_size)
    : Attribute_stream_typed(other, max_size)
{ }

} // namespace Vexa_runtimecore::Geometry
