#pragma once

#include "projection/core/pe_object.h"

struct pe_xd;

// The XML elements of the objects: one element per object, its data in
// attributes and its parts as child elements, for every kind of object.

// A new element for the object, null for a kind without a writer.
pe_xd* pe_xml_object_to_xd(const pe_object* object, const char* dialect, int options);
// The object of an element, null with the report in err.
pe_object* pe_xml_xd_to_object(const pe_xd* element, pe_err* err);
// True when the kind has an element reader.
bool pe_xml_kind_readable(int kind);
