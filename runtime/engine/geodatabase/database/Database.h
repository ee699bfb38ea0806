#pragma once

#include "geodatabase/sqlite/Database_command.h"
#include "geodatabase/sqlite/Database_owner.h"
#include "geodatabase/sqlite/Sqlite_database.h"
#include "geodatabase/sqlite/Sqlite_transaction.h"

#include <memory>
#include <random>
#include <set>
#include <string>

namespace Vexa_runtimecore::Geodatabase {

// The shared owner of one open geodatabase: its one connection, the set of
// live transactions and whether one is open, and the GUID generator. Commands
// and transactions hold it shared, so it outlives them. Made by
// make_shared_database around an opened connection.
class Database : public Database_owner, public std::enable_shared_from_this<Database>
{
public:
    explicit Database(std::unique_ptr<Sqlite_database> connection);
    ~Database() override = default;
    Database(const Database&) = delete;
    Database& operator=(const Database&) = delete;

    Sqlite_database& connection() { return *connection_; }

    // A command prepared for any statement.
    std::unique_ptr<Database_command> prepare_sql(const std::string& sql);
    // A select prepared with its object-id and GlobalID field names.
    std::unique_ptr<Database_command> create_command(
        const std::string& sql, const std::string& object_id_field = {}, const std::string& global_id_field = {});
    // An unprepared command.
    std::unique_ptr<Database_command> new_command();
    // Not begun yet.
    std::unique_ptr<Sqlite_transaction> create_transaction();
    void close();

    bool inside_transaction() const override { return inside_transaction_; }
    Guid new_guid() override;
    // Dates as Julian days in a geodatabase, ISO text in a GeoPackage; unknown
    // until the catalog tells which the file is. Commands take it when made.
    Date_storage date_storage() const override { return date_storage_; }
    void set_date_storage(Date_storage storage) { date_storage_ = storage; }
    // The table, its geometry column, registry rows and indexes in one
    // transaction.
    void create_table_schema(const Table_definition& definition) override;
    void transaction_begun(Sqlite_transaction& transaction, bool outermost) override;
    void transaction_committed(Sqlite_transaction& transaction, bool outermost) override;
    void transaction_rolled_back(Sqlite_transaction& transaction, bool outermost) override;

private:
    void transaction_ended(Sqlite_transaction& transaction, bool outermost, bool committed);

    std::unique_ptr<Sqlite_database> connection_;
    bool inside_transaction_ = false;
    Date_storage date_storage_ = Date_storage::unknown;
    std::set<Sqlite_transaction*> live_transactions_;
    std::mt19937 random_;
};

std::shared_ptr<Database> make_shared_database(std::unique_ptr<Sqlite_database> connection);

} // namespace Vexa_runtimecore::Geodatabase
