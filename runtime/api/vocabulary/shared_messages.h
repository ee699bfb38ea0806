#pragma once

// Error texts that several public classes raise with the same wording.

#include "vocabulary/latin1_literal.h"

#include <QLatin1String>

namespace VexaRuntimeQt {

// Raised by a `json` property setter while the property it depends on (%1) is
// still empty; "url" for the service and layer infos, "jsonGeodatabase" for
// relationships.
inline constexpr QLatin1String json_property_not_set_message {
    "The %1 property must be set before accessing the json WRITE property for this object."_latin1
};

// Recorded as the last error of the geometry engine and of the coordinate
// conversions when they are given an empty spatial reference.
inline constexpr QLatin1String empty_spatial_reference_message { "Spatial Reference cannot be empty"_latin1 };

} // namespace VexaRuntimeQt
