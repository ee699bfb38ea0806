#pragma once

struct sqlite3_context;
struct sqlite3_value;

namespace Vexa_runtimecore::Geodatabase {

// EnterGpkgContents(schema, table, identifier [, description [, last change
// [, min x, min y, max x, max y]]]) of GeoPackage connections, inside its
// savepoint: enters (or replaces) the table's gpkg_contents row as a
// features table under the name its declaration spells, with the srs_id of
// its registered geometry columns (0 without one; columns of different
// srs_ids are refused). A NULL or missing last change takes the column's
// default, the current time. Answers the row's rowid.
void enter_gpkg_contents(sqlite3_context* context, int argc, sqlite3_value** argv);

} // namespace Vexa_runtimecore::Geodatabase
