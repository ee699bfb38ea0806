#pragma once

#include <string>

// Names compared the way geodetic names are compared in practice: without
// regard to case, blanks and the punctuation sources insert. Null texts count
// as empty; results are 0 for equal, else the difference of the first
// differing characters after folding.

// Lower case; white space and "(", ")", "-", "_" skipped on both sides; count
// significant characters (negative: whole texts).
int pe_name_compare_loose(const char* a, const char* b, int count);
// The form two names share exactly when pe_name_compare_loose (with no
// count) finds them equal: what it skips left out, the rest lower case.
std::string pe_name_loose_key(const char* name);
// 0 when the text begins with the keyword's significant characters.
int pe_keyword_match(const char* text, const char* keyword);
// The first place in the text where the word begins (loosely), or null.
const char* pe_text_find_loose(const char* text, const char* word);
// Upper case, "-" equal to "_", nothing skipped.
int pe_name_compare(const char* a, const char* b);
// 16-bit forms: units below 255 folded, "-" equal to "_" ...
int pe_wname_compare(const char16_t* a, const char16_t* b);
// ... and loosely: white space, "-" and "_" skipped (parentheses count).
int pe_wname_compare_loose(const char16_t* a, const char16_t* b, int count);
// "*" any run, "?" any one unit; 1 match, 0 none. An empty text never
// matches, an empty pattern always does.
int pe_wildcard_match(const char16_t* text, const char* pattern);

// Number of characters the loose comparison looks at.
int pe_significant_length(const char* text);
