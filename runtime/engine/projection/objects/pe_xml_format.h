#pragma once

#include "projection/core/pe_object.h"

// The XML form of objects, one element per object (core/xml).

// kind: the kind wanted (a mask; 0 whatever the document holds). A PROJCS
// document asked for as geogcs gives its GEOGCS, as a compound system
// (0x10) a nameless compound system holding it.
pe_object* pe_xml_str_to_object(int kind, const char* text, pe_err* err);
// Options: 0x100 a line per tag indented by blanks, 0x200 by tabs; 0x3
// authorities (1 outermost, 2 all), 0x30 display names (0x10, 0x20), 0x40
// unit texts, 0x80 no dialect, 0x4000 no metadata. 0 written, the length
// needed (the buffer emptied), or -1.
int pe_xml_object_to_str(const pe_object* object, const char* dialect, int options, int size, char* buffer);
