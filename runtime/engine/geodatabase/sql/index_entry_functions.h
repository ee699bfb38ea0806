#pragma once

struct sqlite3_context;
struct sqlite3_value;

namespace Vexa_runtimecore::Geodatabase {

// The functions the spatial-type index triggers call, with the
// Extension_context as user data:
// InsertIndexEntry(index table, geometry, rowid, 2) writes the geometry's
// box under the rowid into the index table of the context's schema and
// answers the rowid, or NULL for a NULL or empty geometry;
// UpdateIndexEntry(index table, geometry, rowid, 2) and (index table,
// geometry, old rowid, new rowid, 2) first delete the old rowid's box when
// the rowid changes or the geometry has none. The insert statement is kept
// with the call site's first argument, so a trigger prepares it once. On a
// GeoPackage connection the index's key column is id, else pkid.
void insert_index_entry(sqlite3_context* context, int argc, sqlite3_value** argv);
void update_index_entry(sqlite3_context* context, int argc, sqlite3_value** argv);

} // namespace Vexa_runtimecore::Geodatabase
