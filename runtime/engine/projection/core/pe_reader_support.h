#pragma once

#include "projection/core/pe_object.h"
#include "projection/core/pe_tokenizer.h"

#include <initializer_list>

// The steps every kind's readers share. Keyword lists may hold nulls, which
// are passed over.

// The text after leading white space, or null after error 456 for a null or
// empty text (the record cleared first).
const char* pe_reader_string_start(const char* text, const char* function, pe_err* err);

// Tokenizes for the first keyword that finds an object; a tokenizer failure
// is reported under the function and gives false. A warning of the list is
// reported after the read by pe_reader_wkt_finish.
bool pe_reader_tokenize(pe_token_list* list, const char* text, std::initializer_list<const char*> keywords,
    const char* function, pe_err* err);
void pe_reader_wkt_finish(const pe_token_list* list, const char* function, pe_err* err);

// The start of from_tokens: clears the record; 462 for a start out of range;
// sets end (and *next) to the index after the object; 459 with the keyword
// for fewer tokens than min_tokens; 466 with keyword_arg when the keyword is
// none of the accepted ones.
bool pe_reader_begin(const pe_token_list* list, int start, int* next, int min_tokens,
    std::initializer_list<const char*> keywords, const char* keyword_arg, const char* function, pe_err* err,
    int& end);

// Numbers read from text must be finite; "nan" and "inf" would pass every
// "<= 0" test and stall the geodetic loops later.
bool pe_reader_positive(double value);
