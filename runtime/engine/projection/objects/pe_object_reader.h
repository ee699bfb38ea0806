#pragma once

#include "projection/core/pe_object.h"

// Reading an object of any kind, by its leading keyword or by a requested kind.

pe_object* pe_object_from_string_errext(const char* text, pe_err* err);
pe_object* pe_object_from_wkt_errext(const char* text, pe_err* err);
pe_object* pe_object_from_wkt_by_type_errext(int kind, const char* text, pe_err* err);
pe_object* pe_object_from_string_by_type_errext(int kind, const char* text, pe_err* err);
pe_object* pe_object_from_xml(const char* text, pe_err* err);
