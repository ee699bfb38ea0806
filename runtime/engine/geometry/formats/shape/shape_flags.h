#pragma once

namespace Vexa_runtimecore::Geometry {

// The flags of the shape-buffer writer; other bits are ignored.
enum Shape_export_flags : int {
    // Write in the byte order of the caller's buffer; without it every record
    // is little-endian.
    shape_export_keep_byte_order = 0x01,
    // NaN Z, M and point coordinates written as NaN, not as the no-data value.
    shape_export_keep_nans = 0x08,
    shape_export_drop_z = 0x10,
    shape_export_drop_m = 0x20,
    shape_export_drop_ids = 0x40,
};

// The flags of the shape-buffer reader; other bits are ignored.
enum Shape_import_flags : int {
    // Read in the buffer's own byte order; without it the record is read as
    // little-endian.
    shape_import_keep_byte_order = 0x01,
    // A polyline or polygon read is not recorded as known weakly simple.
    shape_import_no_simple_mark = 0x02,
};

} // namespace Vexa_runtimecore::Geometry
