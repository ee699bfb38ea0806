#pragma once

#include "geodatabase/sqlite/Database_.h"
#include "geodatabase/sqlite/Database_command.h"
#include "geodatabase/sqlite/Database_owner.h"
#include "geodatabase/sqlite/Sqlite_transaction.h"

#include <memory>
#include <string>

namespace Vexa_runtimecore::Geodatabase {

// What the schema functions need of an open geodatabase: its connection and
// the owner its commands and transactions hold. The database package's
// Database gives both (it is the owner and holds the connection).
struct Schema_access
{
    std::shared_ptr<Database_owner> owner;
    Database_& connection;

    // Prepared for any statement.
    std::unique_ptr<Database_command> prepare_sql(const std::string& sql) const;
    // Prepared as a select.
    std::unique_ptr<Database_command> create_select(const std::string& sql) const;
    // Not begun yet.
    std::unique_ptr<Sqlite_transaction> begin_transaction() const { return connection.create_transaction(owner); }
    // GeoPackages store dates as text; geodatabases as Julian days.
    bool is_geopackage() const { return owner->date_storage() == Date_storage::iso_text; }
};

// The text of a column of the current row by name; NULL reads as "".
std::string column_text(Database_command& command, const std::string& name);
// The integer of a column of the current row by name; NULL reads as 0.
std::int64_t column_integer(Database_command& command, const std::string& name);

} // namespace Vexa_runtimecore::Geodatabase
