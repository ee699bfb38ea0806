#pragma once

#include <cstdint>

namespace Vexa_runtimecore::Geometry {

// The code of every operator the factory can hold. The ranges group the kinds:
// 1-9 relations, 1000 cursor plumbing, 10000-10008 overlay and editing,
// 10100-10110 planar constructions and measures, 10200-10204 densification
// and generalisation, 10300-10317 projection and ellipsoidal work,
// 10400-10411 formats, then proximity, sub-curve and multi-part splitting.
// Codes not listed are unassigned and are never given out.
enum class Operator_type : std::int32_t {
    Relate = 1,
    Equals = 2,
    Disjoint = 3,
    Intersects = 4,
    Touches = 5,
    Crosses = 6,
    Within = 7,
    Contains = 8,
    Overlaps = 9,
    Append_cursors = 1000,
    Intersection = 10000,
    Union = 10001,
    Difference = 10002,
    Symmetric_difference = 10003,
    Clip = 10004,
    Cut = 10005,
    Reshape = 10006,
    Extend = 10007,
    Auto_complete = 10008,
    Distance = 10100,
    Buffer = 10101,
    Convex_hull = 10102,
    Simplify = 10103,
    Simplify_OGC = 10104,
    Offset = 10108,
    Boundary = 10109,
    Geodesic_buffer = 10110,
    Densify_by_length = 10201,
    Densify = 10202,
    Label_point = 10203,
    Generalize = 10204,
    Project = 10300,
    Geodetic_densify_by_length = 10310,
    Geodetic_length = 10311,
    Geodetic_area = 10312,
    Shape_preserving_area = 10314,
    Shape_preserving_length = 10315,
    Geodetic_distance = 10316,
    Shape_preserving_densify = 10317,
    Import_from_vexa_shape = 10400,
    Export_to_vexa_shape = 10401,
    Import_from_WKB = 10402,
    Export_to_WKB = 10403,
    Import_from_JSON = 10404,
    Export_to_JSON = 10405,
    Import_from_WKT = 10406,
    Export_to_WKT = 10407,
    Import_from_se_shape = 10408,
    Export_to_se_shape = 10409,
    Import_from_GeoJSON = 10410,
    Export_to_GeoJSON = 10411,
    Proximity_2D = 10500,
    Sub_curve = 10600,
    Multi_part_to_single_part = 10700,
};

} // namespace Vexa_runtimecore::Geometry
