#pragma once

#include "geometry/storage/Attribute_stream_typed.h"

#include <cstdint>

namespace Vexa_runtimecore::Geometry {

// 64-bit integers.
class Attribute_stream_of_int64 final : public Attribute_stream_typed<std::int64_t, Attribute_stream_of_int64>
{
public:
    Attribute_stream_of_int64(int count, std::int64_t value);
    Attribute_stream_of_int64(const Attribute_stream_of_int64& other);
    // The first min(max_size, size) elements of other.
    Attribute_stream_of_int64(const Attribute_stream_of_int64& other, int max_size);
};

} // namespace Vexa_runtimecore::Geometry
