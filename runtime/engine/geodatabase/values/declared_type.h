#pragma once

#include "geodatabase/values/Value_type.h"

#include <string_view>

namespace Vexa_runtimecore::Geodatabase {

// The field type of a column's declared SQL type, by the first matching rule
// on its lower-cased text: empty is a blob; point, linestring, polygon or
// geometry a geometry; then int, text, blob, real and date families with their
// storage names (int16, uuidtext, globalidblob, realdate, ...); boolean an
// int16; anything else (numeric, timestamp) none.
Value_type declared_type_to_value_type(std::string_view declared_type);

// The storage name a column of the field type is declared with ("int16",
// "int32", "int64", "uuidtext" for GUIDs and GlobalIDs, "float32",
// "float64", "realdate", "text", "integer" for object ids, "blob",
// "geometryblob", "rasterblob", "xmltext"); null for none.
const char* value_type_declaration(Value_type type);

} // namespace Vexa_runtimecore::Geodatabase
