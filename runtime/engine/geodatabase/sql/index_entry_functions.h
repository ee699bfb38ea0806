#pragma once

struct sqlite3;
struct sqlite3_context;
struct sqlite3_value;

namespace Vexa_runtimecore::Geodatabase {

class Deferred_index_entries;
class Index_entry_statements;

// The functions the spatial-type index triggers call, with the
// Extension_context as user data:
// InsertIndexEntry(index table, geometry, rowid, 2) writes the geometry's
// box under the rowid into the index table of the context's schema and
// answers the rowid, or NULL for a NULL or empty geometry;
// UpdateIndexEntry(index table, geometry, rowid, 2) and (index table,
// geometry, old rowid, new rowid, 2) first delete the old rowid's box when
// the rowid changes or the geometry has none. The insert statement is kept
// in the connection owner's Index_entry_statements when it lends them, else
// with the call site's first argument (which a trigger's program drops after
// each row). On a GeoPackage connection the index's key column is id, else
// pkid. While the connection's owner defers an index, the boxes of that
// index are handed to its Deferred_index_entries instead of written.
void insert_index_entry(sqlite3_context* context, int argc, sqlite3_value** argv);
void update_index_entry(sqlite3_context* context, int argc, sqlite3_value** argv);

// Lends the index functions of an open connection a place to keep their
// inserts prepared, or with null takes it back (before its statements are
// finalised). Nothing for a connection the extension is not registered on.
void keep_index_entry_statements(sqlite3* db, Index_entry_statements* statements);

// Holds back the boxes of the entries' index on an open connection, or with
// null writes them again. Nothing for a connection the extension is not
// registered on; false then.
bool defer_index_entries(sqlite3* db, Deferred_index_entries* entries);

} // namespace Vexa_runtimecore::Geodatabase
