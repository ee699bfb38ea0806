#include "map_renderer/tiles/Database_statement.h"

#include <sqlite3.h>

#include <thread>

namespace Vexa_runtimecore::Map_renderer::Database {

bool step(int& result_code, sqlite3_stmt* statement, bool expect_row)
{
    int retries = 0;
    for (;;) {
        result_code = sqlite3_step(statement);
        switch (result_code & 0xff) {
        case SQLITE_ROW:
            if (expect_row)
                return true;
            continue;
        case SQLITE_DONE:
            sqlite3_reset(statement);
            return !expect_row;
        case SQLITE_BUSY:
        case SQLITE_LOCKED:
            // The connection already waited its busy timeout: a few more
            // tries, then the caller gets the code instead of a hang.
            if (retries++ < busy_retry_limit) {
                std::this_thread::yield();
                sqlite3_reset(statement);
                continue;
            }
            sqlite3_reset(statement);
            return false;
        case SQLITE_ABORT:
            return false;
        default:
            sqlite3_reset(statement);
            return false;
        }
    }
}

bool bind_row_id(sqlite3_stmt* statement, std::int32_t low, std::int32_t high)
{
    const int index = sqlite3_bind_parameter_index(statement, ":row_id");
    if (index <= 0)
        return false;
    const std::int64_t row_id = static_cast<std::int64_t>(high) * (std::int64_t(1) << 32)
        + static_cast<std::int64_t>(static_cast<std::uint32_t>(low));
    return sqlite3_bind_int64(statement, index, row_id) == SQLITE_OK;
}

bool bind_data(sqlite3_stmt* statement, const void* bytes, std::size_t length)
{
    const int index = sqlite3_bind_parameter_index(statement, ":data");
    if (index <= 0)
        return false;
    // SQLite keeps its own copy: the caller's buffer may go before the step.
    return sqlite3_bind_blob64(statement, index, bytes, length, SQLITE_TRANSIENT) == SQLITE_OK;
}

} // namespace Vexa_runtimecore::Map_renderer::Database
