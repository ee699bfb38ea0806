#pragma once

#include <cstdint>
#include <string_view>

struct sqlite3;

namespace Vexa_runtimecore::Geodatabase {

struct Extension_context;
struct Spatial_reference_record;

// The record of an srid in a schema's spatial references (gpkg_spatial_ref_sys
// on a GeoPackage connection, else st_spatial_reference_systems), cached in
// the context per srid and schema (schema names compared without case). A
// schema's entries are dropped when its file has changed since they were
// read, so edited units are read again. Answers 0 with status 0 and the
// record (owned by the cache), 0 with status -255 when the srid has no row
// (nothing cached), or an SQLite code (7 for out of memory).
int lookup_spatial_reference(sqlite3* db, Extension_context& context, std::u16string_view schema, std::int32_t srid,
    const Spatial_reference_record*& record, int& status);

// Fills the record's grid from the geometry library's spatial reference for
// code (the record's srid when code is not positive): 0, or -255 when the
// library knows no such reference (the record is left as it was).
int fill_reference_units(int code, Spatial_reference_record& record);

} // namespace Vexa_runtimecore::Geodatabase
