#pragma once

struct sqlite3_context;
struct sqlite3_value;

namespace Vexa_runtimecore::Geodatabase {

// GeoDatabaseType() and GeoDatabaseType(schema or NULL): which kind of
// spatial database the schema ("main" by default) holds, by the first marker
// table found in the order "SpatiaLite" (spatialite_history),
// "VexaGeoDatabase" (GDB_TableRegistry), "VexaSpatialType"
// (st_vtspindex_interface), "GeoPackage" (gpkg_contents); "None" without any.
void geodatabase_type(sqlite3_context* context, int argc, sqlite3_value** argv);

} // namespace Vexa_runtimecore::Geodatabase
