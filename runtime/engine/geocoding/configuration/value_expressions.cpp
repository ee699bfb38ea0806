/*
 * Builds trees of value objects from a section by recursive descent. read_value_expression picks
 * the node by its kind byte, and for a method it calls read_method_invocation, which reads each
 * argument through read_value_expression again, one level deeper. Method objects come from
 * read_bound_method, which also records them with their parameters in the configuration's
 * bindings.
 */
#include "geocoding/configuration/value_expressions.h"

#include "geocoding/common/Variant.h"
#include "geocoding/common/Virtual_value_component.h"
#include "geocoding/common/Virtual_value_db.h"
#include "geocoding/common/Virtual_value_geometry.h"
#include "geocoding/common/Virtual_value_input.h"
#include "geocoding/common/Virtual_value_method.h"
#include "geocoding/common/Virtual_value_search.h"
#include "geocoding/common/Virtual_value_variant.h"
#include "geocoding/configuration/Configuration_loading.h"
#include "geocoding/configuration/basic_sections.h"
#include "geocoding/methods/Plugin_factory.h"

namespace Vexa_runtimecore::Geocoding {

namespace {

// A value expression takes at least its kind byte.
constexpr std::size_t expression_bytes = 1;

// The text as the type code asks: integers for 1, 5 and 8, a flag for 2, a
// double for 4, text otherwise.
Variant typed_constant(std::uint8_t type_code, std::u16string text)
{
    Variant value(std::move(text));
    switch (type_code) {
    case 1:
    case 5:
    case 8:
        value.change_kind(Variant_kind::Int);
        break;
    case 2:
        value.change_kind(Variant_kind::Bool);
        break;
    case 4:
        value.change_kind(Variant_kind::Double);
        break;
    default:
        break;
    }
    return value;
}

} // namespace

std::shared_ptr<Plugin_method> read_bound_method(Section_reader& reader, Configuration_loading& loading)
{
    Method_binding binding;
    binding.method = create_plugin_method(reader.narrow_text());
    binding.parameters = std::make_shared<Property_set_impl>();
    read_property_list(reader, *binding.parameters);
    // The kept copy shares the method and the parameter set with the local binding, so both refer
    // to the same objects.
    loading.contents.method_bindings.push_back(binding);
    bind_method(loading.contents, binding);
    return binding.method;
}

std::unique_ptr<Virtual_value_method> read_method_invocation(
    Section_reader& reader, Configuration_loading& loading, int depth)
{
    if (reader.u8() == 0)
        return nullptr;
    std::shared_ptr<Plugin_method> method = read_bound_method(reader, loading);
    // The arguments follow the method's own parameters, so the count can be read only after
    // read_bound_method has consumed those.
    std::vector<std::unique_ptr<Virtual_value>> arguments(reader.count(expression_bytes));
    for (auto& argument : arguments)
        argument = read_value_expression(reader, loading, depth + 1);
    return std::make_unique<Virtual_value_method>(std::move(method), std::move(arguments));
}

std::unique_ptr<Virtual_value> read_value_expression(Section_reader& reader, Configuration_loading& loading, int depth)
{
    // The outermost expression has depth 0, so depths 0 to 63 are read and an argument at depth 64
    // is malformed.
    if (depth >= max_expression_depth)
        throw_malformed();
    switch (reader.u8()) {
    case 0: {
        // Read in its own statement because the type code precedes the text, and two reads within
        // one call could run in either order.
        const std::uint8_t type_code = reader.u8();
        return std::make_unique<Virtual_value_variant>(typed_constant(type_code, reader.wide_text()));
    }
    case 1: {
        // Columns count from 1 here, leaving 0 for the geometry: a stored 3 becomes data index 2.
        const std::uint16_t column = reader.u16();
        if (column == 0)
            return std::make_unique<Virtual_value_geometry>();
        return std::make_unique<Virtual_value_db>(column - 1);
    }
    case 2: {
        // The depth is passed on unchanged, since the invocation is this same expression; its
        // arguments add the level. Other callers accept an absent method, but here a value is
        // required.
        auto method = read_method_invocation(reader, loading, depth);
        if (!method)
            throw_malformed();
        return method;
    }
    case 3:
        return std::make_unique<Virtual_value_input>();
    case 4: {
        std::string name = reader.narrow_text();
        const std::uint8_t type_code = reader.u8();
        return std::make_unique<Virtual_value_component>(
            std::move(name), typed_constant(type_code, reader.wide_text()));
    }
    case 5: {
        const std::string name = reader.narrow_text();
        return std::make_unique<Virtual_value_search>(name, reader.u8() != 0);
    }
    default:
        throw_malformed();
    }
}

} // namespace Vexa_runtimecore::Geocoding
