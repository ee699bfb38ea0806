/*
 * Assigns typed values to a Variant and reads one back as a number. The argument's type picks the
 * constructor, so each integer width has its own setter.
 */
#include "map_renderer/labels/variant_setters.h"

#include <utility>

namespace Vexa_runtimecore::Map_renderer {

void set_variant_string(Variant& variant, std::string value)
{
    variant = Variant(std::move(value));
}

void set_variant_int16(Variant& variant, std::int16_t value)
{
    variant = Variant(value);
}

void set_variant_int32(Variant& variant, std::int32_t value)
{
    variant = Variant(value);
}

void set_variant_int64(Variant& variant, std::int64_t value)
{
    variant = Variant(value);
}

// Dividing by 1000.0 keeps fractions of a second: 1500 becomes 1.5.
double variant_number(const Variant& variant)
{
    // Dates hold milliseconds.
    if (const auto* date = variant.get_if<Variant::Date_wrapper>())
        return date->value / 1000.0;
    return variant.to_double();
}

} // namespace Vexa_runtimecore::Map_renderer
