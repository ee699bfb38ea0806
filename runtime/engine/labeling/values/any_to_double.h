#pragma once

#include "labeling/values/Variant.h"

namespace Vexa_runtimecore::Map_renderer {

// A variant as the number a setting takes from it: numbers and booleans
// their value (true 1); UUIDs, unknown, nothing and null 0; text and dates
// read from their text, an empty text or one that does not start with a
// number giving NaN. Never throws, so a bad setting is refused by the
// caller, not by an exception out of its setter.
double any_to_double(const Variant& value);

} // namespace Vexa_runtimecore::Map_renderer
