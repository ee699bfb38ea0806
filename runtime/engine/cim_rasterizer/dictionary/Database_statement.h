#pragma once

#include "geodatabase/sqlite/Sqlite_database.h"

#include <string>

namespace Vexa_runtimecore::Cim_rule_engine::Database {

// One prepared statement of a dictionary database, finalised with the last
// holder: the statement cache and the callers share it.
class Statement
{
public:
    explicit Statement(Geodatabase::Statement_handle handle)
        : handle_(std::move(handle))
    { }

    sqlite3_stmt* handle() const { return handle_.get(); }

    // Binds the value, copied, to the named parameter (":value"); false for a
    // name the statement does not have or a binding SQLite refuses.
    bool bind_text(const char* name, const std::string& value);

private:
    Geodatabase::Statement_handle handle_;
};

} // namespace Vexa_runtimecore::Cim_rule_engine::Database
