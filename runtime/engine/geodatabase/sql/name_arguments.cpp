/*
 * Reads and checks the leading schema, table and optional column arguments of an SQL function.
 * Arguments are taken in order and the first bad one ends the reading, with its error already set
 * on the context; running out of memory is the exception and is reported only through the return
 * code.
 */
#include "geodatabase/sql/name_arguments.h"

#include "geodatabase/sql/function_result.h"
#include "geodatabase/sql/text16.h"

#include <sqlite3.h>

namespace Vexa_runtimecore::Geodatabase {

bool schema_is_attached(sqlite3* db, std::u16string_view schema)
{
    Statement statement;
    if (statement.prepare(db, u"PRAGMA database_list") != SQLITE_OK)
        return false;
    while (sqlite3_step(statement.get()) == SQLITE_ROW) {
        const auto* name = static_cast<const char16_t*>(sqlite3_column_text16(statement.get(), 1));
        if (name != nullptr && equal_without_case(name, schema))
            return true;
    }
    return false;
}

namespace {

int text_argument(
    sqlite3_context* context, sqlite3_value* value, int position, const char* function, std::u16string& text)
{
    if (sqlite3_value_type(value) != SQLITE_TEXT) {
        set_error(context, "Invalid type for argument " + std::to_string(position) + " for " + function);
        return body_failure;
    }
    // Reported by run_in_savepoint after its rollback.
    if (!value_text16(value, text))
        return body_out_of_memory;
    return body_success;
}

} // namespace

int read_name_arguments(
    sqlite3_context* context, sqlite3_value** argv, const char* function, Name_arguments& names, bool with_column)
{
    auto& [schema, table, column] = names;
    // A NULL first argument leaves this default in place and skips the attachment check.
    schema = u"main";
    if (sqlite3_value_type(argv[0]) != SQLITE_NULL) {
        if (const int rc = text_argument(context, argv[0], 1, function, schema))
            return rc;
        if (!schema_is_attached(sqlite3_context_db_handle(context), schema)) {
            set_error16(context, "Unknown database %U for %s", { schema, function });
            return body_failure;
        }
    }
    if (const int rc = text_argument(context, argv[1], 2, function, table))
        return rc;
    // Lengths count UTF-16 units, not characters, and a name of exactly the maximum passes.
    if (table.size() > max_table_name_units) {
        set_error(context, std::string("Table name too long for ") + function);
        return body_failure;
    }
    if (!with_column)
        return body_success;
    if (const int rc = text_argument(context, argv[2], 3, function, column))
        return rc;
    if (column.size() > max_column_name_units) {
        set_error(context, std::string("Column name too long for ") + function);
        return body_failure;
    }
    return body_success;
}

} // namespace Vexa_runtimecore::Geodatabase
