#pragma once

#include "geometry/storage/Attribute_stream_typed.h"

#include <cstdint>

namespace Vexa_runtimecore::Geometry {

// Signed bytes: path and segment flags of the multipath layer.
class Attribute_stream_of_int_8 final : public Attribute_stream_typed<std::int8_t, Attribute_stream_of_int_8>
{
public:
    // count elements, not initialised; a negative count throws Invalid_argument.
    explicit Attribute_stream_of_int_8(int count = 0);
    Attribute_stream_of_int_8(int count, std::int8_t value);
    Attribute_stream_of_int_8(const Attribute_stream_of_int_8& other);
    // The first min(max_size, size) elements of other.
    Attribute_stream_of_int_8(const Attribute_stream_of_int_8& other, int max_size);
};

} // namespace Vexa_runtimecore::Geometry
