#include "map_renderer/features/Server_write_scope.h"

#include "geodatabase/database/Database.h"
#include "geodatabase/errors/Geodatabase_exception.h"
#include "geodatabase/errors/geodatabase_errors.h"
#include "geodatabase/sqlite/Sqlite_database.h"
#include "geodatabase/tables/Table.h"

namespace Vexa_runtimecore::Map_renderer {

namespace {

// The acknowledged upload of the replica (per-replica sync) or of the
// table's dataset (per-layer sync); 0 without a replica.
constexpr int acknowledged_upload = 2;

} // namespace

Server_write_scope::Server_write_scope(Geodatabase::Table& table)
    : table_(table)
    , database_(table.database())
    , was_on_(table.service_edit_mode())
{
    // As the table itself answers when its database is gone.
    if (!database_)
        Geodatabase::raise<Geodatabase::Item_not_found_exception>(table.definition().name());
    Geodatabase::Sqlite_database& connection = database_->connection();
    previous_override_ = connection.generation_override();
    connection.set_generation_override(
        database_->generation_for_dataset(acknowledged_upload, table.definition().name()));
    table_.set_service_edit_mode(true);
}

Server_write_scope::~Server_write_scope()
{
    table_.set_service_edit_mode(was_on_);
    Geodatabase::Sqlite_database& connection = database_->connection();
    if (previous_override_)
        connection.set_generation_override(*previous_override_);
    else
        connection.clear_generation_override();
}

} // namespace Vexa_runtimecore::Map_renderer
