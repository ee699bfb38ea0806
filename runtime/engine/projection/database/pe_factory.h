#pragma once

#include "projection/database/pe_factory_record.h"

struct pe_geogcs;
struct pe_metadata;
struct pe_unit;

// Objects by factory code: the code is checked against the kind's ranges,
// found in the databases (newest first, following code changes and
// synonyms) and built from its record.

// Null when nothing is found (no report); 509 for a do-not-use record.
pe_object* pe_factory_create_by_type(int kind, int code, pe_err* err);
// Kind 0: the kind comes from the code's ranges (225 none, 226 several).
// Every null result leaves its report in err.
pe_object* pe_factory_by_type_errext(int kind, int code, pe_err* err);
pe_geogcs* pe_factory_geogcs(int code);
// The area of use of the object of a kind and code (of an area itself for
// the kind metadata), with the record's code, authority and status; null
// when no database has one or its record is marked do-not-use.
pe_metadata* pe_factory_metadata(int kind, int code);
pe_unit* pe_factory_angunit_radian();
pe_unit* pe_factory_linunit_meter();

// The record of a code or a name (composite kinds tried part by part); the
// single kind found, 0 when none.
int pe_factory_find_by_code(int kind, int code, pe_factory_record* record);
int pe_factory_find_by_name(int kind, const char* name, pe_factory_record* record);
// key: { kind, code }.
int pe_factory_find_by_key(int kind, const int* key, pe_factory_record* record);
// The code of a number or a code name ("PE_GCS_ABIDJAN_1987"), its kinds
// into kind; 0 when none.
int pe_factory_code_from_text(const char* text, int* kind);
// The code name of a code, or the code in decimal, into buffer (80 bytes):
// 0 named, 1 written as a number, -1 for a null buffer.
int pe_factory_code_to_text(int kind, int code, char* buffer);
