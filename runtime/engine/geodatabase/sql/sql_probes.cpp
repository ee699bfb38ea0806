/*
 * Answers small questions about a connection, each with one statement of its own: which tables a
 * schema holds, whether a query gives a row, and whether journaling is off. Failures come back as
 * SQLite codes, except that the journal question turns them into false.
 */
#include "geodatabase/sql/sql_probes.h"

#include "geodatabase/sql/format_statement.h"
#include "geodatabase/sql/text16.h"

#include <sqlite3.h>

namespace Vexa_runtimecore::Geodatabase {

int tables_exist(sqlite3* db, std::u16string_view schema, std::u16string_view first, bool& first_found,
    std::u16string_view second, bool* second_found, std::u16string_view third, bool* third_found)
{
    first_found = false;
    std::u16string_view names[3] = { first, second, third };
    bool* found[3] = { &first_found, second_found, third_found };
    std::u16string sql;
    if (format_statement(sql,
            schema.empty() ? "SELECT tbl_name FROM sqlite_master WHERE tbl_name = ? COLLATE nocase"
                           : "SELECT tbl_name FROM %I.sqlite_master WHERE tbl_name = ? COLLATE nocase",
            schema.empty() ? std::initializer_list<Statement_argument> {}
                           : std::initializer_list<Statement_argument> { schema }))
        return SQLITE_NOMEM;
    for (int i = 1; i < 3; ++i) {
        if (found[i] == nullptr)
            continue;
        *found[i] = false;
        if (names[i].empty()) {
            // From here on a null pointer means not asked. The binding and matching loops go by
            // the same test, which keeps parameters and placeholders in step.
            found[i] = nullptr;
            continue;
        }
        sql += u" OR tbl_name = ? COLLATE nocase";
    }
    Statement statement;
    int rc = statement.prepare(db, sql);
    // Numbers only the names that are asked: with an empty second name, the third is bound as
    // parameter 2.
    for (int i = 0, parameter = 1; rc == SQLITE_OK && i < 3; ++i)
        if (i == 0 || found[i] != nullptr)
            rc = bind_text16(statement.get(), parameter++, names[i]);
    while (rc == SQLITE_OK && (rc = sqlite3_step(statement.get())) == SQLITE_ROW) {
        // Turns the row code back to OK so that the loop steps again; it ends with SQLITE_DONE or
        // an error in rc.
        rc = SQLITE_OK;
        const std::u16string_view name = column_text16(statement.get(), 0);
        for (int i = 0; i < 3; ++i) {
            if (found[i] != nullptr && !*found[i] && equal_without_case(name, names[i])) {
                *found[i] = true;
                break;
            }
        }
    }
    return rc == SQLITE_DONE ? SQLITE_OK : rc;
}

int probe_rows(sqlite3* db, std::u16string_view sql, bool* empty)
{
    Statement statement;
    int rc = statement.prepare(db, sql);
    if (rc != SQLITE_OK)
        return rc;
    rc = sqlite3_step(statement.get());
    if (rc != SQLITE_ROW && rc != SQLITE_DONE)
        return rc;
    // Only the first step is taken, so a query with many rows costs no more than finding one.
    if (empty != nullptr)
        *empty = rc == SQLITE_DONE;
    return SQLITE_OK;
}

bool journal_mode_is_off(sqlite3* db)
{
    Statement statement;
    if (statement.prepare(db, u"pragma journal_mode") != SQLITE_OK || sqlite3_step(statement.get()) != SQLITE_ROW)
        return false;
    return equal_without_case(column_text16(statement.get(), 0), u"off");
}

} // namespace Vexa_runtimecore::Geodatabase
