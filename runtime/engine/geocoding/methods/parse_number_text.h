#pragma once

namespace Vexa_runtimecore::Geocoding {

class Variant;

// Reads the value's text, without white space at both ends, as a number:
// a whole base-10 integer becomes an Int (beyond the 32-bit range, the nearest
// limit), else a whole real number (sign, digits with an optional "."
// fraction, optional exponent) a Double. Answers false and leaves the value
// as it was when the text is no number. Never reads the locale.
bool parse_number_text(Variant& value);

} // namespace Vexa_runtimecore::Geocoding
