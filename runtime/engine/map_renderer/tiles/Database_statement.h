#pragma once

#include "geodatabase/sqlite/Sqlite_database.h"

#include <cstddef>
#include <cstdint>

namespace Vexa_runtimecore::Map_renderer::Database {

// One prepared SQLite statement of a tile store connection, finalized with
// it. Held through a shared pointer; it must go before its connection.
class Statement
{
public:
    explicit Statement(sqlite3_stmt* handle)
        : m_handle(handle)
    { }
    virtual ~Statement() = default;
    Statement(const Statement&) = delete;
    Statement& operator=(const Statement&) = delete;

    sqlite3_stmt* handle() const { return m_handle.get(); }

private:
    Geodatabase::Statement_handle m_handle;
};

// How often a busy or locked database is tried again, after the connection's
// busy timeout, before the step or prepare fails with that code.
constexpr int busy_retry_limit = 2;

// Steps until a row (expect_row: true, the statement stays on it) or the end
// (reset; true when no row was expected). A busy or locked database is tried
// again at most busy_retry_limit times; any failure resets the statement and
// answers false, except an abort, which leaves it as it is. result_code
// holds the last SQLite result.
bool step(int& result_code, sqlite3_stmt* statement, bool expect_row);

// Binds ":row_id" to high × 2^32 + low (low taken as 32 unsigned bits).
bool bind_row_id(sqlite3_stmt* statement, std::int32_t low, std::int32_t high);

// Binds ":data" to a copy of the bytes.
bool bind_data(sqlite3_stmt* statement, const void* bytes, std::size_t length);

} // namespace Vexa_runtimecore::Map_renderer::Database
