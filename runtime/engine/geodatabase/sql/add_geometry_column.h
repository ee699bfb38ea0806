#pragma once

struct sqlite3_context;
struct sqlite3_value;

namespace Vexa_runtimecore::Geodatabase {

// AddGeometryColumn(schema, table, column, srid, type [, dimension or
// 'NOT NULL' [, 'NOT NULL' or 'NULL']]) of spatial-type files, inside its
// savepoint: adds a geometryblob column whose CHECK admits only
// spatial-type blobs (and NULL unless the column is NOT NULL, which only an
// empty table may get) and registers it in st_geometry_columns. The type is
// a code or a name ("ST_" optional, any case). Answers the registration's
// gcid.
void add_geometry_column(sqlite3_context* context, int argc, sqlite3_value** argv);

} // namespace Vexa_runtimecore::Geodatabase
