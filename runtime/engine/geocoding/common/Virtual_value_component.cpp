#include "geocoding/common/Virtual_value_component.h"

#include "geocoding/common/Virtual_value_host_base.h"

namespace Vexa_runtimecore::Geocoding {

Virtual_value_component::Virtual_value_component(std::string name, Variant default_value)
    : name_(std::move(name))
    , default_(std::move(default_value))
{ }

bool Virtual_value_component::get_text(std::u16string& text)
{
    return get_text_of_value(text);
}

bool Virtual_value_component::get_value(Variant& value)
{
    if (!host().get_context_property(name_, value))
        value = default_;
    return true;
}

const Variant& Virtual_value_component::get_value_ref()
{
    return shared_empty_variant();
}

} // namespace Vexa_runtimecore::Geocoding
