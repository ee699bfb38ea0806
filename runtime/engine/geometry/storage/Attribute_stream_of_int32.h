#pragma once

#include "geometry/storage/Attribute_stream_typed.h"

#include <cstdint>

namespace Vexa_runtimecore::Geometry {

// 32-bit integers: vertex ids, path starts and other vertex indices.
class Attribute_stream_of_int32 final : public Attribute_stream_typed<std::int32_t, Attribute_stream_of_int32>
{
public:
    // count elements, not initialised; a negative count throws Invalid_argument.
    explicit Attribute_stream_of_int32(int count = 0);
    Attribute_stream_of_int32(int count, std::int32_t value);
    Attribute_stream_of_int32(const Attribute_stream_of_int32& other);
    // The first min(max_size, size) elements of other.
    Attribute_stream_of_int32(const Attribute_stream_of_int32& other, int max_size);

    // Elements [0, count) become -1; count outside [0, size] throws
    // Invalid_argument.
    void fill_with_minus_one(int count);
};

} // namespace Vexa_runtimecore::Geometry
