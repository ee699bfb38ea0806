/*
 * Wraps the UTF-16 side of the SQLite C API: a Statement owns one prepared statement, and the free
 * functions move text into parameters and out of columns and values. SQLite measures this text in
 * bytes, so unit counts are multiplied by the unit size going in and divided by it coming out.
 */
#include "geodatabase/sql/text16.h"

#include <sqlite3.h>

namespace Vexa_runtimecore::Geodatabase {

Statement::~Statement()
{
    finalize();
}

int Statement::prepare(sqlite3* db, std::u16string_view sql)
{
    // Frees the former statement first, so one holder can be prepared again and again without
    // leaking.
    finalize();
    return sqlite3_prepare16_v2(db, sql.data(), static_cast<int>(sql.size() * sizeof(char16_t)), &statement_, nullptr);
}

int Statement::prepare(sqlite3* db, std::u16string_view sql, std::u16string_view parameter_1)
{
    const int rc = prepare(db, sql);
    return rc == SQLITE_OK ? bind_text16(statement_, 1, parameter_1) : rc;
}

int Statement::prepare_formatted(sqlite3* db, const char* format, std::initializer_list<Statement_argument> arguments)
{
    std::u16string sql;
    if (format_statement(sql, format, arguments) != 0)
        return SQLITE_NOMEM;
    return prepare(db, sql);
}

void Statement::finalize()
{
    sqlite3_finalize(statement_);
    statement_ = nullptr;
}

bool equal_without_case(std::u16string_view a, std::u16string_view b)
{
    if (a.size() != b.size())
        return false;
    // Folds a to z alone: 'a' (97) becomes 'A' (65), while é and É stay different.
    const auto upper = [](char16_t unit) { return unit >= u'a' && unit <= u'z' ? char16_t(unit - 32) : unit; };
    for (std::size_t i = 0; i < a.size(); ++i)
        if (upper(a[i]) != upper(b[i]))
            return false;
    return true;
}

int bind_text16(sqlite3_stmt* statement, int index, std::u16string_view text)
{
    return sqlite3_bind_text16(
        statement, index, text.data(), static_cast<int>(text.size() * sizeof(char16_t)), SQLITE_TRANSIENT);
}

// The view points into SQLite's own buffer, so it must be used or copied before the statement is
// stepped, reset or finalized.
std::u16string_view column_text16(sqlite3_stmt* statement, int column)
{
    const auto* units = static_cast<const char16_t*>(sqlite3_column_text16(statement, column));
    if (units == nullptr)
        return {};
    return { units, static_cast<std::size_t>(sqlite3_column_bytes16(statement, column)) / sizeof(char16_t) };
}

bool value_text16(sqlite3_value* value, std::u16string& text)
{
    const auto* units = static_cast<const char16_t*>(sqlite3_value_text16(value));
    if (units == nullptr)
        return false;
    text.assign(units, static_cast<std::size_t>(sqlite3_value_bytes16(value)) / sizeof(char16_t));
    return true;
}

} // namespace Vexa_runtimecore::Geodatabase
