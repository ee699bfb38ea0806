#include "geodatabase/sql/Cache_size_scope.h"

#include "geodatabase/sql/format_statement.h"
#include "geodatabase/sql/schema_statements.h"
#include "geodatabase/sql/text16.h"

#include <sqlite3.h>

#include <new>

namespace Vexa_runtimecore::Geodatabase {

namespace {

// The integer a pragma of the schema answers; false when it cannot be asked.
bool pragma_value(sqlite3* db, std::u16string_view schema, const char* format, std::int64_t& value)
{
    std::u16string sql;
    if (format_statement(sql, format, { schema }))
        return false;
    Statement statement;
    if (statement.prepare(db, sql) != SQLITE_OK || sqlite3_step(statement.get()) != SQLITE_ROW)
        return false;
    value = sqlite3_column_int64(statement.get(), 0);
    return true;
}

bool set_cache_size(sqlite3* db, std::u16string_view schema, std::int64_t setting)
{
    std::u16string sql;
    return format_statement(sql, "PRAGMA %I.cache_size = %lld", { schema, setting }) == 0
        && run_statement(db, sql) == SQLITE_OK;
}

} // namespace

Cache_size_scope::Cache_size_scope(sqlite3* db, std::u16string_view schema, std::int64_t minimum_kib)
    : db_(db)
    , schema_(schema)
{
    std::int64_t page_size = 0;
    if (!pragma_value(db_, schema_, "PRAGMA %I.cache_size", kept_)
        || !pragma_value(db_, schema_, "PRAGMA %I.page_size", page_size))
        return;
    const std::int64_t kib = kept_ < 0 ? -kept_ : kept_ * page_size / 1024;
    if (kib < minimum_kib)
        raised_ = set_cache_size(db_, schema_, -minimum_kib);
}

Cache_size_scope::~Cache_size_scope()
{
    if (!raised_)
        return;
    try {
        set_cache_size(db_, schema_, kept_);
    } catch (const std::bad_alloc&) {
        // Without memory for the statement the larger cache stays: the
        // connection works on, only with more pages kept.
    }
}

} // namespace Vexa_runtimecore::Geodatabase
