#pragma once

#include "projection/objects/pe_datum.h"
#include "projection/objects/pe_vdatum.h"

// The datum of a vertical coordinate system: a geodetic datum or a vertical
// datum.

// Writes either kind into out (3072 bytes): 0, the length needed, or -1 for
// anything else.
int pe_hvdatum_to_string(const pe_object* datum, const char* dialect, int options, char* out);
// Reads a datum or a vertical datum; VDATUM and VERT_DATUM texts are vertical.
pe_object* pe_hvdatum_from_string_errext(const char* text, pe_err* err);
// A datum never equals a vertical datum.
int pe_hvdatum_equal(const pe_object* a, const pe_object* b);
pe_object* pe_hvdatum_clone(const pe_object* datum);
void pe_hvdatum_free(pe_object* datum);
