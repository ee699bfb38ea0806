#pragma once

namespace Vexa_runtimecore::Geometry {

// Type codes as returned by Geometry::get_type: the low byte numbers the
// type, the higher bits mark its kind. Test the kind bits rather than listing
// codes.
namespace Geometry_type {
constexpr int Point = 513;
constexpr int Line = 5122;
constexpr int Cubic_bezier = 5123;
constexpr int Elliptic_arc = 5124;
constexpr int Envelope = 3077;
constexpr int Multi_point = 8710;
constexpr int Polyline = 25607;
constexpr int Polygon = 27656;
} // namespace Geometry_type

namespace Geometry_kind {
constexpr int point_like = 0x0200; // dimension 0
constexpr int linear_or_area = 0x0400; // dimension 1 or 2
constexpr int area = 0x0800; // dimension 2
constexpr int segment = 0x1000;
constexpr int multi_vertex = 0x2000;
constexpr int multi_path = 0x4000;
} // namespace Geometry_kind

} // namespace Vexa_runtimecore::Geometry
