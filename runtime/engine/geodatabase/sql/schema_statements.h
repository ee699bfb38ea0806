#pragma once

#include <string>
#include <string_view>

struct sqlite3;
struct sqlite3_context;

namespace Vexa_runtimecore::Geodatabase {

struct Geometry_column_info;

// What the schema-changing function bodies (run inside run_in_savepoint)
// share.

// A statement run once: 0 or the SQLite code.
int run_statement(sqlite3* db, std::u16string_view sql);

// The SQLite failure of a step as a body result: out of memory is left to
// run_in_savepoint, anything else is the "failed with SQLite error" message.
int sqlite_failure(sqlite3_context* context, const char* function, int code, int step);

bool message_begins_with(sqlite3* db, std::string_view prefix);

// The first registration of a table by the connection's layout, with its
// column: a body result, found cleared and the result 0 set when there is
// none; a failed lookup is step 2 of the function.
int find_table_registration(sqlite3_context* context, const char* function, std::u16string_view schema,
    std::u16string_view table, std::u16string& column, Geometry_column_info& info, bool& found);

// Drops a registered column's index table (when it has one) and, when the
// table exists, the triggers of its layout (GeoPackage: the six of the
// R-tree extension; spatial type: the four of InsertIndexEntry and
// UpdateIndexEntry; missing ones are no failure). A busy or locked file
// fails the call: the index must not stay behind unnoticed. A body result.
int drop_index_tables(sqlite3_context* context, const char* function, std::u16string_view schema,
    std::u16string_view table, std::u16string_view column, const Geometry_column_info& info, bool table_found,
    bool geopackage, int drop_step, int trigger_step);

} // namespace Vexa_runtimecore::Geodatabase
