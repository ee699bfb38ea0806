#pragma once

struct sqlite3_context;
struct sqlite3_value;

namespace Vexa_runtimecore::Geodatabase {

// CheckGpkgMetadata([schema [, test_geometries [, test_srs]]]): the problems
// of a GeoPackage's metadata tables, one line each (tables, columns, keys,
// UNIQUE constraints, SQLite's own checks, the required spatial references,
// the tables gpkg_contents and gpkg_extensions name, the geometry column
// entries), and with the flags set also the geometry values and every
// spatial reference; NULL when there is none.
void check_gpkg_metadata(sqlite3_context* context, int argc, sqlite3_value** argv);

} // namespace Vexa_runtimecore::Geodatabase
