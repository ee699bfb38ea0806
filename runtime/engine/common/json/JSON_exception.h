/*
 * Defines the family of JSON failures from one table of class names, codes and texts. The table
 * macro is expanded once below, giving one class per row, all derived directly from
 * JSON_exception, so a handler for the base takes any of them while a handler for one kind does
 * not take its siblings. Constructors pass the kind's code up through the protected ones of the
 * base to Exception. The code and what() tell the kind, and the message tells the particular case,
 * optionally with a byte offset.
 */
#pragma once

#include "common/errors/Exception.h"

#include <cstddef>
#include <string>
#include <string_view>
#include <utility>

// The JSON kinds: X(class, code, what() text). Every text carries its own
// enclosing double quotes.
#define VEXA_JSON_EXCEPTION_KINDS(X)                                                                                   \
    X(JSON_parser_invalid_token_exception, 6001, R"("invalid call with current token type")")                          \
    X(JSON_parser_invalid_character_exception, 6002, R"("invalid character")")                                         \
    X(JSON_parser_invalid_unicode_exception, 6003, R"("invalid unicode")")                                             \
    X(JSON_parser_invalid_json_start_exception, 6004, R"("invalid start of json - expecting { or [")")                 \
    X(JSON_parser_invalid_end_of_pair_exception, 6005, R"("invalid end of pair - expecting , or }")")                  \
    X(JSON_parser_invalid_end_of_element_exception, 6006, R"("invalid end of element - expecting , or ]")")            \
    X(JSON_parser_invalid_escape_sequence_exception, 6007,                                                             \
        R"("invalid escape sequence - expecting \", \\, /, b, f, n, r, t, or u")")                                     \
    X(JSON_parser_invalid_end_of_field_name_exception, 6008, R"("invalid end of field name - expecting a colon")")     \
    X(JSON_parser_invalid_start_of_field_name_exception, 6009, R"("invalid start of field name - expecting \"")")      \
    X(JSON_parser_invalid_start_of_comment_exception, 6010, R"("invalid start of comment - expecting c/c++ comment")") \
    X(JSON_parser_invalid_dec_digit_exception, 6011, R"("invalid decimal digit")")                                     \
    X(JSON_parser_invalid_hex_digit_exception, 6012, R"("invalid hexadecimal digit")")                                 \
    X(JSON_parser_expecting_null_exception, 6013, R"("expecting null")")                                               \
    X(JSON_parser_expecting_true_exception, 6014, R"("expecting true")")                                               \
    X(JSON_parser_expecting_false_exception, 6015, R"("expecting false")")                                             \
    X(JSON_parser_expecting_nan_exception, 6017, R"("expecting NaN")")                                                 \
    X(JSON_parser_unexpected_end_of_data_exception, 6019, R"("reached end of data")")                                  \
    X(JSON_object_expecting_start_object_exception, 6020,                                                              \
        R"("expecting the current token of the JSON_parser to be start_object")")                                      \
    X(JSON_object_expecting_start_array_exception, 6021,                                                               \
        R"("expecting the current token of the JSON_parser to be start_array")")                                       \
    X(JSON_object_expecting_value_object_exception, 6022, R"("expecting value type to be value_object")")              \
    X(JSON_object_expecting_value_array_exception, 6023, R"("expecting value type to be value_array")")                \
    X(JSON_object_expecting_value_int32_exception, 6024, R"("expecting value type to be value_int32")")                \
    X(JSON_object_expecting_integer_type_exception, 6025,                                                              \
        R"("expecting value type to be value_int32 or value_int64")")                                                  \
    X(JSON_object_expecting_number_type_exception, 6026,                                                               \
        R"("expecting value type to be value_int32, value_int64, or value_double")")                                   \
    X(JSON_object_expecting_value_string_exception, 6027, R"("expecting value type to be value_string")")              \
    X(JSON_object_expecting_value_bool_exception, 6028, R"("expecting value type to be value_bool")")                  \
    X(JSON_object_iterator_not_started_exception, 6029, R"("iterator has not been started")")                          \
    X(JSON_object_iterator_is_finished_exception, 6030, R"("iterator is finished")")                                   \
    X(JSON_object_key_not_found_exception, 6031, R"("key not found")")                                                 \
    X(JSON_object_index_out_of_range_exception, 6032, R"("index is out of range")")                                    \
    X(JSON_string_writer_json_is_complete_exception, 6033, R"("the JSON is complete")")                                \
    X(JSON_string_writer_invalid_json_input_exception, 6034, R"("the input string is not valid JSON")")                \
    X(JSON_string_writer_expecting_container_exception, 6035, R"("expecting to add a start object or start array")")   \
    X(JSON_string_writer_expecting_key_or_end_object_exception, 6036,                                                  \
        R"("expecting to add a field name or end object")")                                                            \
    X(JSON_string_writer_expecting_value_or_end_array_exception, 6037, R"("expecting to add a value or end array")")   \
    X(JSON_string_writer_expecting_value_exception, 6038, R"("expecting to add a value")")

