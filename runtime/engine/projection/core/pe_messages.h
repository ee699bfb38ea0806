#pragma once

// The default message texts, one list per language.

struct pe_message_row
{
    int code;
    const char* text;
};

struct pe_language_row
{
    const char* name;
    const pe_message_row* messages;
    int count;
};

// The languages, the first one the default.
const pe_language_row* pe_languages(int* count);

// The text of a code in the language PELANG chose (read once per process),
// or null when the language has none.
const char* pe_message_lookup(int code);
