/*
 * Compiles each distinct UTF-8 text once and returns the same statement for it until finalize ends
 * them all. A statement comes back in the state its last user left it, so callers must reset it
 * after use.
 */
#include "geodatabase/sql/Next_RowID_statements.h"

#include <sqlite3.h>

namespace Vexa_runtimecore::Geodatabase {

sqlite3_stmt* Next_RowID_statements::get(sqlite3* connection, const std::string& sql)
{
    const auto found = statements_.find(sql);
    if (found != statements_.end())
        return found->second;
    sqlite3_stmt* statement = nullptr;
    // The length counts the terminating zero, which spares SQLite a copy of the text.
    if (sqlite3_prepare_v2(connection, sql.c_str(), static_cast<int>(sql.size()) + 1, &statement, nullptr)
        != SQLITE_OK) {
        sqlite3_finalize(statement);
        return nullptr;
    }
    statements_.emplace(sql, statement);
    return statement;
}

void Next_RowID_statements::finalize()
{
    for (const auto& entry : statements_)
        sqlite3_finalize(entry.second);
    statements_.clear();
}

} // namespace Vexa_runtimecore::Geodatabase
