#pragma once

#include "network_analyst/directions/config/Directions_style_config.h"
#include "network_analyst/directions/network_values/Field_value_evaluator.h"
#include "network_analyst/network/Network_directions.h"

#include <memory>
#include <string>
#include <vector>

namespace Vexa_runtimecore::Network_analyst {

// The default of a style attribute, typed by the attribute's name: LEVEL,
// FROMVALENCY and TOVALENCY 32-bit integers (the text's leading number, else
// 0), TURNANGLE, FROMAZIMUTH, TOAZIMUTH, CURVE_ANGLE, LENGTH and TIME doubles
// (likewise), any other a text. The numbers read without the locale.
Geodatabase::Row_value typed_default(const Network_attribute_config& attribute);
// The attribute's default as a text value.
Geodatabase::Row_value text_default(const Network_attribute_config& attribute);
const std::string& admin_area_field(const Geodatabase::Source_directions& source);

// CROSSADMINBORDER over each source's administrative area field, when the
// style names it and some source has such a field; else null.
std::unique_ptr<Field_value_evaluator<Simple_field>> make_cross_admin_border_evaluator(
    const Directions_style_config& style, const Geodatabase::Network_directions& directions);

// One evaluator per style attribute whose origin is a source field, in the
// style's order: per source (position s for source id s) the fields of its
// first field mapping of the origin's key, or none.
std::vector<std::unique_ptr<Field_value_evaluator<Directed_field>>> build_source_attribute_evaluators(
    const std::vector<Network_attribute_config>& attributes,
    const std::vector<Geodatabase::Source_directions>& sources);

} // namespace Vexa_runtimecore::Network_analyst
