#pragma once

#include <string>

namespace Vexa_runtimecore::Network_analyst {

// The text without the leading and trailing characters that the program's
// global locale classifies as space (names read from the network).
std::string trimmed_text(const std::string& text);

} // namespace Vexa_runtimecore::Network_analyst
