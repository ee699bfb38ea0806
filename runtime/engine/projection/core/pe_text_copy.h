#pragma once

// Copies and conversions of 8-bit (UTF-8) and 16-bit (UTF-16) texts. Rooms
// count the terminator; nothing is ever written beyond them.

constexpr int PE_LABEL_SIZE = 2 * 80 + 4; // display " (" name ")" and a terminator

// Upper-cased copy of at most room - 1 bytes; its length (0 for a null buffer).
int pe_upper_copy(char* buffer, const char* text, int room);
// Copies a 16-bit text whole; the number of units.
int pe_wstr_copy(char16_t* dst, const char16_t* src);
// At most room - 1 characters and a terminator; the number copied.
int pe_str_copy_n(char* dst, const char* src, int room);
// The same for a name: one cut short ends before a character the cut would
// split, and loses the white space before the cut, which the text reader
// trims from a quoted name, so the name written reads back whole. The
// length kept.
int pe_name_copy_n(char* dst, const char* src, int room);
int pe_wstr_copy_n(char16_t* dst, const char16_t* src, int room);
// Widens each byte to one unit (no decoding).
int pe_str_to_wstr(char16_t* dst, const char* src, int room);
// UTF-8 to UTF-16, characters above U+FFFF as surrogate pairs; a room of 1 or
// less means no limit. The number of units.
int pe_utf8_to_utf16(char16_t* dst, const char* src, int room);
// UTF-16 to UTF-8: pairs as four bytes, a lone surrogate as U+FFFD; a room of
// 0 or less means no limit. The number of bytes.
int pe_utf16_to_utf8(char* dst, const char16_t* src, int room);
// Number of characters of a UTF-8 text.
int pe_utf8_length(const char* text);
// A 16-bit label from a name and a display text by style (0 display, 1 name,
// 2 display " (" name ")", 3 name " (" display ")"); dst holds PE_LABEL_SIZE.
char16_t* pe_label_compose(char16_t* dst, const char* name, const char16_t* display, int style);
// 1 when every character is a digit, "+" or "-" (or white space with blanks).
int pe_text_is_integer(const char* text, int blanks);
// Trailing white space cut; leading skipped too; both cut in place.
char* pe_trim_right(char* text);
char* pe_trim(char* text);
char* pe_trim_in_place(char* text);

// Length of a 16-bit text.
int pe_wstr_length(const char16_t* text);
// White space at either end of a 16-bit text cut in place, as the text
// reader trims it from a quoted text.
void pe_wstr_trim(char16_t* text);
