#include "geocoding/common/Virtual_value_variant.h"

namespace Vexa_runtimecore::Geocoding {

Virtual_value_variant::Virtual_value_variant(Variant constant)
    : constant_(std::move(constant))
{ }

bool Virtual_value_variant::get_text(std::u16string& text)
{
    text = constant_.to_wstring();
    return true;
}

bool Virtual_value_variant::get_value(Variant& value)
{
    value = constant_;
    return true;
}

const Variant& Virtual_value_variant::get_value_ref()
{
    return shared_empty_variant();
}

} // namespace Vexa_runtimecore::Geocoding
