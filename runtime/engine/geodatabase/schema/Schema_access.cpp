#include "geodatabase/schema/Schema_access.h"

#include "geodatabase/values/Bound_row_value.h"

namespace Vexa_runtimecore::Geodatabase {

std::unique_ptr<Database_command> Schema_access::prepare_sql(const std::string& sql) const
{
    auto command = connection.create_command(owner);
    command->set_sql(sql);
    command->prepare(Statement_kind::any);
    return command;
}

std::unique_ptr<Database_command> Schema_access::create_select(const std::string& sql) const
{
    auto command = connection.create_command(owner);
    command->set_sql(sql);
    command->prepare(Statement_kind::select);
    return command;
}

std::string column_text(Database_command& command, const std::string& name)
{
    auto& value = command.bound_value(name);
    return value.is_null() ? std::string() : value.get_string();
}

std::int64_t column_integer(Database_command& command, const std::string& name)
{
    auto& value = command.bound_value(name);
    return value.is_null() ? 0 : value.get_int64();
}

} // namespace Vexa_runtimecore::Geodatabase
