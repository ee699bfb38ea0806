#pragma once

#include "projection/core/pe_object.h"

struct pe_authority;

// Operations on an object of any kind, through its kind's row. Invalid
// objects (null, freed, or of a kind without a row) are refused quietly.

void pe_object_free(pe_object* object);
int pe_object_equal(const pe_object* a, const pe_object* b);
// Flags 0, no dialect, size 3072: 0 written, the length needed, or -1.
int pe_object_to_string(const pe_object* object, char* buffer);
int pe_object_status(const pe_object* object);
pe_authority* pe_object_authority(pe_object* object);
int pe_object_set_display_name(pe_object* object, const char16_t* text);
void pe_object_set_code_authority(pe_object* object, int code, int database_id, const char* authority_name,
    const char* authority_version);

// Coordinate systems (geographic or projected).
int pe_coordsys_type(const pe_object* object);
void pe_coordsys_free(pe_object* object);
char* pe_coordsys_name(const pe_object* object, char* buffer);
int pe_coordsys_to_string(const pe_object* object, char* buffer);
int pe_coordsys_to_string_ext(const pe_object* object, const char* dialect, int flags, char* buffer);
