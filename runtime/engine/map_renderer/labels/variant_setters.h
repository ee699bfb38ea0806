#pragma once

#include "labeling/values/Variant.h"

#include <cstdint>
#include <string>

namespace Vexa_runtimecore::Map_renderer {

// Replace a variant's content (the old one is destroyed).
void set_variant_string(Variant& variant, std::string value);
void set_variant_int16(Variant& variant, std::int16_t value);
void set_variant_int32(Variant& variant, std::int32_t value);
void set_variant_int64(Variant& variant, std::int64_t value);

// A date's seconds since 1970-01-01 UTC; any other value as its double.
double variant_number(const Variant& variant);

} // namespace Vexa_runtimecore::Map_renderer
