/*
 * Declares one record type that serves linear, angular, area and generic units, with the functions
 * to make, read, copy, compare, write and free them. The struct is the same for the four kinds, so
 * the kind lives in the object header and not in the C++ type: the compiler accepts an angular
 * unit where a linear one is meant, and checks at run time have to tell them apart. Readers go
 * from a string or WKT to a token list, and the token readers can also start in the middle of a
 * list that describes a larger object.
 */
#pragma once

#include "projection/objects/pe_authority.h"
#include "projection/objects/pe_dispname.h"

// Linear (metres per unit), angular (radians per unit), area and generic
// units. A generic unit becomes linear or angular when its name and factor
// are those of a known unit, else it keeps both bits and passes both checks.
struct pe_unit : pe_object
{
    // Sizes count char16_t units, not bytes or characters: short_text has 16 units, which is 32
    // bytes, and a character outside the basic plane uses two of them.
    char16_t first_text[PE_NAME_LEN];  // singular display text
    char16_t second_text[PE_NAME_LEN]; // plural display text
    char16_t short_text[16];           // abbreviation
    pe_authority* authority;
    pe_dispname* dispname;
    // Multiplying by the factor gives the base unit: with 0.3048 for a foot, 10 feet are 3.048
    // metres.
    double factor; // > 0
    int text_tag;  // the related area or linear unit's code
};

// The narrow texts end up in char16_t fields, so they have to be widened on the way in; the wide
// constructors below take them as stored.
pe_unit* pe_linunit_new_errext(const char* name, const char* first_text, const char* second_text,
    const char* short_text, double factor, pe_err* err);
pe_unit* pe_angunit_new_errext(const char* name, const char* first_text, const char* second_text,
    const char* short_text, double factor, pe_err* err);
pe_unit* pe_areaunit_new_errext(const char* name, const char* first_text, const char* second_text,
    const char* short_text, double factor, pe_err* err);
// A generic unit that keeps both bits also passes the linear check in pe_vertcs_new_errext, so it
// can serve as the unit of a vertical system.
pe_unit* pe_unit_new_errext(const char* name, const char* first_text, const char* second_text,
    const char* short_text, double factor, pe_err* err);
pe_unit* pe_linunit_new_wide_errext(const char* name, const char16_t* first_text, const char16_t* second_text,
    const char16_t* short_text, double factor, pe_err* err);
pe_unit* pe_angunit_new_wide_errext(const char* name, const char16_t* first_text, const char16_t* second_text,
    const char16_t* short_text, double factor, pe_err* err);
pe_unit* pe_areaunit_new_wide_errext(const char* name, const char16_t* first_text, const char16_t* second_text,
    const char16_t* short_text, double factor, pe_err* err);
// Without an err parameter, a null result is the only way this one can show failure.
pe_unit* pe_unit_new_wide(const char* name, const char16_t* first_text, const char16_t* second_text,
    const char16_t* short_text, double factor);

pe_unit* pe_linunit_from_wkt_errext(const char* text, pe_err* err);
pe_unit* pe_angunit_from_wkt_errext(const char* text, pe_err* err);
pe_unit* pe_unit_from_wkt_errext(const char* text, pe_err* err);
pe_unit* pe_areaunit_from_wkt_errext(const char* text, pe_err* err);
pe_unit* pe_linunit_from_string_errext(const char* text, pe_err* err);
pe_unit* pe_angunit_from_string_errext(const char* text, pe_err* err);
pe_unit* pe_unit_from_string_errext(const char* text, pe_err* err);
pe_unit* pe_areaunit_from_string_errext(const char* text, pe_err* err);
pe_unit* pe_linunit_from_tokens(const pe_token_list* tokens, const char* dialect, int start, int* next, pe_err* err);
pe_unit* pe_angunit_from_tokens(const pe_token_list* tokens, const char* dialect, int start, int* next, pe_err* err);
pe_unit* pe_unit_from_tokens(const pe_token_list* tokens, const char* dialect, int start, int* next, pe_err* err);
pe_unit* pe_areaunit_from_tokens(const pe_token_list* tokens, const char* dialect, int start, int* next, pe_err* err);

pe_unit* pe_linunit_clone(const pe_unit* unit);
pe_unit* pe_angunit_clone(const pe_unit* unit);
pe_unit* pe_unit_clone(const pe_unit* unit);
pe_unit* pe_areaunit_clone(const pe_unit* unit);
// Parts::release in pe_vertcs.cpp calls this even when no unit was read, so a null pointer has to
// stay acceptable here.
void pe_linunit_free(pe_unit* unit);
void pe_angunit_free(pe_unit* unit);
void pe_unit_free(pe_unit* unit);
void pe_areaunit_free(pe_unit* unit);
// pe_vertcs_equal tests the result against exactly 1, so another nonzero value would count as
// unequal.
int pe_linunit_equal(const pe_unit* a, const pe_unit* b);
int pe_angunit_equal(const pe_unit* a, const pe_unit* b);
int pe_unit_equal(const pe_unit* a, const pe_unit* b);
int pe_areaunit_equal(const pe_unit* a, const pe_unit* b);
int pe_linunit_to_string(const pe_unit* unit, const char* dialect, int options, int size, char* out);
int pe_angunit_to_string(const pe_unit* unit, const char* dialect, int options, int size, char* out);
int pe_unit_to_string(const pe_unit* unit, const char* dialect, int options, int size, char* out);
int pe_areaunit_to_string(const pe_unit* unit, const char* dialect, int options, int size, char* out);
int pe_linunit_to_wkt(const pe_unit* unit, const char* dialect, int options, int size, char* out);
int pe_angunit_to_wkt(const pe_unit* unit, const char* dialect, int options, int size, char* out);
int pe_unit_to_wkt(const pe_unit* unit, const char* dialect, int options, int size, char* out);
int pe_areaunit_to_wkt(const pe_unit* unit, const char* dialect, int options, int size, char* out);

// The factor; 1.0 for anything that is not a unit of that kind.
double pe_linunit_factor(const pe_unit* unit);
// 1.0 is also the true factor of the radian, as it is of the metre, so the result alone cannot
// reveal a wrong kind; check the kind first where that matters.
double pe_angunit_factor(const pe_unit* unit);
// The tag and each non-null text (a null text keeps the stored one).
void pe_linunit_set_texts(pe_unit* unit, int tag, const char16_t* first_text, const char16_t* second_text,
    const char16_t* short_text);
void pe_areaunit_set_texts(pe_unit* unit, int tag, const char16_t* first_text, const char16_t* second_text,
    const char16_t* short_text);
// Copies the texts into each non-null buffer (80, 80 and 16 units); the tag.
int pe_linunit_texts(const pe_unit* unit, char16_t* first_text, char16_t* second_text, char16_t* short_text);
// No sizes are passed, so a shorter buffer would be overrun. Passing null for all three texts
// fetches just the tag.
int pe_areaunit_texts(const pe_unit* unit, char16_t* first_text, char16_t* second_text, char16_t* short_text);
