/*
 * Generates the engine's general exception classes from one table, each a direct subclass of
 * Exception with its own fixed code and what() text. A raise site picks the class and may add a
 * message and a facility; a handler can select by class, or catch Exception and read code(). The
 * missing-file kind is written by hand because its constructor accepts neither a message nor a
 * facility.
 */
#pragma once

#include "common/errors/Exception.h"

#include <string>
#include <utility>

// The common kinds of engine failure. The list drives the class definitions
// below and lets tests walk every kind: X(class, code, what() text).
#define VEXA_COMMON_EXCEPTION_KINDS(X)                                                                                 \
    X(Null_ptr_exception, 1, "Null pointer")                                                                           \
    X(Null_value_exception, 2, "Null value")                                                                           \
    X(Invalid_argument_exception, 3, "Invalid argument")                                                               \
    X(Not_implemented_exception, 4, "Not implemented")                                                                 \
    X(Out_of_range_exception, 5, "Out of range")                                                                       \
    X(Illegal_state_exception, 7, "Illegal state")                                                                     \
    X(Not_found_exception, 8, "Not found")                                                                             \
    X(Exists_exception, 9, "Exists")                                                                                   \
    X(File_exception, 14, "File exception")                                                                            \
    X(Invalid_call_exception, 16, "Can not call this method in this context")                                          \
    X(IO_exception, 17, "IO error exception")                                                                          \
    X(Internal_error_exception, 19, "Internal error exception")                                                        \
    X(Conversion_failed_exception, 20, "Conversion failed exception")

namespace Vexa_runtimecore::Common {

// Turns one table row into one class. The row for Not_found_exception, raised with the message
// "layer", gives code() 8, message() "layer", the common facility 4 and what() "Not found". The
// constructor is explicit, so a plain string does not silently become an exception, and the
// message is taken by value and moved on to the base.
#define VEXA_DEFINE_COMMON_EXCEPTION(name, kind_code, text)                                                            \
    class name : public Exception                                                                                      \
    {                                                                                                                  \
    public:                                                                                                            \
        static constexpr int kind_code_value = kind_code;                                                              \
        explicit name(std::string message = {}, int facility = facility_common)                                        \
            : Exception(kind_code, std::move(message), facility)                                                       \
        { }                                                                                                            \
        const char* what() const noexcept override { return text; }                                                    \
    };
// Each row expands to a complete class ending in its own semicolon, so none is needed here. The
// table macro stays defined for other expansions; only the helper is removed.
VEXA_COMMON_EXCEPTION_KINDS(VEXA_DEFINE_COMMON_EXCEPTION)
#undef VEXA_DEFINE_COMMON_EXCEPTION

// A missing file always carries an empty message and the facility of missing
// files, whoever raises it.
class File_not_found_exception : public Exception
{
public:
    // The table has no row with code 15, so this value stays distinct from the codes generated
    // above.
    static constexpr int kind_code_value = 15;
    File_not_found_exception()
        : Exception(kind_code_value, {}, facility_geocoding)
    { }
    const char* what() const noexcept override { return "File not found"; }
};

} // namespace Vexa_runtimecore::Common
