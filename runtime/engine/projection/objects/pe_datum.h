#pragma once

#include "projection/objects/pe_spheroid.h"

// A geodetic datum: a name and the spheroid it owns.
struct pe_datum : pe_object
{
    pe_authority* authority;
    pe_dispname* dispname;
    pe_spheroid* spheroid; // never null in a valid datum
};

// Takes over the spheroid only when it succeeds.
pe_datum* pe_datum_new_errext(const char* name, pe_spheroid* spheroid, pe_err* err);
pe_datum* pe_datum_from_wkt_errext(const char* text, pe_err* err);
// The string entry, then the Hong Kong renaming on what it read.
pe_datum* pe_datum_from_string_errext(const char* text, pe_err* err);
pe_datum* pe_datum_from_tokens(const pe_token_list* tokens, const char* dialect, int start, int* next, pe_err* err);
pe_datum* pe_datum_clone(const pe_datum* datum);
void pe_datum_free(pe_datum* datum);
// Names compared loosely after a leading "D_" (exactly so) is dropped.
int pe_datum_equal(const pe_datum* a, const pe_datum* b);
int pe_datum_to_string(const pe_datum* datum, const char* dialect, int options, int size, char* out);
int pe_datum_to_wkt(const pe_datum* datum, const char* dialect, int options, int size, char* out);
// Copies the name into out (80 bytes; "" for a non-datum) and gives out.
char* pe_datum_name(const pe_datum* datum, char* out);
// The owned spheroid, or null for anything that is not a datum.
pe_spheroid* pe_datum_spheroid(const pe_datum* datum);
// "D_Hong_Kong_1963" on the International 1924 spheroid becomes
// "D_Hong_Kong_1963_67"; anything else is left alone.
void pe_datum_fix_hong_kong(pe_datum* datum);
