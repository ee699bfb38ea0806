#pragma once

#include "geodatabase/shapefile/Constraint_value.h"
#include "geodatabase/values/Value_type.h"

#include <cstdint>
#include <vector>

struct sqlite3_value;

namespace Vexa_runtimecore::Geodatabase {

// How the SHAPEFILE table hands SQL constraints from its best-index step to
// its filter: the operators travel in idxStr, the values as arguments.

// The idxStr piece of an operator: "e," equal, "gt," greater than, "le,"
// less or equal, "lt," less than, "ge," greater or equal, "m," MATCH; null
// for the others.
const char* op_text(unsigned char op);

// Whether the index of a type answers the operator: record numbers take the
// five comparisons, the spatial index MATCH only (any other operator on the
// shape would hand its value to the spatial filter as envelopes).
bool answers(Value_type index_type, unsigned char op);

// The operators of idxStr: "e" equal, "ge" greater or equal, other "g"
// greater than, "le" less or equal, other "l" less than, "m" MATCH; other
// pieces (the empty one after the last comma) give nothing.
std::vector<std::uint16_t> parse_constraint_ops(const char* text);

// An FID constraint as whole record numbers: a fraction moves each bound
// inward (FID < 3.5 is FID <= 3), equality with a fraction holds for none,
// bounds beyond 32 bits are held to them. A value that is no number leaves
// the constraint to SQLite's check; false then.
bool record_constraint(sqlite3_value* value, std::uint16_t op, Constraint_value& constraint);

} // namespace Vexa_runtimecore::Geodatabase
