#pragma once

#include "geodatabase/sqlite/Transaction.h"

#include <memory>
#include <string>

namespace Vexa_runtimecore::Geodatabase {

class Database_owner;
class Sqlite_database;

// A transaction on the SQLite connection. The first one begun on a database
// opens a real transaction; one begun while the database is inside a
// transaction becomes a savepoint named "t" + 32 hexadecimal digits. A failing
// statement leaves the state unchanged, so the call may be repeated.
class Sqlite_transaction : public Transaction
{
public:
    Sqlite_transaction(std::shared_ptr<Database_owner> database, Sqlite_database& connection);
    // A started transaction rolls back; a failure is reported, never thrown.
    ~Sqlite_transaction() override;
    Sqlite_transaction(const Sqlite_transaction&) = delete;
    Sqlite_transaction& operator=(const Sqlite_transaction&) = delete;

    // Transaction_started_exception when started.
    void begin() override;
    // Transaction_not_started_exception unless started.
    void rollback() override;
    void commit() override;

    bool is_started() const { return started_; }
    const std::string& savepoint_name() const { return savepoint_name_; }
    // Called by the database when the outermost transaction ends while this
    // inner one is still started: SQLite has already ended it.
    void mark_not_started() { started_ = false; }

private:
    bool started_ = false;
    std::shared_ptr<Database_owner> database_;
    Sqlite_database& connection_;
    std::string savepoint_name_;
};

} // namespace Vexa_runtimecore::Geodatabase
