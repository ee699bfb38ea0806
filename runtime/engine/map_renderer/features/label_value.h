#pragma once

#include "labeling/values/Variant.h"

namespace Vexa_runtimecore::Geodatabase {
class Row_value;
} // namespace Vexa_runtimecore::Geodatabase

namespace Vexa_runtimecore::Map_renderer {

// A row's value as a label expression reads it: numbers as they are, dates
// as their text, texts as they are, null as an empty text.
// Not_implemented_exception "Geodatabase::Value_type default" for GUIDs,
// bytes and geometries, which no label shows.
Variant label_value(const Geodatabase::Row_value& value);

} // namespace Vexa_runtimecore::Map_renderer
