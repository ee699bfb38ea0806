#pragma once

#include "network_analyst/directions/config/Directions_language_resources.h"

#include <memory>
#include <string>

namespace Vexa_runtimecore::Network_analyst {

// Reads a language document ({"directions":{"settings":[{"style":{"id":...,
// "language":{...}}}, ...]}}) in one pass. The last settings element whose
// style has a non-empty id gives the result; null when there is none. Bad
// content fails with std::runtime_error carrying the reader's message,
// malformed JSON with the JSON parser's errors.
std::unique_ptr<Directions_language_resources> read_directions_language(const std::string& text);

} // namespace Vexa_runtimecore::Network_analyst
