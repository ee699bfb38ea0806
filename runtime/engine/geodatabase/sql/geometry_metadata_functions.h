#pragma once

struct sqlite3_context;
struct sqlite3_value;

namespace Vexa_runtimecore::Geodatabase {

// DropGeometryMetadata(schema, table), inside its savepoint: drops the
// table's spatial index and its triggers and deletes its registration (of a
// GeoPackage also its rows of gpkg_extensions, the data column tables,
// gpkg_metadata_reference and, as features, gpkg_contents); the table and
// its column stay. Answers the rows the last DELETE changed, or 0 when
// nothing is registered.
void drop_geometry_metadata(sqlite3_context* context, int argc, sqlite3_value** argv);

} // namespace Vexa_runtimecore::Geodatabase
