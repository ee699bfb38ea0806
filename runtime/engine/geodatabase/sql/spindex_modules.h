#pragma once

struct sqlite3;

namespace Vexa_runtimecore::Geodatabase {

struct Extension_context;

// The row-id sources of window queries: each row of the interface table is
// one candidate row id of the target table, whose spatial index box
// overlaps the filter geometry's envelope (every row id without an index).
// VTSpIndex reads spatial-type blobs and st_geometry_columns; GPVTSpIndex
// GeoPackage blobs and gpkg_geometry_columns. Each answers the SQLite code
// of the registration.
int register_vtspindex_module(sqlite3* db, Extension_context* context);
int register_gpvtspindex_module(sqlite3* db, Extension_context* context);

// GPVTSpIndex with its table temp.st_gpvtspindex_interface.
int install_gpvtspindex(sqlite3* db, Extension_context* context);

} // namespace Vexa_runtimecore::Geodatabase
