#pragma once

#include "geometry/errors/geometry_errors.h"
#include "geometry/formats/shape/shape_layout.h"
#include "geometry/operators/Byte_buffer.h"

#include <cstdint>

namespace Vexa_runtimecore::Geometry {

// A record's size, computed in 64 bits, as the signed 32-bit size the format
// holds: a larger record cannot be written.
inline std::int32_t checked_record_size(std::int64_t size)
{
    if (size > Shape_layout::largest_record)
        throw_invalid_argument("c_geometry_too_big");
    return std::int32_t(size);
}

// The buffer must hold the whole record before anything is written.
inline void check_room(const Byte_buffer& buffer, std::int32_t size)
{
    if (buffer.size < size)
        throw_buffer_is_too_small();
}

} // namespace Vexa_runtimecore::Geometry
