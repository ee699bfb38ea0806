/*
 * Passes on what read_argument gives for the first argument, ignoring further arguments and all
 * parameters.
 */
#include "geocoding/methods/Plugin_NOP.h"

#include "geocoding/common/Value_buffer.h"
#include "geocoding/common/Variant.h"
#include "geocoding/methods/method_arguments.h"

namespace Vexa_runtimecore::Geocoding {

void Plugin_NOP::set_parameters(Property_set&, const Character_tables*, const Field_index_map*) { }

void Plugin_NOP::evaluate(Value_buffer& arguments, Property_set*, Variant& result)
{
    // Without arguments this empty value is the result, whatever the caller's variable held
    // before.
    result = Variant();
    if (arguments.get_count() > 0)
        result = read_argument(arguments, 0);
}

} // namespace Vexa_runtimecore::Geocoding
