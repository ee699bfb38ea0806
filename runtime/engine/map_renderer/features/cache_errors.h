#pragma once

#include "common/errors/Exception.h"

#include <string>

namespace Vexa_runtimecore::Map_renderer {

// The feature cache raises its own failures with the map-rendering facility.
template <typename Kind>
[[noreturn]] void raise_cache(std::string message)
{
    throw Kind(std::move(message), Common::facility_map_rendering);
}

// Invalid_argument_exception "Invalid JSON.": what every reader of service
// JSON raises for input of the wrong shape.
[[noreturn]] void raise_invalid_json();

} // namespace Vexa_runtimecore::Map_renderer
