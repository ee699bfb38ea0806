#include "geocoding/common/Virtual_value_input.h"

#include "geocoding/common/Variant.h"
#include "geocoding/common/Virtual_value_host_base.h"

namespace Vexa_runtimecore::Geocoding {

bool Virtual_value_input::get_text(std::u16string& text)
{
    return get_text_of_value(text);
}

bool Virtual_value_input::get_value(Variant& value)
{
    return host().get_input(value);
}

const Variant& Virtual_value_input::get_value_ref()
{
    return host().get_input_value();
}

} // namespace Vexa_runtimecore::Geocoding
