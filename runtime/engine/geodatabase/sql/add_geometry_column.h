#pragma once

struct sqlite3_context;
struct sqlite3_value;

namespace Vexa_runtimecore::Geodatabase {

// AddGeometryColumn(schema, table, column, srid, type [, dimension or
// 'NOT NULL' [, 'NOT NULL' or 'NULL']]), inside its savepoint, by the
// connection's layout. Spatial type: a geometryblob column whose CHECK admits
// only spatial-type blobs, registered in st_geometry_columns. GeoPackage: a
// column of the type's GeoPackage name, the table's gpkg_contents row
// (through EnterGpkgContents, when it has none) and its gpkg_geometry_columns
// row. Only an empty table may get a NOT NULL column. The type is a code or
// a name ("ST_" optional, any case). Answers the registration's rowid.
void add_geometry_column(sqlite3_context* context, int argc, sqlite3_value** argv);

} // namespace Vexa_runtimecore::Geodatabase
