#pragma once

#include <string>

namespace Vexa_runtimecore::Geocoding {

// The text without white space (9-13 and 32) at both ends.
std::u16string trim_wide_text(const std::u16string& text);

} // namespace Vexa_runtimecore::Geocoding
