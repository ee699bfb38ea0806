/*
 * Turns argument 0 into a truth value under the space rule that set_parameters stored, and uses it
 * to pick which of the next two arguments becomes the result, with its kind unchanged.
 */
#include "geocoding/methods/Plugin_select.h"

#include "geocoding/common/Variant.h"
#include "geocoding/methods/Plugin_boolean_op.h"
#include "geocoding/methods/method_arguments.h"

namespace Vexa_runtimecore::Geocoding {

void Plugin_select::set_parameters(Property_set& parameters, const Character_tables*, const Field_index_map*)
{
    ignore_spaces = read_ignore_spaces(parameters);
}

void Plugin_select::evaluate(Value_buffer& arguments, Property_set*, Variant& result)
{
    result = Variant();
    const bool condition = truth_of(read_argument(arguments, 0), ignore_spaces);
    result = read_argument(arguments, condition ? 1 : 2);
}

} // namespace Vexa_runtimecore::Geocoding
