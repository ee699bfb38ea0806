#pragma once

#include "geodatabase/values/Row_value.h"

#include <cstdint>

namespace Vexa_runtimecore::Geodatabase {

// One SQL constraint handed from the virtual table to the reader: a value
// and SQLite's operator code (2 equal, 4 greater than, 8 less or equal, 16
// less than, 32 greater or equal, 64 MATCH).
struct Constraint_value
{
    Row_value value;
    std::uint16_t op = 0;
};

} // namespace Vexa_runtimecore::Geodatabase
