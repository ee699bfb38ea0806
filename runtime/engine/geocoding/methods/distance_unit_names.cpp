/*
 * Converts between unit codes and names through one table, so both directions agree; 0 doubles as
 * the answer for text that names no unit.
 */
#include "geocoding/methods/distance_unit_names.h"

#include "geocoding/common/Variant.h"
#include "geocoding/common/text_fold.h"

#include "common/text/utf_text.h"

#include <array>

namespace Vexa_runtimecore::Geocoding {
namespace {

// The position is the unit code, so reordering changes what stored codes mean: "Feet" is 3.
constexpr std::array<const char*, 13> narrow_unit_names = { "ReferenceDataUnits", "Inches", "Points", "Feet", "Yards",
    "Miles", "NauticalMiles", "Millimeters", "Centimeters", "Meters", "Kilometers", "DecimalDegrees", "Decimeters" };

} // namespace

const char* unit_name(std::uint8_t unit)
{
    return unit < narrow_unit_names.size() ? narrow_unit_names[unit] : "Unknown";
}

std::uint8_t distance_unit_of(const std::u16string& text)
{
    // The skipped white space serves the digit test only; the comparison below takes the whole
    // text, so " Feet" gives 0.
    std::size_t first = 0;
    while (first < text.size() && is_space_unit(text[first]))
        ++first;
    if (first < text.size() && text[first] >= u'0' && text[first] <= u'9')
        return 0;
    // Starts at 1 because "ReferenceDataUnits" ends at 0 anyway.
    for (std::uint8_t code = 1; code < narrow_unit_names.size(); ++code)
        if (equal_ignoring_case(text, Common::utf8_to_utf16(narrow_unit_names[code])))
            return code;
    return 0;
}

std::uint8_t distance_unit_of(const Variant& value)
{
    return value.kind() == Variant_kind::String ? distance_unit_of(value.to_wstring()) : 0;
}

} // namespace Vexa_runtimecore::Geocoding
