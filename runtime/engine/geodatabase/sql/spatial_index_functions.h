#pragma once

struct sqlite3_context;
struct sqlite3_value;

namespace Vexa_runtimecore::Geodatabase {

// The spatial index functions of GeoPackage connections, each with the
// Extension_context as user data; the schema-changing ones run inside a
// savepoint, so a failure leaves the file as it was:
// CreateSpatialIndex(schema, table, column, 'RTREEXY') makes
// rtree_<table>_<column>, fills it from the stored geometries, creates the
// six triggers of the GeoPackage R-tree extension and records the extension
// in gpkg_extensions; RebuildSpatialIndex(schema, table, column) refills the
// R-tree; DropSpatialIndex(schema, table, column) drops it, its triggers and
// its gpkg_extensions row; RebuildAllSpatialIndexes([schema]) rebuilds every
// registered index whose table has no single INTEGER primary key. Each
// answers 0 (RebuildAllSpatialIndexes the number rebuilt).
void create_spatial_index(sqlite3_context* context, int argc, sqlite3_value** argv);
void rebuild_spatial_index(sqlite3_context* context, int argc, sqlite3_value** argv);
void drop_spatial_index(sqlite3_context* context, int argc, sqlite3_value** argv);
void rebuild_all_spatial_indexes(sqlite3_context* context, int argc, sqlite3_value** argv);

} // namespace Vexa_runtimecore::Geodatabase
