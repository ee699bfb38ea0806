#pragma once

#include "geodatabase/sql/format_statement.h"

#include <initializer_list>
#include <string>
#include <string_view>
#include <utility>

struct sqlite3;
struct sqlite3_stmt;
struct sqlite3_value;

namespace Vexa_runtimecore::Geodatabase {

// A prepared UTF-16 statement, finalized when it goes.
class Statement
{
public:
    Statement() = default;
    Statement(const Statement&) = delete;
    Statement& operator=(const Statement&) = delete;
    ~Statement();

    int prepare(sqlite3* db, std::u16string_view sql);
    // Prepares and binds a UTF-16 text (a table name, mostly) as parameter 1.
    int prepare(sqlite3* db, std::u16string_view sql, std::u16string_view parameter_1);
    // Prepares the statement format_statement writes; SQLITE_NOMEM when the
    // format and its arguments do not agree.
    int prepare_formatted(sqlite3* db, const char* format, std::initializer_list<Statement_argument> arguments);
    sqlite3_stmt* get() const { return statement_; }
    void finalize();
    // Exchanges the prepared statements of two holders.
    void swap(Statement& other) noexcept { std::swap(statement_, other.statement_); }

private:
    sqlite3_stmt* statement_ = nullptr;
};

// Compares unit by unit after upper-casing ASCII letters.
bool equal_without_case(std::u16string_view a, std::u16string_view b);

// Binds UTF-16 text as parameter index (a copy).
int bind_text16(sqlite3_stmt* statement, int index, std::u16string_view text);

// The UTF-16 text of a result column; empty for NULL.
std::u16string_view column_text16(sqlite3_stmt* statement, int column);

// The UTF-16 text of a value; false when SQLite cannot materialise it.
bool value_text16(sqlite3_value* value, std::u16string& text);

} // namespace Vexa_runtimecore::Geodatabase
