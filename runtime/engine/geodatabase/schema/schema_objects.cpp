/*
 * Looks names up in sqlite_master, where SQLite keeps them without quotes, so each function strips
 * the caller's quotes before binding.
 */
#include "geodatabase/schema/schema_objects.h"

#include "common/errors/Common_exceptions.h"
#include "geodatabase/errors/Geodatabase_exception.h"
#include "geodatabase/errors/geodatabase_errors.h"
#include "geodatabase/names/derived_names.h"
#include "geodatabase/names/identifiers.h"
#include "geodatabase/values/Bound_row_value.h"

namespace Vexa_runtimecore::Geodatabase {

bool schema_object_exists(const Schema_access& database, const std::string& type, const std::string& name)
{
    auto command = database.create_select("select 1 from sqlite_master where type = ? and name = ?");
    command->bind_string(1, type);
    command->bind_string(2, unquote_identifier(name));
    return command->next_row();
}

// The row id belongs to the schema entry, not to the table's data, and is the number change
// tracking puts in its index names.
std::int64_t schema_object_rowid(const Schema_access& database, const std::string& type, const std::string& name)
{
    auto command = database.create_select("select rowid from sqlite_master where type = ? and name = ?");
    command->bind_string(1, type);
    command->bind_string(2, unquote_identifier(name));
    if (!command->next_row())
        raise<Item_not_found_exception>();
    return command->get_int64(0);
}

// Ignores case because the name built from the caller's table name may be spelled unlike the
// stored one; the stored spelling then suits exact comparisons such as the one in
// schema_object_exists.
std::string editable_view_stored_name(const Schema_access& database, const std::string& table_name)
{
    auto command
        = database.create_select("select name from sqlite_master where type = 'view' and name = ? collate nocase");
    command->bind_string(1, unquote_identifier(editable_view_name(table_name)));
    if (!command->next_row())
        raise<Common::Internal_error_exception>();
    return column_text(*command, "name");
}

} // namespace Vexa_runtimecore::Geodatabase
