#include "geocoding/common/Virtual_value_search.h"

#include "geocoding/common/Variant.h"
#include "geocoding/common/Virtual_value_host_base.h"

namespace Vexa_runtimecore::Geocoding {

Virtual_value_search::Virtual_value_search(const std::string& name, bool second_mode)
    : key_((second_mode ? ".." : ".") + name)
{ }

bool Virtual_value_search::get_text(std::u16string& /*text*/)
{
    return false;
}

bool Virtual_value_search::get_value(Variant& value)
{
    return host().get_context_property(key_, value);
}

const Variant& Virtual_value_search::get_value_ref()
{
    return shared_empty_variant();
}

} // namespace Vexa_runtimecore::Geocoding
