#pragma once

// Well-known text as a flat list of (text, level) tokens: the outermost
// keyword has level 0, the tokens inside its brackets level 1, and so on.
// A token followed by a deeper one is an object keyword.

constexpr int PE_TOKEN_TEXT_MAX = 3071;
constexpr int PE_TOKEN_MAX = 256;

struct pe_token
{
    char* text; // inside the list's own text
    int level;
};

struct pe_token_list
{
    char text[PE_TOKEN_TEXT_MAX + 1];
    pe_token tokens[PE_TOKEN_MAX];
    int count;
    int severity;
    int code;
    char message[256];
};

// Fills the list from the text, starting at the object named by the optional
// keyword; 0 on success (a warning may stay in the list), -1 on failure with
// severity, code and message in the list.
int pe_tokenize(pe_token_list* list, const char* text, const char* keyword);

// The index after the object whose keyword is at start: the keyword and every
// following deeper token.
int pe_token_span_end(const pe_token_list* list, int start);
// True when the token at index opens an object (the next one is deeper).
bool pe_token_is_keyword(const pe_token_list* list, int index);
