/*
 * Reads effects, placements and other table-driven primitives into a Property_set, with class
 * tables in place of a reader for each class. read_primitive finds the class by its type, then
 * each member's name leads to a property whose slot says where the value goes and whose kind says
 * how to read it. Unknown classes and keys are skipped, while a value of the wrong shape can
 * throw, so these functions report no failure through a result.
 */
#include "cim_rasterizer/json/Cim_json_reader.h"

#include "cim_rasterizer/json/cim_json_value_reading.h"
#include "cim_rasterizer/json/property_tables.h"
#include "cim_rasterizer/model/Geometric_effect.h"
#include "cim_rasterizer/model/Marker_placement.h"
#include "common/json/JSON_exception.h"
#include "common/json/JSON_parser.h"

#include <limits>
#include <stdexcept>
#include <string_view>

namespace Vexa_runtimecore::Cim_rasterizer {

using namespace std::string_view_literals;

using Common::Cim_value_kind;
using Common::JSON_token;

void Cim_json_reader::read_primitive(
    Common::JSON_parser& parser, Common::Cim_class_table descriptors, Property_set& object)
{
    const std::string type = look_ahead_type(parser);
    const Common::Cim_class_info* descriptor = Common::find_cim_class(descriptors, type);
    if (descriptor == nullptr) {
        // The object keeps its earlier type and values, and the parser still passes the whole JSON
        // object, so the caller can go on with what follows it.
        parser.skip_children();
        return;
    }
    object.type = descriptor->kind_code;
    read_primitive_properties(parser, *descriptor, object);
}

void Cim_json_reader::read_primitive_properties(
    Common::JSON_parser& parser, const Common::Cim_class_info& descriptor, Property_set& object)
{
    for_each_cim_member(parser, [&](const std::string& key) {
        const Common::Cim_property_info* property = Common::find_cim_property(descriptor, key);
        // A negative slot marks a property that has no place in the object, so the test must come
        // before the slot is used as an id.
        if (property != nullptr && property->slot >= 0 && key != "primitiveName"sv)
            read_primitive_property(parser, descriptor, *property, object);
        else
            parser.skip_children();
        return true;
    });
}

void Cim_json_reader::read_primitive_property(Common::JSON_parser& parser, const Common::Cim_class_info& descriptor,
    const Common::Cim_property_info& property, Property_set& object)
{
    const int id = property.slot;
    switch (property.value_kind) {
    case Cim_value_kind::boolean:
        // Any token but true counts as false, and the skip then passes over an object or array
        // given in its place.
        object.set_bool(id, parser.current_token() == JSON_token::value_true);
        parser.skip_children();
        return;
    case Cim_value_kind::integer:
        object.set_int(id, parser.current_int32());
        return;
    case Cim_value_kind::enumeration:
        // A number is stored as it stands, with no check against the literals. A string goes
        // through the table, where an unknown text gives the table's default.
        if (parser.current_token() == JSON_token::value_int32)
            object.set_int(id, parser.current_int32());
        else if (parser.current_token() == JSON_token::value_string)
            object.set_int(id, cim_literal_value(property_literals(descriptor, property), parser.current_string()));
        else
            throw std::invalid_argument("Invalid JSON. Property type should be a string");
        return;
    case Cim_value_kind::position:
    case Cim_value_kind::length:
    case Cim_value_kind::angle:
        object.set_double(id, parser.current_double());
        return;
    case Cim_value_kind::text:
        object.set_string(id, parser.current_string());
        return;
    case Cim_value_kind::number_list: {
        if (parser.current_token() != JSON_token::start_array)
            throw Common::JSON_parser_invalid_token_exception();
        std::vector<double> values;
        for (JSON_token token = parser.next_token(); token != JSON_token::end_array; token = parser.next_token())
            values.push_back(parser.current_double());
        object.set_vector(id, std::move(values));
        return;
    }
    }
    // Each case above returns or throws, so only a kind without a case gets here.
    throw std::invalid_argument("Invalid JSON. Unknown property type");
}

void Cim_json_reader::read_effects(Common::JSON_parser& parser, std::vector<std::shared_ptr<Geometric_effect>>& list)
{
    for (JSON_token token = parser.next_token(); token != JSON_token::end_array; token = parser.next_token()) {
        // Taken anew for each element, so effects that follow one another do not add up as depth.
        const Depth_guard guard(*this);
        auto effect = Geometric_effect::create();
        // An element of an unknown class still adds an effect, so the list gains one entry per
        // array element.
        read_primitive(parser, effect_descriptors(), *effect);
        list.push_back(std::move(effect));
    }
}

std::shared_ptr<Marker_placement> Cim_json_reader::read_marker_placement(Common::JSON_parser& parser)
{
    // The result is never null; for an unknown class it stays as constructed.
    auto placement = std::make_shared<Marker_placement>();
    read_primitive(parser, marker_placement_descriptors(), *placement);
    return placement;
}

} // namespace Vexa_runtimecore::Cim_rasterizer
