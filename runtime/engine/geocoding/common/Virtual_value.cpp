#include "geocoding/common/Virtual_value.h"

#include "geocoding/common/Variant.h"

namespace Vexa_runtimecore::Geocoding {

bool Virtual_value::get_text_of_value(std::u16string& text)
{
    Variant value;
    if (!get_value(value))
        return false;
    text = value.to_wstring();
    return true;
}

} // namespace Vexa_runtimecore::Geocoding
