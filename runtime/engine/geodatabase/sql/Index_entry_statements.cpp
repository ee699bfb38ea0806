/*
 * Keeps prepared index inserts in a map keyed by their UTF-16 text, so repeated calls with one
 * text share a single compiled statement. The map owns what get hands out: forget ends one
 * statement and finalize all of them, and a pointer from get must not be used after either.
 */
#include "geodatabase/sql/Index_entry_statements.h"

#include <sqlite3.h>

namespace Vexa_runtimecore::Geodatabase {

sqlite3_stmt* Index_entry_statements::get(sqlite3* connection, const std::u16string& sql)
{
    const auto found = statements_.find(sql);
    if (found != statements_.end())
        return found->second;
    // A full map still serves the texts it holds; the 33rd distinct text gets null without being
    // prepared.
    if (statements_.size() >= capacity)
        return nullptr;
    sqlite3_stmt* statement = nullptr;
    if (sqlite3_prepare16_v2(
            connection, sql.data(), static_cast<int>(sql.size() * sizeof(char16_t)), &statement, nullptr)
        != SQLITE_OK) {
        sqlite3_finalize(statement);
        return nullptr;
    }
    statements_.emplace(sql, statement);
    return statement;
}

void Index_entry_statements::forget(const std::u16string& sql)
{
    const auto found = statements_.find(sql);
    if (found == statements_.end())
        return;
    sqlite3_finalize(found->second);
    statements_.erase(found);
}

void Index_entry_statements::finalize()
{
    for (const auto& entry : statements_)
        sqlite3_finalize(entry.second);
    statements_.clear();
}

} // namespace Vexa_runtimecore::Geodatabase
