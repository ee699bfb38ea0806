#pragma once

#include "projection/objects/pe_datum.h"
#include "projection/objects/pe_metadata.h"
#include "projection/objects/pe_primem.h"
#include "projection/objects/pe_unit.h"

// A geographic coordinate system: a datum, a prime meridian and an angular
// unit (radians per unit), all owned.
struct pe_geogcs : pe_object
{
    pe_authority* authority;
    pe_dispname* dispname;
    pe_metadata* metadata;
    pe_datum* datum;
    pe_primem* primem;
    pe_unit* angunit;
};

// Takes over datum, prime meridian and unit only when it succeeds.
pe_geogcs* pe_geogcs_new_errext(const char* name, pe_datum* datum, pe_primem* primem, pe_unit* angunit, pe_err* err);
// The string entry, then the name repairs on what it read.
pe_geogcs* pe_geogcs_from_string_errext(const char* text, const char* dialect, pe_err* err);
pe_geogcs* pe_geogcs_from_wkt_errext(const char* text, const char* dialect, pe_err* err);
pe_geogcs* pe_geogcs_from_tokens(const pe_token_list* tokens, const char* dialect, int start, int* next, pe_err* err);
pe_geogcs* pe_geogcs_clone(const pe_geogcs* geogcs);
// A new system (no code, no authority) with a clone of the given angular
// unit; a plain clone when the unit is not valid.
pe_geogcs* pe_geogcs_clone_with_unit(const pe_geogcs* geogcs, const pe_unit* angunit);
void pe_geogcs_free(pe_geogcs* geogcs);
// Names compared loosely after a leading "GCS_" (exactly so) is dropped.
int pe_geogcs_equal(const pe_geogcs* a, const pe_geogcs* b);
int pe_geogcs_to_string(const pe_geogcs* geogcs, const char* dialect, int options, int size, char* out);
int pe_geogcs_to_wkt(const pe_geogcs* geogcs, const char* dialect, int options, int size, char* out);
// Copies the name into out (80 bytes; "" for an invalid object), gives out.
char* pe_geogcs_name(const pe_geogcs* geogcs, char* out);
// The owned parts, or null when the argument is not a geographic system.
pe_datum* pe_geogcs_datum(const pe_geogcs* geogcs);
pe_primem* pe_geogcs_primem(const pe_geogcs* geogcs);
pe_unit* pe_geogcs_angunit(const pe_geogcs* geogcs);
// The four names that a system read from a string is given when its prime
// meridian, unit and datum say which one it is.
void pe_geogcs_fix_name(pe_geogcs* geogcs);
