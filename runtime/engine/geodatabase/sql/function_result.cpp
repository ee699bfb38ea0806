/*
 * Turns SQLite and engine failures into the error text of an SQL function. The reporting functions
 * compose a message and pass it to set_error, while set_error16 formats messages that carry UTF-16
 * names.
 */
#include "geodatabase/sql/function_result.h"

#include "geodatabase/sql/engine_error_text.h"

#include <sqlite3.h>

namespace Vexa_runtimecore::Geodatabase {

int report_sqlite_error(sqlite3_context* context, const char* function, int code, int step)
{
    if (code == SQLITE_NOMEM) {
        sqlite3_result_error_nomem(context);
        return body_out_of_memory;
    }
    // The message belongs to the connection's latest call, so report a failure before using the
    // connection again.
    set_error(context,
        std::string(function) + " failed with SQLite error " + std::to_string(code) + ":'"
            + sqlite3_errmsg(sqlite3_context_db_handle(context)) + "':[" + std::to_string(step) + "]");
    return body_failure;
}

void report_engine_error(sqlite3_context* context, const char* function, int status, int step)
{
    std::string text;
    // A status without a text still gets its number and step reported, between empty quotes.
    if (engine_error_text(status, &text) != 0)
        text.clear();
    set_error(context,
        std::string(function) + " failed with KVE error " + std::to_string(status) + ":'" + text + "':["
            + std::to_string(step) + "]");
}

void set_error16(sqlite3_context* context, const char* format, std::initializer_list<Statement_argument> arguments)
{
    std::u16string message;
    format_statement(message, format, arguments);
    // SQLite takes the length in bytes, so 5 units are passed as 10, and copies the local message.
    sqlite3_result_error16(context, message.data(), static_cast<int>(message.size() * sizeof(char16_t)));
}

void set_error(sqlite3_context* context, const std::string& message)
{
    sqlite3_result_error(context, message.c_str(), static_cast<int>(message.size()));
}

} // namespace Vexa_runtimecore::Geodatabase
