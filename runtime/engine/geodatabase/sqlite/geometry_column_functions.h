#pragma once

struct sqlite3;

namespace Vexa_runtimecore::Geodatabase {

// Registers the SQL functions that add geometry columns and their spatial
// indexes and record them in st_geometry_columns, each taking the database
// name (NULL for the main one) first:
// AddGeometryColumn(db, table, column, srid, type name, dimension),
// CreateSpatialIndex(db, table, column, index type: the index filled with
// the envelopes of the shapes already stored) and
// DropSpatialIndex(db, table, column). Failures are SQL errors. Returns
// SQLite's result code.
int register_geometry_column_functions(sqlite3* connection);

} // namespace Vexa_runtimecore::Geodatabase
