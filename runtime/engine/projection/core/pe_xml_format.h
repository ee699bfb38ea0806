#pragma once

#include "projection/core/pe_object.h"

// The XML form of objects. No kind has an element reader or writer yet:
// reading gives null with 602 "Invalid string", writing gives -1.
pe_object* pe_xml_str_to_object(int kind, const char* text, pe_err* err);
int pe_xml_object_to_str(const pe_object* object, const char* dialect, int options, int size, char* buffer);
