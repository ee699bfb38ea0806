#pragma once

struct sqlite3;
struct sqlite3_api_routines;

namespace Vexa_runtimecore::Geodatabase {

// Registers the virtual-table module SHAPEFILE on the connection, with the
// signature of an SQLite extension entry (usable with sqlite3_auto_extension;
// error_message and routines are not used):
//   CREATE VIRTUAL TABLE roads USING SHAPEFILE('/data/roads.shp')
// gives one row per live record: "FID" (the zero-based record number, also
// the rowid), "shape" (the record's shape bytes) and one column per dBASE
// field. FID constraints are answered from the .shx, shape MATCH
// '<base64>|<base64>' through the .sbn when there is one. A second
// registration on the same connection answers SQLITE_MISUSE and leaves the
// first in place. The module serves only statements the application runs
// itself (direct-only), never a view or trigger of an untrusted file, since
// creating a table opens the path it names.
int register_shapefile_module(sqlite3* db, char** error_message, const sqlite3_api_routines* routines);

} // namespace Vexa_runtimecore::Geodatabase
