/*
 * Implements the SQL function Next_RowID: it finds the generator row of a table, uses up one id by
 * changing or deleting that row, and returns the base id read before the change. A call first
 * tries the statements kept in the shared cache. If that yields nothing, the same two steps run
 * with statements of the call's own, and this second path produces the error texts. The in_use
 * flag keeps a nested call off cached statements that an outer call is still stepping.
 */
#include "geodatabase/sql/Next_RowID.h"

#include "geodatabase/names/identifiers.h"
#include "geodatabase/sql/Next_RowID_statements.h"

#include <sqlite3.h>

#include <cstdint>
#include <string>

namespace Vexa_runtimecore::Geodatabase {

namespace {

// A prepared statement finalised on every road out.
struct Utf8_statement
{
    sqlite3_stmt* handle = nullptr;
    ~Utf8_statement() { sqlite3_finalize(handle); }
};

// The step tells the failing places apart: 1 to 3 are the prepare, bind and step of the query, 4
// to 6 those of the update. Running out of memory has its own report because the formatted text
// would need memory too. SQLite copies the text given to sqlite3_result_error, so it can be freed
// straight after.
void report_failure(sqlite3_context* context, sqlite3* db, int rc, int step)
{
    if (rc == SQLITE_NOMEM) {
        sqlite3_result_error_nomem(context);
        return;
    }
    char* text = sqlite3_mprintf("Next_RowID failed with SQLite error %d:'%s':[%d]", rc, sqlite3_errmsg(db), step);
    if (text == nullptr) {
        sqlite3_result_error_nomem(context);
        return;
    }
    sqlite3_result_error(context, text, -1);
    sqlite3_free(text);
}

// Tells a database without the generator table from other reasons why the query did not prepare,
// so that next_rowid can choose its message. A failed prepare of this check counts as no table.
bool generator_table_exists(sqlite3* db, const std::string& prefix)
{
    Utf8_statement check;
    const std::string sql = "SELECT 1 FROM " + prefix
        + "sqlite_master WHERE type = 'table' AND name = 'GDB_RowidGenerators' COLLATE nocase";
    if (sqlite3_prepare_v2(db, sql.c_str(), -1, &check.handle, nullptr) != SQLITE_OK)
        return false;
    return sqlite3_step(check.handle) == SQLITE_ROW;
}

// The generator row of a registered table: the one with the most ids left.
std::string select_text(const std::string& prefix)
{
    // The descending order takes a row with 5 ids left before one with 3, and an endless row (-1)
    // only after those with a positive count.
    return "SELECT r._rowid_,r.base_id,r.num_ids FROM " + prefix + "GDB_RowidGenerators r JOIN " + prefix
        + "GDB_TableRegistry t ON r.registration_id = t.registration_id WHERE t.table_name = ? "
          "COLLATE nocase ORDER BY r.num_ids DESC LIMIT 1";
}

// What handing out one id does to a generator row of that many ids (-1
// without end); empty for a corrupted count.
std::string change_text(const std::string& prefix, sqlite3_int64 count)
{
    // With base_id 100, a count of 5 becomes base 101 with 4 left, a count of 1 deletes the row,
    // and -1 moves the base to 101 and stays -1. Zero and the other negative counts fall through
    // to the empty text.
    const std::string generators = prefix + "GDB_RowidGenerators";
    if (count == 1)
        return "DELETE FROM " + generators + " WHERE _rowid_ = ?";
    // SQLite evaluates the right-hand sides against the old row, so last_id receives the id being
    // handed out and not the advanced base_id.
    if (count >= 2)
        return "UPDATE " + generators
            + " SET last_id = base_id,base_id = base_id + 1,num_ids = num_ids - 1 WHERE _rowid_ = ?";
    if (count == -1)
        return "UPDATE " + generators + " SET last_id = base_id,base_id = base_id + 1 WHERE _rowid_ = ?";
    return std::string();
}

// A prepared statement reset (its bindings kept) on every road out.
struct Reset_on_exit
{
    sqlite3_stmt* handle;
    ~Reset_on_exit() { sqlite3_reset(handle); }
};

// The call through statements kept prepared. False, with nothing changed,
// when anything fails or the generator row is missing or corrupted: the
// unprepared path then reports it with its own texts.
bool next_rowid_prepared(sqlite3_context* context, sqlite3* db, Next_RowID_statements& statements,
    const std::string& prefix, sqlite3_value* table_argument)
{
    sqlite3_stmt* query = statements.get(db, select_text(prefix));
    if (query == nullptr)
        return false;
    sqlite3_int64 generator_row = 0;
    sqlite3_int64 base_id = 0;
    sqlite3_int64 count = 0;
    {
        // This scope closes before the update runs: the values are copied out and the query is
        // reset, so it no longer reads the generator table while its row is changed.
        const Reset_on_exit reset_query { query };
        if (sqlite3_bind_value(query, 1, table_argument) != SQLITE_OK || sqlite3_step(query) != SQLITE_ROW)
            return false;
        generator_row = sqlite3_column_int64(query, 0);
        base_id = sqlite3_column_int64(query, 1);
        count = sqlite3_column_int64(query, 2);
    }
    // Gives one of three texts for a prefix, so together with the query the cache grows to at most
    // four statements per prefix.
    const std::string change = change_text(prefix, count);
    if (change.empty())
        return false;
    sqlite3_stmt* update = statements.get(db, change);
    if (update == nullptr)
        return false;
    const Reset_on_exit reset_update { update };
    if (sqlite3_bind_int64(update, 1, generator_row) != SQLITE_OK || sqlite3_step(update) != SQLITE_DONE)
        return false;
    // The result is set only once the update has finished, so a false return leaves the context
    // without a result for the second path to fill.
    sqlite3_result_int64(context, base_id);
    return true;
}

void next_rowid(sqlite3_context* context, int argc, sqlite3_value** argv)
{
    sqlite3* db = sqlite3_context_db_handle(context);
    // The table is the last argument in both forms; with two arguments the first names the
    // database, and NULL there means no prefix.
    sqlite3_value* table_argument = argv[argc - 1];
    std::string prefix;
    if (argc == 2) {
        const int type = sqlite3_value_type(argv[0]);
        if (type != SQLITE_NULL && type != SQLITE_TEXT) {
            sqlite3_result_error(context, "Invalid type for argument 1 for Next_RowID", -1);
            return;
        }
        // The database name reaches SQL only as a quoted identifier.
        if (type == SQLITE_TEXT)
            prefix = quote_identifier(reinterpret_cast<const char*>(sqlite3_value_text(argv[0]))) + ".";
    }
    if (sqlite3_value_type(table_argument) != SQLITE_TEXT) {
        sqlite3_result_error(context, "Invalid type for table argument for Next_RowID", -1);
        return;
    }

    auto* statements = static_cast<Next_RowID_statements*>(sqlite3_user_data(context));
    if (statements != nullptr && !statements->in_use) {
        statements->in_use = true;
        const bool done = next_rowid_prepared(context, db, *statements, prefix, table_argument);
        statements->in_use = false;
        if (done)
            return;
        // Prepared again on the next call; this one fails (or succeeds) as
        // an unprepared call would, with its own texts.
        statements->finalize();
    }

    Utf8_statement query;
    int rc = sqlite3_prepare_v2(db, select_text(prefix).c_str(), -1, &query.handle, nullptr);
    if (rc != SQLITE_OK) {
        if (!generator_table_exists(db, prefix))
            sqlite3_result_error(context, "Next_RowID requires a Geodatabase.", -1);
        else
            report_failure(context, db, rc, 1);
        return;
    }
    // The table name is bound, never spliced into the text.
    rc = sqlite3_bind_value(query.handle, 1, table_argument);
    if (rc != SQLITE_OK) {
        report_failure(context, db, rc, 2);
        return;
    }
    rc = sqlite3_step(query.handle);
    // No row covers two cases: the table is not in the registry, or it is registered but has no
    // generator row left, as after its last id was handed out.
    if (rc == SQLITE_DONE) {
        sqlite3_result_error(context, "Next_RowID: table not found or is not registered with geodatabase.", -1);
        return;
    }
    if (rc != SQLITE_ROW) {
        report_failure(context, db, rc, 3);
        return;
    }
    const sqlite3_int64 generator_row = sqlite3_column_int64(query.handle, 0);
    const sqlite3_int64 base_id = sqlite3_column_int64(query.handle, 1);
    const sqlite3_int64 count = sqlite3_column_int64(query.handle, 2);

    const std::string change = change_text(prefix, count);
    if (change.empty()) {
        sqlite3_result_error(context, "Next_RowID: Corrupted Generator entry.", -1);
        return;
    }
    // Ends the read of the generator table before its row is changed; the three column values were
    // copied out above.
    sqlite3_reset(query.handle);

    Utf8_statement update;
    rc = sqlite3_prepare_v2(db, change.c_str(), -1, &update.handle, nullptr);
    if (rc != SQLITE_OK) {
        report_failure(context, db, rc, 4);
        return;
    }
    rc = sqlite3_bind_int64(update.handle, 1, generator_row);
    if (rc != SQLITE_OK) {
        report_failure(context, db, rc, 5);
        return;
    }
    rc = sqlite3_step(update.handle);
    if (rc != SQLITE_DONE) {
        report_failure(context, db, rc, 6);
        return;
    }
    sqlite3_result_int64(context, base_id);
}

} // namespace

int register_next_rowid(sqlite3* connection, Next_RowID_statements* statements)
{
    // Both argument counts share next_rowid, which tells them apart by argc. SQLITE_INNOCUOUS lets
    // triggers and views call the function even with the trusted_schema setting off.
    int rc = sqlite3_create_function_v2(
        connection, "Next_RowID", 1, SQLITE_UTF8 | SQLITE_INNOCUOUS, statements, next_rowid, nullptr, nullptr, nullptr);
    if (rc == SQLITE_OK)
        rc = sqlite3_create_function_v2(connection, "Next_RowID", 2, SQLITE_UTF8 | SQLITE_INNOCUOUS, statements,
            next_rowid, nullptr, nullptr, nullptr);
    return rc;
}

} // namespace Vexa_runtimecore::Geodatabase
