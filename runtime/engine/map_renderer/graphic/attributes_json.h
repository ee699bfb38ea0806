#pragma once

#include "labeling/values/Variant.h"

#include <cstdint>
#include <map>
#include <string>

namespace Vexa_runtimecore::Map_renderer {

// A graphic's attributes by name, names compared byte by byte ("Name" and
// "name" are two attributes).
using Attribute_map = std::map<std::string, Variant>;
// The type code (Variant::type) each attribute is read as.
using Attribute_schema = std::map<std::string, std::int32_t>;

// The attributes of a JSON object text; an empty map for a text that does not
// start with an object. With a schema only its names are read, each as its
// type; a JSON null is Null for any name. Without one the token decides:
// strings text, integers int32 or (beyond 32 bits) int64, other numbers
// double, null Null, true and false bool; objects and arrays are skipped.
// A value the schema's type cannot read raises the parser's invalid-token
// kind, malformed text the parser's kinds, a bad UUID text
// Invalid_argument_exception.
Attribute_map parse_attributes_json(const std::string& text, const Attribute_schema& schema);

// The attributes as one JSON object in name order. Unsigned values are
// written unsigned, doubles with a point or an exponent (1.0 stays a double
// when read back), NaN as null, unknown and empty values as "". A value of
// no listed type raises Internal_error_exception "Unsupported attribute type
// unknown".
std::string attributes_to_json(const Attribute_map& attributes);

} // namespace Vexa_runtimecore::Map_renderer
