/*
 * Turns one table of SQLite result codes into a family of exception classes, so that a handler can
 * catch a single failure, such as a busy database, or the whole family through its shared base.
 * The table is expanded here into class definitions and in throw_sqlite_error() into switch cases,
 * so a new row serves both. A result code may therefore appear in one row only, as a repeat would
 * give duplicate case labels. Result codes 1 to 26 become 1000 plus the code, but 100 and 101
 * become 1029 and 1030, so adding 1000 is not a general conversion.
 */
#pragma once

#include "common/errors/Exception.h"

#include <string>
#include <utility>

// The SQLite kinds: X(class, code, SQLite primary result code, what() text).
#define VEXA_SQLITE_EXCEPTION_KINDS(X)                                                                                 \
    X(Sqlite_error_exception, 1001, 1, "SQL error or missing database")                                                \
    X(Sqlite_internal_exception, 1002, 2, "Internal logic error in SQLite")                                            \
    X(Sqlite_perm_exception, 1003, 3, "Access permission denied")                                                      \
    X(Sqlite_abort_exception, 1004, 4, "Callback routine requested an abort")                                          \
    X(Sqlite_busy_exception, 1005, 5, "The database file is locked")                                                   \
    X(Sqlite_locked_exception, 1006, 6, "A table in the database is locked")                                           \
    X(Sqlite_nomem_exception, 1007, 7, "A malloc() failed")                                                            \
    X(Sqlite_readonly_exception, 1008, 8, "Attempt to write a readonly database")                                      \
    X(Sqlite_interrupt_exception, 1009, 9, "Operation terminated by sqlite3_interrupt()")                              \
    X(Sqlite_ioerr_exception, 1010, 10, "Some kind of disk I/O error occurred")                                        \
    X(Sqlite_corrupt_exception, 1011, 11, "The database disk image is malformed")                                      \
    X(Sqlite_notfound_exception, 1012, 12, "Unknown opcode in sqlite3_file_control()")                                 \
    X(Sqlite_full_exception, 1013, 13, "Insertion failed because database is full")                                    \
    X(Sqlite_cantopen_exception, 1014, 14, "Unable to open the database file")                                         \
    X(Sqlite_protocol_exception, 1015, 15, "Database lock protocol error")                                             \
    X(Sqlite_empty_exception, 1016, 16, "Database is empty")                                                           \
    X(Sqlite_schema_exception, 1017, 17, "The database schema changed")                                                \
    X(Sqlite_toobig_exception, 1018, 18, "String or BLOB exceeds size limit")                                          \
    X(Sqlite_constraint_exception, 1019, 19, "Abort due to constraint violation")                                      \
    X(Sqlite_mismatch_exception, 1020, 20, "Data type mismatch")                                                       \
    X(Sqlite_misuse_exception, 1021, 21, "Library used incorrectly")                                                   \
    X(Sqlite_nolfs_exception, 1022, 22, "Uses OS features not supported on host")                                      \
    X(Sqlite_auth_exception, 1023, 23, "Authorization denied")                                                         \
    X(Sqlite_format_exception, 1024, 24, "Auxiliary database format error")                                            \
    X(Sqlite_range_exception, 1025, 25, "2nd parameter to sqlite3_bind out of range")                                  \
    X(Sqlite_notadb_exception, 1026, 26, "File opened that is not a database file")                                    \
    X(Sqlite_row_exception, 1029, 100, "sqlite3_step() has another row ready")                                         \
    X(Sqlite_done_exception, 1030, 101, "sqlite3_step() has finished executing")

namespace Vexa_runtimecore::Common {

// Common base of the SQLite kinds; never raised by itself, caught to treat
// every SQLite failure alike.
class Sqlite_exception : public Exception
{
public:
    // Each kind overrides this text, so it shows up when a handler catches the base by value and
    // slices the object. The code, message and facility survive that copy, but the kind's own text
    // is lost; catching by reference keeps it.
    const char* what() const noexcept override { return "Sqlite exception"; }

protected:
    // Protected, so code outside the family cannot construct a bare base object and a raised
    // failure starts out as a concrete kind. The facility has no default at this level, which
    // makes each derived constructor pass one on.
    Sqlite_exception(int code, std::string message, int facility)
        : Exception(code, std::move(message), facility)
    { }
};

// Turns one table row into one class. The row for Sqlite_busy_exception gives code() 1005,
// sqlite_result_code 5 and what() "The database file is locked". Both constants are static, so
// they can be compared or used as case labels without an object. Raised with no arguments, the
// kind has an empty message and the geodatabase facility, 6, unlike the general kinds, which
// default to the common one.
#define VEXA_DEFINE_SQLITE_EXCEPTION(name, kind_code, result_code, text)                                               \
    class name : public Sqlite_exception                                                                               \
    {                                                                                                                  \
    public:                                                                                                            \
        static constexpr int kind_code_value = kind_code;                                                              \
        static constexpr int sqlite_result_code = result_code;                                                         \
        explicit name(std::string message = {}, int facility = facility_geodatabase)                                   \
            : Sqlite_exception(kind_code, std::move(message), facility)                                                \
        { }                                                                                                            \
        const char* what() const noexcept override { return text; }                                                    \
    };
// This must come after Sqlite_exception, which the generated classes derive from, and before the
// helper macro is removed. The table macro has to stay defined past the end of this header,
// because Sqlite_exception.cpp expands it again.
VEXA_SQLITE_EXCEPTION_KINDS(VEXA_DEFINE_SQLITE_EXCEPTION)
#undef VEXA_DEFINE_SQLITE_EXCEPTION

// Raises the kind of a SQLite result code the caller does not accept, with the
// context as its message and the geodatabase facility. An extended result code
// raises the kind of its primary code, its full value appended to the context
// (" (2067)"). A code whose primary is not a SQLite kind raises
// std::runtime_error with the code followed by the context.
[[noreturn]] void throw_sqlite_error(int result_code, const std::string& context);

} // namespace Vexa_runtimecore::Common
