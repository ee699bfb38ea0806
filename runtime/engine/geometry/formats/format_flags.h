#pragma once

namespace Vexa_runtimecore::Geometry {

// The export flags of the text and binary writers (WKT, WKB, GeoJSON): one
// bit set, each writer refusing the form flags that do not fit the class it
// writes.
enum Export_flags : int {
    as_point = 0x1, // a multipoint of at most one point as a point
    as_multi_point = 0x2, // a point as a multipoint
    as_line_string = 0x4, // a polyline of at most one path as a single path
    as_multi_line_string = 0x8, // a polyline's default form
    as_polygon = 0x10, // a polygon of at most one exterior ring as a single polygon
    as_multi_polygon = 0x20, // an envelope (or a polygon) as a multipolygon
    drop_z = 0x40,
    drop_m = 0x80,
    require_simple = 0x1000, // refuse a geometry not recorded as simple
    // Bits 13 to 15: n, numbers written with 17 - n significant digits.
    precision_reduction_shift = 13,
    precision_reduction_mask = 0xE000,
};

// The import flags of the WKT, WKB and GeoJSON readers.
enum Import_flags : int {
    // An imported polygon is not recorded as weakly simple.
    skip_simplicity_record = 0x2,
};

// The significant digits the export flags ask for: 17 down to 10.
inline int export_precision(int export_flags)
{
    return 17 - ((export_flags & precision_reduction_mask) >> precision_reduction_shift);
}

} // namespace Vexa_runtimecore::Geometry
