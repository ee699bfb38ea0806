#pragma once

#include "geometry/errors/geometry_errors.h"

#include <cstdint>

namespace Vexa_runtimecore::Geometry {

// A point-array transform may run in place or into a destination that starts
// before its source, but not into one starting strictly inside it, and the
// source range must not wrap around the address space.
template <typename T>
void check_transform_range(const T* source, int count, const T* destination)
{
    const auto from = reinterpret_cast<std::uintptr_t>(source);
    const auto to = reinterpret_cast<std::uintptr_t>(destination);
    const std::uintptr_t bytes = std::uintptr_t(count < 0 ? 0 : count) * sizeof(T);
    if (count < 0 || from + bytes < from || (from < to && to < from + bytes))
        throw_out_of_range("invalid range in checked_transform");
}

} // namespace Vexa_runtimecore::Geometry
