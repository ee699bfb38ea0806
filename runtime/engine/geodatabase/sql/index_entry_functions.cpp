#include "geodatabase/sql/index_entry_functions.h"

#include "geodatabase/sql/Deferred_index_entries.h"
#include "geodatabase/sql/Extension_context.h"
#include "geodatabase/sql/Index_entry_statements.h"
#include "geodatabase/sql/Index_envelope.h"
#include "geodatabase/sql/format_statement.h"
#include "geodatabase/sql/function_result.h"
#include "geodatabase/sql/read_geometry_envelope.h"
#include "geodatabase/sql/register_spatial_sql_extension.h"
#include "geodatabase/sql/text16.h"

#include <sqlite3.h>

#include <string>

namespace Vexa_runtimecore::Geodatabase {

namespace {

void finalize_cached(void* statement)
{
    sqlite3_finalize(static_cast<sqlite3_stmt*>(statement));
}

// Deletes the index row of the rowid; false after the error is set.
bool delete_entry(sqlite3_context* context, const char* function, const Extension_context& extension,
    std::u16string_view index, sqlite3_int64 rowid)
{
    sqlite3* db = sqlite3_context_db_handle(context);
    std::u16string sql;
    if (format_statement(sql,
            extension.is_geopackage ? "DELETE FROM %I.%I WHERE id = %lld" : "DELETE FROM %I.%I WHERE pkid = %lld",
            { extension.database_name, index, static_cast<std::int64_t>(rowid) })) {
        sqlite3_result_error_nomem(context);
        return false;
    }
    Statement statement;
    int rc = statement.prepare(db, sql);
    if (rc == SQLITE_OK)
        rc = sqlite3_step(statement.get());
    if (rc == SQLITE_DONE || rc == SQLITE_ROW)
        return true;
    if (rc == SQLITE_NOMEM) {
        sqlite3_result_error_nomem(context);
        return false;
    }
    const std::string message = sqlite3_errmsg(db);
    set_error16(context, "%s: Unable to delete spatial index for row %lld:%d:'%s'",
        { function, static_cast<std::int64_t>(rowid), rc, message.c_str() });
    return false;
}

// The index insert of the call site, prepared on first use and kept with
// the call site's first argument: within one statement it is prepared once,
// within a trigger once per row.
sqlite3_stmt* call_site_statement(sqlite3_context* context, const char* function, const std::u16string& sql)
{
    if (auto* cached = static_cast<sqlite3_stmt*>(sqlite3_get_auxdata(context, 0)))
        return cached;
    sqlite3* db = sqlite3_context_db_handle(context);
    sqlite3_stmt* statement = nullptr;
    const int rc
        = sqlite3_prepare16_v2(db, sql.data(), static_cast<int>(sql.size() * sizeof(char16_t)), &statement, nullptr);
    if (rc != SQLITE_OK) {
        sqlite3_finalize(statement);
        report_sqlite_error(context, function, rc, 4);
        return nullptr;
    }
    // SQLite finalizes it at once when it cannot keep it; it is read back
    // before use for that reason.
    sqlite3_set_auxdata(context, 0, statement, finalize_cached);
    auto* kept = static_cast<sqlite3_stmt*>(sqlite3_get_auxdata(context, 0));
    if (kept == nullptr)
        sqlite3_result_error_nomem(context);
    return kept;
}

// Writes the box under the rowid; false after the error is set.
bool write_entry(sqlite3_context* context, const char* function, sqlite3_stmt* insert, sqlite3_int64 rowid,
    const Index_envelope& envelope, bool report)
{
    sqlite3_bind_int64(insert, 1, rowid);
    sqlite3_bind_double(insert, 2, envelope.min_x);
    sqlite3_bind_double(insert, 3, envelope.max_x);
    sqlite3_bind_double(insert, 4, envelope.min_y);
    sqlite3_bind_double(insert, 5, envelope.max_y);
    const int rc = sqlite3_step(insert);
    if (rc != SQLITE_DONE && report)
        report_sqlite_error(context, function, rc, 5);
    sqlite3_reset(insert);
    return rc == SQLITE_DONE;
}

// Through the insert the connection's owner keeps when there is one and it
// is not running (an index trigger of the index table's own tables may call
// the function while it inserts), else through the call site's own. A kept
// insert that fails is dropped and the call redone through the call site's,
// which fails (or succeeds) with the texts it always had.
bool insert_entry(sqlite3_context* context, const char* function, const Extension_context& extension,
    std::u16string_view index, sqlite3_int64 rowid, const Index_envelope& envelope)
{
    std::u16string sql;
    if (format_statement(sql,
            extension.is_geopackage ? "INSERT OR REPLACE INTO %I.%I (id,minx,maxx,miny,maxy) VALUES (?,?,?,?,?)"
                                    : "INSERT OR REPLACE INTO %I.%I (pkid,minx,maxx,miny,maxy) VALUES (?,?,?,?,?)",
            { extension.database_name, index })) {
        sqlite3_result_error_nomem(context);
        return false;
    }
    if (Index_entry_statements* statements = extension.index_entry_statements) {
        sqlite3_stmt* kept = statements->get(sqlite3_context_db_handle(context), sql);
        if (kept != nullptr && !sqlite3_stmt_busy(kept)) {
            if (write_entry(context, function, kept, rowid, envelope, false))
                return true;
            statements->forget(sql);
        }
    }
    sqlite3_stmt* insert = call_site_statement(context, function, sql);
    return insert != nullptr && write_entry(context, function, insert, rowid, envelope, true);
}

bool integer_argument(sqlite3_context* context, sqlite3_value* value, int position, const char* function)
{
    if (sqlite3_value_numeric_type(value) == SQLITE_INTEGER)
        return true;
    set_error(context, "Invalid type for argument " + std::to_string(position) + " for " + function);
    return false;
}

void index_entry(sqlite3_context* context, int argc, sqlite3_value** argv, const char* function, bool update)
{
    const auto& extension = *static_cast<Extension_context*>(sqlite3_user_data(context));
    if (sqlite3_value_type(argv[0]) != SQLITE_TEXT) {
        set_error(context, std::string("Invalid type for argument 1 for ") + function);
        return;
    }
    std::u16string index;
    if (!value_text16(argv[0], index)) {
        sqlite3_result_error_nomem(context);
        return;
    }
    Index_envelope envelope;
    if (!read_geometry_envelope(context, argv, 1, function, false, envelope))
        return;
    if (!integer_argument(context, argv[2], 3, function))
        return;
    const sqlite3_int64 rowid = sqlite3_value_int64(argv[2]);
    sqlite3_int64 new_rowid = rowid;
    int kind_position = 4;
    if (argc == 5) {
        if (!integer_argument(context, argv[3], 4, function))
            return;
        new_rowid = sqlite3_value_int64(argv[3]);
        kind_position = 5;
    }
    if (!integer_argument(context, argv[kind_position - 1], kind_position, function))
        return;
    if (update && (envelope.is_empty() || rowid != new_rowid)
        && !delete_entry(context, function, extension, index, rowid))
        return;
    Deferred_index_entries* deferred = extension.deferred_index_entries;
    if (deferred != nullptr && !deferred->holds(index))
        deferred = nullptr;
    if (envelope.is_empty()) {
        // A held-back box of the rowid must not outlive this call.
        if (deferred != nullptr && !deferred->add(new_rowid, envelope))
            sqlite3_result_error_nomem(context);
        else
            sqlite3_result_null(context);
        return;
    }
    if (sqlite3_value_int(argv[kind_position - 1]) != 2) {
        set_error(context, std::string("Invalid index type for ") + function);
        return;
    }
    // The decoded box of a spatial-type blob can lie inside its shape; the
    // index keeps one that holds it, so a search box touching the shape
    // finds it.
    if (!extension.is_geopackage && envelope.reference != nullptr)
        widen_envelope_for_grid(envelope, *envelope.reference);
    if (deferred != nullptr) {
        if (deferred->add(new_rowid, envelope))
            sqlite3_result_int64(context, new_rowid);
        else
            sqlite3_result_error_nomem(context);
        return;
    }
    if (insert_entry(context, function, extension, index, new_rowid, envelope))
        sqlite3_result_int64(context, new_rowid);
}

} // namespace

void insert_index_entry(sqlite3_context* context, int argc, sqlite3_value** argv)
{
    index_entry(context, argc, argv, "InsertIndexEntry", false);
}

void update_index_entry(sqlite3_context* context, int argc, sqlite3_value** argv)
{
    index_entry(context, argc, argv, "UpdateIndexEntry", true);
}

void keep_index_entry_statements(sqlite3* db, Index_entry_statements* statements)
{
    if (Extension_context* extension = extension_context_of(db))
        extension->index_entry_statements = statements;
}

bool defer_index_entries(sqlite3* db, Deferred_index_entries* entries)
{
    Extension_context* extension = extension_context_of(db);
    if (extension == nullptr)
        return false;
    extension->deferred_index_entries = entries;
    return true;
}

} // namespace Vexa_runtimecore::Geodatabase
