#pragma once

#include <string_view>

struct sqlite3;

namespace Vexa_runtimecore::Geodatabase {

// The spatial references a new gpkg_spatial_ref_sys starts with.
enum class Gpkg_reference_set {
    // The two undefined rows, then WGS 84 (4326).
    required = 1,
    // The engine's geographic and projected systems of the EPSG authority,
    // ascending by code, then the two undefined rows.
    epsg = 2,
    // All of the engine's geographic and projected systems the same way.
    all = 3
};

// Inserts the set's rows into the schema's gpkg_spatial_ref_sys: 0 or the
// SQLite code of the failing statement.
int insert_gpkg_reference_rows(sqlite3* db, std::u16string_view schema, Gpkg_reference_set set);

} // namespace Vexa_runtimecore::Geodatabase
