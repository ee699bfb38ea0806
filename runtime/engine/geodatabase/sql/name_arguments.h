#pragma once

#include <string>
#include <string_view>

struct sqlite3;

struct sqlite3_context;
struct sqlite3_value;

namespace Vexa_runtimecore::Geodatabase {

inline constexpr std::size_t max_table_name_units = 160;
inline constexpr std::size_t max_column_name_units = 32;

// The schema, table and column arguments of a schema function (the first
// three, read inside run_in_savepoint), by the extension's conventions: the schema text or NULL ("main"),
// which must name a database of the connection; a table of at most 160 and
// a column of at most 32 UTF-16 units. Answers a body result code; on
// failure the error ("Invalid type for argument 2 for <function>", "Table
// name too long for <function>", …) is set, out of memory left to
// run_in_savepoint.
struct Name_arguments
{
    std::u16string schema;
    std::u16string table;
    std::u16string column;
};

// A database of the connection (PRAGMA database_list) of that name, without
// case: a schema name is pasted into statements only after it was found.
bool schema_is_attached(sqlite3* db, std::u16string_view schema);

// Without with_column only the schema and the table are read.
int read_name_arguments(sqlite3_context* context, sqlite3_value** argv, const char* function, Name_arguments& names,
    bool with_column = true);

} // namespace Vexa_runtimecore::Geodatabase
