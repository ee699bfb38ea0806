/*
 * Builds error messages in 256-byte buffers, logs them and keeps the most severe one in the
 * caller's record. The reporting routines prepare the text locally and end in report, which does
 * both the logging and the keeping. pe_err_format_arg and pe_err_message_text only fill the
 * caller's buffer. A record must be cleared before its first use, because its severity is read
 * before anything is written.
 */
#include "projection/core/pe_errors.h"

#include "projection/core/pe_log.h"
#include "projection/core/pe_messages.h"
#include "projection/core/pe_number_text.h"
#include "projection/core/pe_text_copy.h"

#include "common/text/c_locale.h"

#include <cstdarg>
#include <cstdio>
#include <cstring>
#include <locale.h>

namespace {

constexpr int text_room = 256;

int report(pe_err* err, int severity, int category, int code, const char* function, const char* message)
{
    pe_log_report(severity, category, function != nullptr ? function : "", message);
    if (err == nullptr)
        return 0;
    // Strictly greater, so the first of several equally severe reports stays. A later one is still
    // logged, and its own severity is returned.
    if (severity > err->severity) {
        err->severity = severity;
        err->category = category;
        err->code = code;
        pe_str_copy_n(err->function, function, text_room);
        pe_str_copy_n(err->message, message, text_room);
    }
    return severity;
}

// printf in the C locale on this thread only: numbers never take the
// process locale's decimal comma.
void format_c(char* buffer, const char* format, va_list values)
{
    const locale_t previous = uselocale(Vexa_runtimecore::Common::c_locale());
    std::vsnprintf(buffer, text_room, format, values);
    uselocale(previous);
}

// Takes exactly one argument, of the type the selector names, so a mismatch is undefined
// behaviour. An unknown selector takes none and leaves the value empty. For a code 12345 without a
// default message, 'd' with 7 gives "12345: 7".
void format_arg(char* buffer, int code, char selector, va_list values)
{
    pe_err_message_text(buffer, code);
    char value[text_room] = "";
    switch (selector) {
    case 'd':
        std::snprintf(value, sizeof value, "%d", va_arg(values, int));
        break;
    case 'x':
        std::snprintf(value, sizeof value, "%x", static_cast<unsigned>(va_arg(values, int)));
        break;
    case 'f':
        pe_number_to_text(value, va_arg(values, double));
        break;
    case 's': {
        const char* text = va_arg(values, const char*);
        pe_str_copy_n(value, text, sizeof value);
        break;
    }
    default:
        break;
    }
    const std::size_t length = std::strlen(buffer);
    // Only the room behind the default message is offered, so a long value is cut off and the text
    // stays terminated.
    std::snprintf(buffer + length, text_room - length, ": %s", value);
}

} // namespace

void pe_err_clear(pe_err* err)
{
    if (err == nullptr)
        return;
    err->severity = 0;
    err->category = 0;
    err->code = 0;
    err->function[0] = '\0';
    err->message[0] = '\0';
}

int pe_err_set(pe_err* err, int severity, int category, int code, const char* function, const char* text)
{
    char message[text_room];
    if (text == nullptr || *text == '\0')
        pe_err_message_text(message, code);
    else
        pe_str_copy_n(message, text, text_room);
    return report(err, severity, category, code, function, message);
}

int pe_err_code(pe_err* err, int severity, int category, int code, const char* function)
{
    return pe_err_set(err, severity, category, code, function, nullptr);
}

int pe_err_arg(pe_err* err, int severity, int category, int code, const char* function, int selector, ...)
{
    char message[text_room];
    va_list values;
    va_start(values, selector);
    format_arg(message, code, static_cast<char>(selector), values);
    va_end(values);
    return report(err, severity, category, code, function, message);
}

int pe_err_fmt(pe_err* err, int severity, int category, int code, const char* function, const char* format, ...)
{
    // Starts empty so that a null format, like one that produces no text, falls through to the
    // default message in pe_err_set.
    char message[text_room] = "";
    if (format != nullptr) {
        va_list values;
        va_start(values, format);
        format_c(message, format, values);
        va_end(values);
    }
    return pe_err_set(err, severity, category, code, function, message);
}

char* pe_err_format_arg(char* buffer, int code, int selector, ...)
{
    if (buffer == nullptr)
        return nullptr;
    va_list values;
    va_start(values, selector);
    format_arg(buffer, code, static_cast<char>(selector), values);
    va_end(values);
    return buffer;
}

// The buffer must hold 256 bytes whatever the code, as that size is assumed and not passed in.
char* pe_err_message_text(char* buffer, int code)
{
    if (buffer == nullptr)
        return nullptr;
    const char* text = pe_message_lookup(code);
    if (text != nullptr)
        pe_str_copy_n(buffer, text, text_room);
    else
        std::snprintf(buffer, text_room, "%d", code);
    return buffer;
}
