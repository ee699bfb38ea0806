#pragma once

#include "geometry/storage/Attribute_stream_typed.h"

#include <cstdint>

namespace Vexa_runtimecore::Geometry {

// 32-bit floats: the extra semantics 4 to 7.
class Attribute_stream_of_float final : public Attribute_stream_typed<float, Attribute_stream_of_float>
{
public:
    Attribute_stream_of_float(int count, float value);
    Attribute_stream_of_float(const Attribute_stream_of_float& other);
    // The first min(max_size, size) elements of other.
    Attribute_stream_of_float(const Attribute_stream_of_float& other, int max_size);
};

} // namespace Vexa_runtimecore::Geometry
