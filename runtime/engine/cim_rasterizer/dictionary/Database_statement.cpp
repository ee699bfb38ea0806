/*
 * Binds text to a statement's named parameters; SQLITE_TRANSIENT makes SQLite copy the bytes, so
 * the caller's string may end before the statement runs.
 */
#include "cim_rasterizer/dictionary/Database_statement.h"

#include <sqlite3.h>

namespace Vexa_runtimecore::Cim_rule_engine::Database {

bool Statement::bind_text(const char* name, const std::string& value)
{
    const int index = sqlite3_bind_parameter_index(handle_.get(), name);
    // Parameter indexes start at 1; 0 means an unknown name.
    if (index <= 0)
        return false;
    return sqlite3_bind_text(handle_.get(), index, value.data(), static_cast<int>(value.size()), SQLITE_TRANSIENT)
        == SQLITE_OK;
}

} // namespace Vexa_runtimecore::Cim_rule_engine::Database
