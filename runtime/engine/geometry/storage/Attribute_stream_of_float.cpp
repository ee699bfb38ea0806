/*
 * Constructors that pass their arguments straight to the shared typed base, which builds the
 * element storage; the bodies are empty because this stream adds no state.
 */
#include "geometry/storage/Attribute_stream_of_float.h"

namespace Vexa_runtimecore::Geometry {

Attribute_stream_of_float::Attribute_stream_of_float(int count, float value)
    : Attribute_stream_typed(count, value)
{ }

Attribute_stream_of_float::Attribute_stream_of_float(const Attribute_stream_of_float& other)
    : Attribute_stream_typed(other)
{ }

Attribute_stream_of_float::Attribute_stream_of_float(const Attribute_stream_of_float& other, int max_size)
    : Attribute_stream_typed(other, max_size)
{ }

} // namespace Vexa_runtimecore::Geometry
