#pragma once

#include "geocoding/common/Distance_unit.h"

#include <cstdint>
#include <string>

namespace Vexa_runtimecore::Geocoding {

class Variant;

// "ReferenceDataUnits", "Inches" … "Decimeters"; "Unknown" above 12.
const char* unit_name(std::uint8_t unit);

// The unit a parameter or argument names: the whole text compared without
// case against the names of codes 1 to 12. A value that is not text, a text
// that begins with a digit after its white space, and any other text give 0.
std::uint8_t distance_unit_of(const Variant& value);
std::uint8_t distance_unit_of(const std::u16string& text);

} // namespace Vexa_runtimecore::Geocoding
