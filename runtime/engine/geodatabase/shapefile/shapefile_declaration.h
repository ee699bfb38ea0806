#pragma once

#include "geodatabase/values/Value_type.h"

#include <string>

namespace Vexa_runtimecore::Geodatabase {

class Table_definition;

// The declared column type of a field type ("int16", "int32", "int64",
// "uuidtext", "float32", "float64", "realdate", "text", "integer" for object
// ids, "blob", "geometryblob", "rasterblob", "xmltext"); any other raises
// Internal_error_exception "Unknown field type in get_type_name".
const char* get_type_name(Value_type type);

// CREATE TABLE x("name" type,...) with one column per field in field order,
// each name a quoted identifier.
std::string table_declaration(const Table_definition& definition);

} // namespace Vexa_runtimecore::Geodatabase
