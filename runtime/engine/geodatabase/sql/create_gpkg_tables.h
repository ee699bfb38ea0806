#pragma once

struct sqlite3_context;
struct sqlite3_value;

namespace Vexa_runtimecore::Geodatabase {

// CreateGpkgTables([schema [, set]]): turns the schema into a GeoPackage 1.0
// (the ten metadata tables that are missing, with their triggers, the
// spatial references of the set "required", "epsg" or "all" in a new
// gpkg_spatial_ref_sys, the application id) and the connection into a
// GeoPackage connection; answers the number of tables it created. Refuses
// a schema that holds the spatial-type tables or another spatial install.
// Runs inside a savepoint: a failure leaves the file as it was.
void create_gpkg_tables(sqlite3_context* context, int argc, sqlite3_value** argv);

} // namespace Vexa_runtimecore::Geodatabase
