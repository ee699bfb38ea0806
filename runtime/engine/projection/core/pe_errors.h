#pragma once

#include "projection/core/pe_object.h"

// Reports into the caller's optional error record: each routine builds the
// report, offers it to the log, keeps it when it is more severe than what the
// record holds, and gives its severity (0 without a record).

// Severity, category, code and both texts emptied; null is ignored.
void pe_err_clear(pe_err* err);
// The text (a null or empty one gives the code's default message).
int pe_err_set(pe_err* err, int severity, int category, int code, const char* function, const char* text);
// The code's default message.
int pe_err_code(pe_err* err, int severity, int category, int code, const char* function);
// Default message, ": " and one value by selector: 'd' int, 'x' int in lower
// hexadecimal, 'f' double in the shortest exact form, 's' const char*. The
// selector is an int: the last named parameter before "..." must keep its
// type under the default promotions, or va_start is undefined.
int pe_err_arg(pe_err* err, int severity, int category, int code, const char* function, int selector, ...);
// Only the printf-formatted text (C locale); empty falls back to the default.
int pe_err_fmt(pe_err* err, int severity, int category, int code, const char* function, const char* format, ...);
// What pe_err_arg would put in the message, into a 256-byte buffer.
char* pe_err_format_arg(char* buffer, int code, int selector, ...);
// The default message, or the code in decimal; null buffer gives null.
char* pe_err_message_text(char* buffer, int code);
