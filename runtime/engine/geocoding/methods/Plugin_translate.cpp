/*
 * Replaces characters of a text by a translation table, either the one that set_parameters built
 * from the properties or one built from the call's own arguments.
 */
#include "geocoding/methods/Plugin_translate.h"

#include "geocoding/common/Value_buffer.h"
#include "geocoding/common/Variant.h"
#include "geocoding/common/property_readers.h"
#include "geocoding/methods/method_arguments.h"

namespace Vexa_runtimecore::Geocoding {

void Plugin_translate::set_parameters(Property_set& parameters, const Character_tables*, const Field_index_map*)
{
    std::u16string from;
    std::u16string to;
    read_string_property(parameters, "Translate::From", {}, from);
    read_string_property(parameters, "Translate::To", {}, to);
    table_.build(from, to);
}

void Plugin_translate::evaluate(Value_buffer& arguments, Property_set*, Variant& result)
{
    result = Variant();
    const std::uint32_t count = arguments.get_count();
    // The two table texts come together or not at all, so a count of 2 is refused as well.
    if (count != 1 && count != 3)
        throw_internal_error();
    const std::u16string text = read_argument(arguments, 0).to_wstring();
    if (count == 1) {
        result = Variant(table_.translate(text));
        return;
    }
    // A local table leaves table_ as it was for later calls with one argument.
    Translation_table call_table;
    call_table.build(read_argument(arguments, 1).to_wstring(), read_argument(arguments, 2).to_wstring());
    result = Variant(call_table.translate(text));
}

} // namespace Vexa_runtimecore::Geocoding
