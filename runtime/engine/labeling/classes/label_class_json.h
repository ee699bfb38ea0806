#pragma once

#include "labeling/classes/Label_class_.h"

#include <memory>
#include <string>

namespace Vexa_runtimecore::Labeling {

// Reads one "labelingInfo" entry of a layer's JSON into the class: the keys
// "labelPlacement", "labelExpression", "useCodedValues", "minScale",
// "maxScale", "where" and "symbol" (read by the supplied symbol) at the top
// level; every other key's value is stepped over whole. An empty text or one
// that is not an object changes nothing. Errors of the JSON reader and of the
// symbol's reading reach the caller.
void read_label_class_json(
    const std::string& json, std::shared_ptr<Label_symbol_interface> symbol, Label_class_& label_class);

// A class read from the JSON, or none when it is not valid (no usable
// expression, or no symbol holding a text symbol).
std::shared_ptr<Label_class_> create_label_class_from_json(
    const std::string& json, std::shared_ptr<Label_symbol_interface> symbol);

} // namespace Vexa_runtimecore::Labeling
