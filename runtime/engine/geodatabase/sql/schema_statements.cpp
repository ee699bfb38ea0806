/*
 * Shared steps of the SQL functions that change schemas: running a statement, turning SQLite codes
 * into body results, finding a table's registration and dropping its index. Errors are set on the
 * calling function's context, except out of memory, which is only returned so that the caller can
 * roll back before reporting it.
 */
#include "geodatabase/sql/schema_statements.h"

#include "geodatabase/sql/Extension_context.h"
#include "geodatabase/sql/engine_error_text.h"
#include "geodatabase/sql/format_statement.h"
#include "geodatabase/sql/function_result.h"
#include "geodatabase/sql/geometry_column_lookup.h"
#include "geodatabase/sql/rtree_triggers.h"
#include "geodatabase/sql/sql_probes.h"
#include "geodatabase/sql/st_index_triggers.h"

#include <sqlite3.h>

namespace Vexa_runtimecore::Geodatabase {

int run_statement(sqlite3* db, std::u16string_view sql)
{
    return probe_rows(db, sql);
}

int sqlite_failure(sqlite3_context* context, const char* function, int code, int step)
{
    if (code == SQLITE_NOMEM)
        return body_out_of_memory;
    return report_sqlite_error(context, function, code, step);
}

// Compares the connection's latest message, so call it before anything else runs there. A message
// shorter than the prefix simply does not match.
bool message_begins_with(sqlite3* db, std::string_view prefix)
{
    return std::string_view(sqlite3_errmsg(db)).substr(0, prefix.size()) == prefix;
}

// Needs the Extension_context as the function's user data. No registration counts as success with
// found false and the result already set to 0, so callers must test found as well as the return
// value.
int find_table_registration(sqlite3_context* context, const char* function, std::u16string_view schema,
    std::u16string_view table, std::u16string& column, Geometry_column_info& info, bool& found)
{
    sqlite3* db = sqlite3_context_db_handle(context);
    const auto& extension = *static_cast<Extension_context*>(sqlite3_user_data(context));
    const int rc = extension.is_geopackage ? find_gpkg_column_of_table(db, extension, schema, table, column, info)
                                           : find_column_by_table(db, schema, table, column, info);
    found = rc == SQLITE_OK;
    if (rc == engine_geometry_not_found) {
        sqlite3_result_int(context, 0);
        return body_success;
    }
    return rc == SQLITE_OK ? body_success : sqlite_failure(context, function, rc, 2);
}

int drop_index_tables(sqlite3_context* context, const char* function, std::u16string_view schema,
    std::u16string_view table, std::u16string_view column, const Geometry_column_info& info, bool table_found,
    bool geopackage, int drop_step, int trigger_step)
{
    sqlite3* db = sqlite3_context_db_handle(context);
    std::u16string sql;
    // An index_kind of 0 means there is no index table to drop; the triggers are still tried
    // below.
    if (info.index_kind != 0) {
        if (format_statement(sql, "DROP TABLE IF EXISTS %I.%I", { schema, info.index_table }))
            return body_out_of_memory;
        if (const int rc = run_statement(db, sql); rc != SQLITE_OK)
            return sqlite_failure(context, function, rc, drop_step);
    }
    // SQLite drops a table's triggers together with the table, so none are left when it is gone.
    if (!table_found)
        return body_success;
    // Six R-tree kinds for a GeoPackage, four for an ST index.
    for (int kind = 0; kind < (geopackage ? 6 : 4); ++kind) {
        const std::u16string name = geopackage ? rtree_trigger_name(schema, table, column, kind)
                                               : st_trigger_name(schema, table, column, kind);
        if (format_statement(sql, "DROP TRIGGER IF EXISTS %U", { name }))
            return body_out_of_memory;
        const int rc = run_statement(db, sql);
        if (rc != SQLITE_OK && !message_begins_with(db, "no such trigger:"))
            return sqlite_failure(context, function, rc, trigger_step);
    }
    return body_success;
}

} // namespace Vexa_runtimecore::Geodatabase
