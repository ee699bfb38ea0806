#include "geocoding/common/Virtual_value_db.h"

#include "geocoding/common/Variant.h"
#include "geocoding/common/Virtual_value_host_base.h"

namespace Vexa_runtimecore::Geocoding {

Virtual_value_db::Virtual_value_db(std::int32_t field_index)
    : field_index_(field_index)
{ }

bool Virtual_value_db::get_text(std::u16string& text)
{
    return host().get_record_field_text(field_index_, text);
}

bool Virtual_value_db::get_value(Variant& value)
{
    std::u16string text;
    if (!get_text(text))
        return false;
    value = Variant(std::move(text));
    return true;
}

const Variant& Virtual_value_db::get_value_ref()
{
    return shared_empty_variant();
}

} // namespace Vexa_runtimecore::Geocoding
