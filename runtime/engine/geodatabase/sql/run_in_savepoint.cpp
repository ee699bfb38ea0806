#include "geodatabase/sql/run_in_savepoint.h"

#include "geodatabase/sql/function_result.h"
#include "geodatabase/sql/sql_probes.h"

#include <sqlite3.h>

#include <string>

namespace Vexa_runtimecore::Geodatabase {

namespace {

int execute(sqlite3* db, const std::string& sql)
{
    return sqlite3_exec(db, sql.c_str(), nullptr, nullptr, nullptr);
}

} // namespace

void run_in_savepoint(sqlite3_context* context, int argc, sqlite3_value** argv, Function_body body, const char* name)
{
    sqlite3* db = sqlite3_context_db_handle(context);
    const bool journal_off = journal_mode_is_off(db);
    const bool began_transaction = sqlite3_get_autocommit(db) != 0;
    // Function names are ASCII words: no quoting needed.
    const std::string savepoint(name);
    if (!journal_off) {
        const int rc = execute(db, "SAVEPOINT " + savepoint);
        if (rc != SQLITE_OK) {
            if (rc == SQLITE_NOMEM)
                sqlite3_result_error_nomem(context);
            else
                set_error(context, "Unable to start subtransaction");
            return;
        }
    }
    const int result = body(context, argc, argv);
    if (journal_off)
        return;
    if (result == body_success) {
        const int rc = execute(db, "RELEASE " + savepoint);
        if (rc == SQLITE_NOMEM)
            sqlite3_result_error_nomem(context);
        else if (rc != SQLITE_OK)
            set_error(context, "Unable to release subtransaction");
        return;
    }
    // The body's own message stays the result; only an out-of-memory failure
    // of the rollback replaces it.
    int rc = SQLITE_OK;
    if (began_transaction) {
        rc = execute(db, "ROLLBACK");
    } else {
        rc = execute(db, "ROLLBACK TO " + savepoint);
        if (rc == SQLITE_OK)
            rc = execute(db, "RELEASE " + savepoint);
    }
    // Reported last: once reported, the connection runs no statement until
    // the calling one ends.
    if (rc == SQLITE_NOMEM || result == body_out_of_memory)
        sqlite3_result_error_nomem(context);
}

} // namespace Vexa_runtimecore::Geodatabase
