#pragma once

#include "geodatabase/tables/Table.h"

#include <string>

namespace Vexa_runtimecore::Map_renderer {

// The row's value of the field (letter case ignored); null when the row has
// no such field.
const Geodatabase::Row_value* row_field(const Geodatabase::Row_values& row, const std::string& name);

// The name in ASCII lower case, as the layers list a table's field names.
std::string lower_case_name(const std::string& name);

// The value as a number: integers and floats as they are, dates as their
// milliseconds, text parsed in the C locale. False for null, for a text that
// is empty or no number and for GUIDs, bytes and geometries: a drawing task never
// fails on what a row holds.
bool row_number(const Geodatabase::Row_value& value, double& number);

} // namespace Vexa_runtimecore::Map_renderer
