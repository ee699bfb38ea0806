#pragma once

#include "common/vocabulary/cim_tables.h"

#include <string>
#include <string_view>

namespace Vexa_runtimecore::Cim_rasterizer {

class Boxed_layer;
class Geometric_effects;
class Property_set;

// Appends the object by the first type of the table with its code, members
// in the order of its property list; nothing when no type has the code.
// Returns whether it wrote.
bool write_primitive(const Property_set& object, Common::Cim_class_table descriptors, std::string& text);
// The members after "type": the values whose id the type describes, numbers
// with 15 digits and written even when 0, booleans both ways.
void write_primitive_properties(
    const Property_set& object, const Common::Cim_class_info& descriptor, std::string& text);
// `,"effects":[...]` for a symbol's or a layer's effects; nothing when it has
// none.
void write_effects(const Geometric_effects& effects, std::string& text);
// "textPlacement" and "alignment" of a marker, text or group layer, each
// when the layer has one of a type the tables name.
void write_boxed_members(const Boxed_layer& layer, std::string& text);
// `,"<key>":` and the object; nothing when it has no JSON form.
void write_primitive_member(
    std::string_view key, const Property_set& object, Common::Cim_class_table descriptors, std::string& text);

} // namespace Vexa_runtimecore::Cim_rasterizer
