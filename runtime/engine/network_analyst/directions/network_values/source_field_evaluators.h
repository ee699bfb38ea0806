#pragma once

#include "network_analyst/directions/config/Directions_style_config.h"
#include "network_analyst/directions/network_values/Field_value_evaluator.h"
#include "network_analyst/network/Network_directions.h"

#include <memory>
#include <string>
#include <vector>

namespace Vexa_runtimecore::Network_analyst {

// The default of a style attribute read from source fields, typed by the
// attribute's name: LEVEL, FROMVALENCY and TOVALENCY 32-bit integers (the
// text's leading number, else 0), TURNANGLE, FROMAZIMUTH, TOAZIMUTH,
// CURVE_ANGLE, LENGTH and TIME doubles (likewise), any other a text. The
// numbers read without the locale.
Geodatabase::Row_value typed_default_value(const std::string& name, const std::string& text);

// CROSSADMINBORDER over each source's administrative area field, when the
// style names it and some source has such a field; else null.
std::unique_ptr<Field_value_evaluator<Simple_field>> make_cross_admin_border_evaluator(
    const Directions_style_config& style, const Geodatabase::Network_directions& directions);

// One evaluator per style attribute whose origin is a source field, in the
// style's order, over the sources' field mappings of that key.
std::vector<std::unique_ptr<Field_value_evaluator<Directed_field>>> make_source_field_evaluators(
    const Directions_style_config& style, const Geodatabase::Network_directions& directions);

} // namespace Vexa_runtimecore::Network_analyst
