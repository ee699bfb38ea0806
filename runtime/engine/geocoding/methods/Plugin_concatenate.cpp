/*
 * Joins the texts of all arguments in their order, with no separator, into one text.
 */
#include "geocoding/methods/Plugin_concatenate.h"

#include "geocoding/common/Value_buffer.h"
#include "geocoding/common/Variant.h"
#include "geocoding/methods/method_arguments.h"

namespace Vexa_runtimecore::Geocoding {

void Plugin_concatenate::set_parameters(Property_set&, const Character_tables*, const Field_index_map*) { }

void Plugin_concatenate::evaluate(Value_buffer& arguments, Property_set*, Variant& result)
{
    result = Variant();
    const std::uint32_t count = arguments.get_count();
    // Without arguments the result stays the default Variant set above; no text is made, not even
    // an empty one.
    if (count == 0)
        return;
    std::u16string text;
    for (std::uint32_t i = 0; i < count; ++i)
        text += read_argument(arguments, static_cast<std::int32_t>(i)).to_wstring();
    result = Variant(std::move(text));
}

} // namespace Vexa_runtimecore::Geocoding
