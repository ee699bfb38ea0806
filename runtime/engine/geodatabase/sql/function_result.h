#pragma once

#include "geodatabase/sql/format_statement.h"

#include <string>

struct sqlite3_context;

namespace Vexa_runtimecore::Geodatabase {

// Result codes of a function body: a result set, an error message set, or
// out of memory (reported by the body, or inside run_in_savepoint after the
// rollback).
inline constexpr int body_success = 0;
inline constexpr int body_failure = 1;
inline constexpr int body_out_of_memory = 7;

// Sets the error of an SQLite failure, "<function> failed with SQLite error
// <code>:'<message>':[<step>]", or out of memory for SQLITE_NOMEM; answers
// the body's result code.
int report_sqlite_error(sqlite3_context* context, const char* function, int code, int step);

// Sets the error of an engine status, "<function> failed with KVE error
// <status>:'<text>':[<step>]" (an empty text when the status has none).
void report_engine_error(sqlite3_context* context, const char* function, int status, int step);

void set_error(sqlite3_context* context, const std::string& message);

// An error whose text holds names: formatted by format_statement and set
// as UTF-16.
void set_error16(sqlite3_context* context, const char* format, std::initializer_list<Statement_argument> arguments);

} // namespace Vexa_runtimecore::Geodatabase
