#pragma once

struct sqlite3_context;
struct sqlite3_value;

namespace Vexa_runtimecore::Geodatabase {

// CreateOGCTables([schema]), inside its savepoint: installs the
// spatial-type metadata in the schema (main by default), whatever of
// st_spatial_reference_systems, st_geometry_columns and
// st_vtspindex_interface is missing, and sets the main database's
// application id. Refused on GeoPackage connections and beside another
// spatial metadata install. Answers the number of objects created.
void create_ogc_tables(sqlite3_context* context, int argc, sqlite3_value** argv);

} // namespace Vexa_runtimecore::Geodatabase
