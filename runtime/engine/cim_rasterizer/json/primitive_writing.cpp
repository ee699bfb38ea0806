/*
 * Writes property sets such as effects, placements and alignments as JSON objects, guided by
 * descriptor tables. write_primitive finds the class by the set's type, and
 * write_primitive_properties pairs each stored entry with its descriptor, whose value kind tells
 * write_property which form to write. A set of unknown type writes nothing and answers false;
 * write_effects and write_primitive_member, which may by then have appended a comma or a key, cut
 * the text back.
 */
#include "cim_rasterizer/json/primitive_writing.h"

#include "cim_rasterizer/json/cim_json_text.h"
#include "cim_rasterizer/json/property_tables.h"
#include "cim_rasterizer/model/Alignment.h"
#include "cim_rasterizer/model/Boxed_layer.h"
#include "cim_rasterizer/model/Geometric_effect.h"
#include "cim_rasterizer/model/Geometric_effects.h"
#include "cim_rasterizer/model/Property_set.h"
#include "cim_rasterizer/model/Text_placement.h"

#include <cmath>

namespace Vexa_runtimecore::Cim_rasterizer {

using Common::Cim_value_kind;

namespace {

// A number or a number list that has no JSON form (NaN, infinities) leaves
// its member out.
bool all_finite(const std::vector<double>& values)
{
    // An empty list passes, so its member is still written.
    for (double value : values) {
        if (!std::isfinite(value))
            return false;
    }
    return true;
}

void write_property(const Common::Cim_class_info& descriptor, const Common::Cim_property_info& property,
    const Property& value, std::string& text)
{
    // The descriptor's kind must agree with the type the value really holds: a length held as an
    // int fails the dynamic_cast and its member is left out. Keys are appended only after the cast
    // has succeeded, so none is left without a value.
    switch (property.value_kind) {
    case Cim_value_kind::boolean:
        if (auto held = dynamic_cast<const Property_val<bool>*>(&value)) {
            append_cim_key(property.name, text);
            text += held->value ? "true" : "false";
        }
        return;
    case Cim_value_kind::integer:
        if (auto held = dynamic_cast<const Property_val<int>*>(&value)) {
            append_cim_key(property.name, text);
            text += std::to_string(held->value);
        }
        return;
    // Enumerations are held as int, like integers, but are written through the literal the
    // descriptor's table gives for the number.
    case Cim_value_kind::enumeration:
        if (auto held = dynamic_cast<const Property_val<int>*>(&value))
            append_cim_literal_member(
                property.name, cim_literal_name(property_literals(descriptor, property), held->value), text);
        return;
    case Cim_value_kind::position:
    case Cim_value_kind::length:
    case Cim_value_kind::angle:
        if (auto held = dynamic_cast<const Property_val<double>*>(&value); held && std::isfinite(held->value)) {
            append_cim_key(property.name, text);
            append_cim_number(held->value, table_number_digits, text);
        }
        return;
    case Cim_value_kind::text:
        if (auto held = dynamic_cast<const Property_val<std::string>*>(&value)) {
            append_cim_key(property.name, text);
            append_cim_string(held->value, text);
        }
        return;
    case Cim_value_kind::number_list:
        if (auto held = dynamic_cast<const Property_val<std::vector<double>>*>(&value);
            held && all_finite(held->value)) {
            append_cim_key(property.name, text);
            append_cim_number_array(held->value, text);
        }
        return;
    }
}

} // namespace

bool write_primitive(const Property_set& object, Common::Cim_class_table descriptors, std::string& text)
{
    const Common::Cim_class_info* descriptor = Common::find_cim_class(descriptors, object.type);
    // Tested before the object is opened, so false means that the text is untouched.
    if (descriptor == nullptr)
        return false;
    open_cim_object(descriptor->class_name, text);
    write_primitive_properties(object, *descriptor, text);
    text += '}';
    return true;
}

void write_primitive_properties(const Property_set& object, const Common::Cim_class_info& descriptor, std::string& text)
{
    // Members come out in the order of the set's entries, not of the descriptor. An entry whose id
    // the class does not describe, or whose value is null, is passed over.
    for (int i = 0; i < object.get_entry_count(); ++i) {
        const int id = object.get_entry_id(i);
        const Property* value = object.get(id);
        const Common::Cim_property_info* property = Common::find_cim_property(descriptor, id);
        if (value != nullptr && property != nullptr)
            write_property(descriptor, *property, *value, text);
    }
}

void write_effects(const Geometric_effects& effects, std::string& text)
{
    if (effects.count() == 0)
        return;
    // Written before any effect is known to have a JSON form, so a list of nothing but unknown
    // types gives "effects":[].
    append_cim_key("effects", text);
    text += '[';
    bool first = true;
    for (const auto& effect : effects.list()) {
        if (!effect)
            continue;
        // The mark is taken before the comma, so a skipped effect takes its comma with it: known,
        // unknown, known gives {...},{...}. first turns false only after a write, so an unknown
        // effect in front leaves no leading comma.
        const std::size_t mark = text.size();
        if (!first)
            text += ',';
        if (write_primitive(*effect, effect_descriptors(), text))
            first = false;
        else
            text.resize(mark);
    }
    text += ']';
}

void write_primitive_member(
    std::string_view key, const Property_set& object, Common::Cim_class_table descriptors, std::string& text)
{
    // Taken before the key, so that key and value are removed together.
    const std::size_t mark = text.size();
    append_cim_key(key, text);
    if (!write_primitive(object, descriptors, text))
        text.resize(mark);
}

void write_boxed_members(const Boxed_layer& layer, std::string& text)
{
    // Both are optional, and one that is missing or of an unknown type does not keep the other
    // from being written.
    if (layer.get_text_placement())
        write_primitive_member("textPlacement", *layer.get_text_placement(), text_placement_descriptors(), text);
    if (layer.get_alignment())
        write_primitive_member("alignment", *layer.get_alignment(), alignment_descriptors(), text);
}

} // namespace Vexa_runtimecore::Cim_rasterizer
