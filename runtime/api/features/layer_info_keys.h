#pragma once

#include "vocabulary/latin1_literal.h"

// The member names of the layer-info JSON objects.

namespace VexaRuntimeQt::layer_info_keys {

inline constexpr QLatin1String id { "id"_latin1 };
inline constexpr QLatin1String source { "source"_latin1 };
inline constexpr QLatin1String definition_expression { "definitionExpression"_latin1 };
inline constexpr QLatin1String drawing_info { "drawingInfo"_latin1 };
inline constexpr QLatin1String layer_time_options { "layerTimeOptions"_latin1 };

} // namespace VexaRuntimeQt::layer_info_keys
