#include "geodatabase/database/Database.h"

#include "geodatabase/schema/table_schema.h"

namespace Vexa_runtimecore::Geodatabase {

Database::Database(std::unique_ptr<Sqlite_database> connection)
    : connection_(std::move(connection))
    , random_(std::random_device {}())
{ }

std::unique_ptr<Database_command> Database::prepare_sql(const std::string& sql)
{
    auto command = new_command();
    command->set_sql(sql);
    command->prepare(Statement_kind::any);
    return command;
}

std::unique_ptr<Database_command> Database::create_command(
    const std::string& sql, const std::string& object_id_field, const std::string& global_id_field)
{
    auto command = new_command();
    command->set_sql(sql);
    if (!object_id_field.empty())
        command->set_object_id_field(object_id_field);
    if (!global_id_field.empty())
        command->set_global_id_field(global_id_field);
    command->prepare(Statement_kind::select);
    return command;
}

std::unique_ptr<Database_command> Database::new_command()
{
    return connection_->create_command(shared_from_this());
}

std::unique_ptr<Sqlite_transaction> Database::create_transaction()
{
    return connection_->create_transaction(shared_from_this());
}

void Database::create_table_schema(const Table_definition& definition)
{
    create_table(Schema_access { shared_from_this(), *connection_ }, definition);
}

void Database::close()
{
    connection_->close();
}

Guid Database::new_guid()
{
    Guid guid {};
    for (std::size_t i = 0; i < guid.size(); i += 4) {
        const std::uint32_t word = random_();
        for (std::size_t k = 0; k < 4; ++k)
            guid[i + k] = static_cast<std::uint8_t>(word >> (8 * k));
    }
    guid[6] = static_cast<std::uint8_t>((guid[6] & 0x0F) | 0x40);
    guid[8] = static_cast<std::uint8_t>((guid[8] & 0x3F) | 0x80);
    return guid;
}

void Database::transaction_begun(Sqlite_transaction& transaction, bool outermost)
{
    live_transactions_.insert(&transaction);
    if (outermost || !inside_transaction_) {
        connection_->begin_transaction_time(connection_->now());
        inside_transaction_ = true;
    }
}

void Database::transaction_committed(Sqlite_transaction& transaction, bool outermost)
{
    transaction_ended(transaction, outermost, true);
}

void Database::transaction_rolled_back(Sqlite_transaction& transaction, bool outermost)
{
    transaction_ended(transaction, outermost, false);
}

void Database::transaction_ended(Sqlite_transaction& transaction, bool outermost, bool committed)
{
    live_transactions_.erase(&transaction);
    if (!outermost)
        return;
    inside_transaction_ = false;
    connection_->end_transaction_time(committed);
    // SQLite ended every savepoint with the transaction.
    for (Sqlite_transaction* inner : live_transactions_)
        inner->mark_not_started();
    live_transactions_.clear();
}

std::shared_ptr<Database> make_shared_database(std::unique_ptr<Sqlite_database> connection)
{
    return std::make_shared<Database>(std::move(connection));
}

} // namespace Vexa_runtimecore::Geodatabase
