/*
 * Reads and moves the counters in GDB_RowIDGenerators by single SQL statements, finding a table's
 * row through its registration_id in GDB_TableRegistry. An update that matches no row changes
 * nothing, whereas reading the counter then raises.
 */
#include "geodatabase/schema/row_id_generators.h"

#include "common/errors/Common_exceptions.h"
#include "geodatabase/errors/geodatabase_errors.h"
#include "geodatabase/names/identifiers.h"

namespace Vexa_runtimecore::Geodatabase {

namespace {

constexpr char registration_of_table[]
    = " where registration_id = (select registration_id from GDB_TableRegistry where table_name = ? collate nocase)";

void run_with_table(const Schema_access& database, const std::string& sql, const std::string& table_name)
{
    auto command = database.prepare_sql(sql);
    command->bind_string(1, unquote_identifier(table_name));
    command->execute();
}

} // namespace

void increment_row_id_base(const Schema_access& database, const std::string& table_name)
{
    run_with_table(database,
        std::string("update GDB_RowIDGenerators set base_id = base_id + 1") + registration_of_table, table_name);
}

// Advancing a base of 10 by 5 sets the ids 10 to 14 aside and leaves 15 as the next one.
void advance_row_id_base(const Schema_access& database, const std::string& table_name, std::int32_t count)
{
    run_with_table(database,
        "update GDB_RowIDGenerators set base_id = base_id + " + std::to_string(count) + registration_of_table,
        table_name);
}

std::int64_t get_row_id_base(const Schema_access& database, const std::string& table_name)
{
    auto command
        = database.create_select(std::string("select base_id from GDB_RowIDGenerators") + registration_of_table);
    command->bind_string(1, unquote_identifier(table_name));
    if (!command->next_row())
        raise<Common::Internal_error_exception>();
    return column_integer(*command, "base_id");
}

// With a maximum of 41, a base of 10 becomes 42 while a base of 50 stays. In an empty table max()
// is null, so the comparison is not true and the base is kept. The subquery m appears twice in the
// text but holds no parameter, so the single bound table name suffices.
void resync_row_id_base(const Schema_access& database, const std::string& table_name, const std::string& column_name)
{
    const std::string m = "SELECT max(" + quote_identifier(column_name) + ") FROM " + quote_identifier(table_name);
    run_with_table(database,
        "UPDATE GDB_RowIDGenerators SET base_id = 1 + (" + m + ") "
            + "WHERE registration_id = (SELECT registration_id from GDB_TableRegistry where table_name = ? collate "
              "nocase) "
            + "AND base_id < (1 + (" + m + "))",
        table_name);
}

} // namespace Vexa_runtimecore::Geodatabase
