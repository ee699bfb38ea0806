#pragma once

#include "projection/objects/pe_parameter.h"

// The parameter lists and checks of the transformation methods, by
// parameter code (each stored at, and checked in, its list slot).

// Stores a new parameter object of each code at its slot; the number stored.
int pe_method_parameters_store(pe_parameter** parameters, const int* codes, int count);
// Error 347 "Missing parameter" (severity 4) naming each code whose slot is
// empty, in the order given, all of them reported; 1 when none is missing.
int pe_method_parameters_require(
    pe_parameter* const* parameters, const int* codes, int count, const char* name, pe_err* err);
