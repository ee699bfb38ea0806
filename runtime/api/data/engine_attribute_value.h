#pragma once

#include "geodatabase/values/Value_type.h"
#include "map_renderer/graphic/attributes_json.h"

namespace Vexa_runtimecore::Geodatabase {
class Bound_row_value;
} // namespace Vexa_runtimecore::Geodatabase

namespace VexaRuntimeQt {

// A cursor value as the engine attribute a feature keeps, by its field
// type: the very value Feature_impl::to_engine_value makes of
// engine_value_to_variant's QVariant, without making the QVariant (a
// feature read from a row pays for one conversion, not two).
Vexa_runtimecore::Map_renderer::Variant engine_value_to_attribute(
    Vexa_runtimecore::Geodatabase::Value_type type, const Vexa_runtimecore::Geodatabase::Bound_row_value& value);

} // namespace VexaRuntimeQt
