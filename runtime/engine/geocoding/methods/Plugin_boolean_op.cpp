/*
 * Evaluates the boolean methods with one shared loop, each method supplying only the step that
 * combines two truths.
 */
#include "geocoding/methods/Plugin_boolean_op.h"

#include "geocoding/common/Value_buffer.h"
#include "geocoding/common/Variant.h"
#include "geocoding/common/property_readers.h"
#include "geocoding/methods/method_arguments.h"

namespace Vexa_runtimecore::Geocoding {

bool read_ignore_spaces(Property_set& parameters)
{
    bool ignore_spaces = true;
    read_bool_property(parameters, "IgnoreSpaces", true, ignore_spaces);
    return ignore_spaces;
}

template <typename Method>
void Plugin_boolean_op<Method>::set_parameters(
    Property_set& parameters, const Character_tables*, const Field_index_map*)
{
    ignore_spaces = read_ignore_spaces(parameters);
}

template <typename Method>
void Plugin_boolean_op<Method>::evaluate(Value_buffer& arguments, Property_set*, Variant& result)
{
    result = Variant::make_bool(false);
    const std::uint32_t count = arguments.get_count();
    bool running = false;
    for (std::uint32_t i = 0; i < count; ++i) {
        const bool truth = truth_of(read_argument(arguments, static_cast<std::int32_t>(i)), ignore_spaces);
        // The first truth seeds the fold, as no one start value suits all three methods: false
        // would make every "and" false. For xor, three true arguments run true, false, true.
        running = i == 0 ? truth : Method::combine(running, truth);
    }
    result = Variant::make_bool(running);
}

// The template bodies live in this file and the header declares these instantiations extern, so a
// new method needs a line in both places to link.
template class Plugin_boolean_op<Plugin_op_and>;
template class Plugin_boolean_op<Plugin_op_or>;
template class Plugin_boolean_op<Plugin_op_xor>;

} // namespace Vexa_runtimecore::Geocoding