namespace Vexa_runtimecore::Common {

// Base of the JSON kinds. Besides the plain (message, facility) form, a JSON
// failure can name a place in the text: the message is then the context, " : "
// and the byte offset.
class JSON_exception : public Exception
{
public:
    // The generated classes declare a constant of the same name that hides this one. It is looked
    // up by static type, so through a JSON_exception reference it reads 6000 even when the object
    // thrown is of a more specific kind.
    static constexpr int kind_code_value = 6000;
    // With two arguments, a string and a number, the number is the facility and not a position:
    // ("abc", 5) sets facility 5 and leaves the message as "abc".
    explicit JSON_exception(std::string message = {}, int facility = facility_common)
        : JSON_exception(kind_code_value, std::move(message), facility)
    { }
    // The facility has no default here, which keeps this form apart from the one above: naming a
    // place after a string takes all three arguments.
    JSON_exception(std::string_view context, std::size_t position, int facility)
        : JSON_exception(kind_code_value, context, position, facility)
    { }
    // A char does not convert to std::string, so a character and a number select this form and the
    // number is a byte offset. The facility is then facility_common.
    JSON_exception(char character, std::size_t position)
        : JSON_exception(kind_code_value, character, position)
    { }
    // Returns fixed text without the message or the offset, so a log that prints what() alone
    // loses the place of the failure. Being a literal, the text stays valid after the exception is
    // gone.
    const char* what() const noexcept override { return "JSON exception"; }

protected:
    // The constructors that accept a code are protected, so outside code cannot pair a class with
    // a code that belongs to another kind.
    JSON_exception(int code, std::string message, int facility)
        : Exception(code, std::move(message), facility)
    { }
    // Defined in the source file, where the context and position are joined into the message; the
    // forms taking a position end up here.
    JSON_exception(int code, std::string_view context, std::size_t position, int facility);
    // The view covers the parameter itself, which lives until the delegated constructor has
    // returned, and the message copies the character before that. A '}' at offset 17 gives "} :
    // 17".
    JSON_exception(int code, char character, std::size_t position)
        : JSON_exception(code, std::string_view(&character, 1), position, facility_common)
    { }
};

// The constructors are written out instead of inherited, because the public ones of the base would
// pass 6000 in place of the kind's own code. The parameter is called kind_code so that it differs
// from the member kind_code_value; with equal names the preprocessor would replace the member's
// name by the number as well. A line added to the body needs its trailing backslash, except after
// the last one.
#define VEXA_DEFINE_JSON_EXCEPTION(name, kind_code, text)                                                              \
    class name : public JSON_exception                                                                                 \
    {                                                                                                                  \
    public:                                                                                                            \
        static constexpr int kind_code_value = kind_code;                                                              \
        explicit name(std::string message = {}, int facility = facility_common)                                        \
            : JSON_exception(kind_code, std::move(message), facility)                                                  \
        { }                                                                                                            \
        name(std::string_view context, std::size_t position, int facility)                                             \
            : JSON_exception(kind_code, context, position, facility)                                                   \
        { }                                                                                                            \
        name(char character, std::size_t position)                                                                     \
            : JSON_exception(kind_code, character, position)                                                           \
        { }                                                                                                            \
        const char* what() const noexcept override { return text; }                                                    \
    };
// The row for JSON_object_key_not_found_exception, for instance, becomes a class whose
// kind_code_value is 6031 and whose what() includes the double quotes around key not found. No
// semicolon follows, since the generated text already ends each class with one. Codes are written
// in the rows and not counted, so gaps such as 6016 and 6018 are harmless and a new row does not
// renumber the others. The table macro stays defined after this point, so an including file can
// expand it with a macro of its own.
VEXA_JSON_EXCEPTION_KINDS(VEXA_DEFINE_JSON_EXCEPTION)
#undef VEXA_DEFINE_JSON_EXCEPTION

} // namespace Vexa_runtimecore::Common
