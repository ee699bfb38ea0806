#pragma once

namespace Vexa_runtimecore::Geometry {

// The per-vertex attributes a geometry may carry; bit s of a description's
// mask marks semantics s. Semantics 4 to 7 have no meaning of their own here:
// they are stored, copied, compared, hashed and interpolated like the others.
namespace Semantics {
constexpr int position = 0; // x, y
constexpr int z = 1;
constexpr int m = 2;
constexpr int id = 3;
constexpr int extra_4 = 4;
constexpr int extra_5 = 5;
constexpr int extra_6 = 6;
constexpr int extra_7 = 7;
constexpr int count = 8;
} // namespace Semantics

// Element types of a multi-vertex geometry's attribute streams. Simple
// geometries keep every component as a double.
namespace Persistence {
constexpr int float32 = 0;
constexpr int float64 = 1;
constexpr int int32 = 2;
constexpr int int64 = 3;
constexpr int int8 = 4;
} // namespace Persistence

// How a value at a fraction t of a segment is found.
namespace Interpolation {
constexpr int nearest_end = 0; // the start value below t = 0.5, else the end value
constexpr int linear = 1;
constexpr int unsupported = 2; // interpolating throws Not_implemented
} // namespace Interpolation

} // namespace Vexa_runtimecore::Geometry
