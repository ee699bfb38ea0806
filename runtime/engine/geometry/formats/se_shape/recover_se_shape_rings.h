#pragma once

#include "geometry/formats/se_shape/packed_integer.h"

#include <cstdint>
#include <vector>

namespace Vexa_runtimecore::Geometry {

// Finds the rings of a polygon record whose part list does not tell them all:
// rings written back to back within one part, each closing on its own first
// point, become parts of their own. Scans the stored_count xy slots of the
// stream (the stream itself is read from a copy of its position) as a part
// list would read them, and rewrites starts (the first vertex of each part)
// and vertex_count to match. The result is not checked: the caller checks
// starts as it checks a stored part list.
void recover_se_shape_rings(
    Packed_integer_stream xy, std::int64_t stored_count, std::vector<std::int64_t>& starts, std::int64_t& vertex_count);

} // namespace Vexa_runtimecore::Geometry
