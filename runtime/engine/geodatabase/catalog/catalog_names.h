#pragma once

#include "geodatabase/sqlite/Database_command.h"

#include <cstdint>
#include <string>

namespace Vexa_runtimecore::Geodatabase {

// How the geodatabase catalog names and filters its items in GDB_Items.

// The Name column of an item: tables, relationship classes and network
// datasets as "main." and their SQL-safe name, every other type as given.
std::string catalog_name(std::int32_t item_type, const std::string& name);

// Whether the type stands for two type identifiers (tables and feature
// classes, the two domain kinds).
bool has_two_type_identifiers(std::int32_t item_type);

// The end of a statement filtering on the item's type: " Type in (?,?);" or
// " Type = ?;".
std::string type_filter(std::int32_t item_type);

// The type's identifiers in table order from parameter first on; answers
// the next parameter. A type with one identifier takes one parameter, or two
// when pair is set (the second left NULL).
int bind_type_identifiers(Database_command& command, int first, std::int32_t item_type, bool pair = false);

} // namespace Vexa_runtimecore::Geodatabase
