#include "geodatabase/sqlite/Sqlite_transaction.h"

#include "common/errors/report_internal_error.h"
#include "geodatabase/errors/Geodatabase_exception.h"
#include "geodatabase/errors/geodatabase_errors.h"
#include "geodatabase/names/hex_text.h"
#include "geodatabase/sqlite/Database_owner.h"
#include "geodatabase/sqlite/Sqlite_database.h"

#include <sqlite3.h>

namespace Vexa_runtimecore::Geodatabase {

Sqlite_transaction::Sqlite_transaction(std::shared_ptr<Database_owner> database, Sqlite_database& connection)
    : database_(std::move(database))
    , connection_(connection)
{ }

Sqlite_transaction::~Sqlite_transaction()
{
    if (!started_)
        return;
    try {
        rollback();
    } catch (const std::exception& failure) {
        Common::report_internal_error(std::string("Rolling back an abandoned transaction failed: ") + failure.what());
    }
    if (started_) {
        // The rollback failed, but this transaction goes all the same: the
        // database must not keep it among its live ones, where the end of
        // the outer transaction would reach it. It ended SQLite's own
        // transaction too where SQLite is back in autocommit.
        started_ = false;
        try {
            database_->transaction_rolled_back(*this, sqlite3_get_autocommit(connection_.handle()) != 0);
        } catch (const std::exception& failure) {
            Common::report_internal_error(std::string("Ending an abandoned transaction failed: ") + failure.what());
        }
    }
}

void Sqlite_transaction::begin()
{
    if (started_)
        raise<Transaction_started_exception>();
    if (database_->inside_transaction()) {
        // "t" and a braced GUID; the braces and dashes make it an identifier
        // only in double quotes.
        std::string name = "\"t" + guid_to_string(database_->new_guid(), true) + "\"";
        connection_.execute("savepoint " + name);
        savepoint_name_ = std::move(name);
    } else {
        connection_.execute("begin deferred transaction");
        savepoint_name_.clear();
    }
    started_ = true;
    database_->transaction_begun(*this, savepoint_name_.empty());
}

void Sqlite_transaction::commit()
{
    if (!started_)
        raise<Transaction_not_started_exception>();
    connection_.execute(savepoint_name_.empty() ? std::string("commit transaction") : "release " + savepoint_name_);
    started_ = false;
    database_->transaction_committed(*this, savepoint_name_.empty());
}

void Sqlite_transaction::rollback()
{
    if (!started_)
        raise<Transaction_not_started_exception>();
    // After a full disk, an I/O error or a lack of memory SQLite may have
    // rolled the whole transaction back itself. Nothing is left to roll
    // back then, but the transaction must still end here, savepoints with
    // it: a database left inside a transaction that is gone would take every
    // later one for a savepoint, stamp its rows with the dead one's time and
    // let them commit statement by statement.
    const bool gone = sqlite3_get_autocommit(connection_.handle()) != 0;
    if (!gone)
        connection_.execute(
            savepoint_name_.empty() ? std::string("rollback transaction") : "rollback to " + savepoint_name_);
    started_ = false;
    // A savepoint's rollback calls no rollback hook.
    connection_.note_rollback();
    database_->transaction_rolled_back(*this, savepoint_name_.empty() || gone);
}

} // namespace Vexa_runtimecore::Geodatabase
