#pragma once

#include "projection/core/pe_object.h"

// The authority code of an object, found by its name in the databases and
// kept in the object, so each object is looked up once.

// The code: one already known (0 included) as it stands; else looked up by
// name, and when no equal object is found, 0 is kept with no authority. 0
// for an invalid object or a kind that carries no code (which is left
// unknown).
int pe_object_get_code(pe_object* object);
// Looks the object's name up among the databases' objects of the kind (a
// kind of the object's, of those that carry codes). When the object found is
// equal to this one, its code, database and authority (for linear and area
// units also their texts and related unit) are copied into this one and the
// code given; else 0, and the object is left as it was.
int pe_object_find_code(pe_object* object, int kind);
// For a unit of unknown sort (0x300) whose code lies in the factory's span:
// angular (0x200) when the code lies in an angular-unit range, else linear
// (0x100) when in a linear-unit range, else 0x300. Any other object its own
// kind; 0 for an invalid object.
int pe_unit_type(pe_object* object);
