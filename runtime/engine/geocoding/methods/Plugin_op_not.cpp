/*
 * Reads its single argument as a truth value, under the space rule that set_parameters stored
 * beforehand, and writes the opposite as a Bool.
 */
#include "geocoding/methods/Plugin_op_not.h"

#include "geocoding/common/Variant.h"
#include "geocoding/methods/Plugin_boolean_op.h"
#include "geocoding/methods/method_arguments.h"

namespace Vexa_runtimecore::Geocoding {

void Plugin_op_not::set_parameters(Property_set& parameters, const Character_tables*, const Field_index_map*)
{
    ignore_spaces = read_ignore_spaces(parameters);
}

void Plugin_op_not::evaluate(Value_buffer& arguments, Property_set*, Variant& result)
{
    // The result is already false if a later line leaves by an exception.
    result = Variant::make_bool(false);
    require_argument_count(arguments, 1);
    result = Variant::make_bool(!truth_of(read_argument(arguments, 0), ignore_spaces));
}

} // namespace Vexa_runtimecore::Geocoding
