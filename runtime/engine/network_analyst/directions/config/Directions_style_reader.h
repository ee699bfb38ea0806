#pragma once

#include "network_analyst/directions/config/Directions_style_config.h"

#include <memory>
#include <string>
#include <vector>

namespace Vexa_runtimecore::Network_analyst {

// Reads a style document ({"directions":{"settings":{"styles":[...]}}}) in
// one pass: every style object of the array becomes a record, in order; a
// document without that path gives none. Bad content fails with
// std::runtime_error carrying the reader's message, malformed JSON with the
// JSON parser's errors; nothing is returned then.
std::vector<std::unique_ptr<Directions_style_config>> read_directions_styles(const std::string& text);

} // namespace Vexa_runtimecore::Network_analyst
