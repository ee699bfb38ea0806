/*
 * Holds a field's name and supplies two helpers: one places the input on the field's host and
 * evaluates a value against it, the other clones a value and detaches the clone.
 */
#include "geocoding/data/Data_field_base.h"

#include "geocoding/common/Variant.h"
#include "geocoding/common/Virtual_value.h"
#include "geocoding/common/Virtual_value_host_base.h"

namespace Vexa_runtimecore::Geocoding {

Data_field_base::Data_field_base(std::string name)
    : name_(std::move(name))
{ }

Data_field_base::Data_field_base(const Data_field_base& other)
    : Data_field()
    , Virtual_value_host_client()
    , name_(other.name_)
{ }

bool Data_field_base::number_of(
    Virtual_value& value, const std::u16string* input_text, const Variant& input_value, double& number)
{
    // The input must be on the host before get_value runs, since the evaluation can depend on it;
    // a null text becomes an empty view.
    host().set_input_text(input_text ? std::u16string_view(*input_text) : std::u16string_view(), Variant(input_value));
    Variant result;
    // On failure number keeps the caller's value.
    if (!value.get_value(result))
        return false;
    number = result.to_double();
    return true;
}

std::unique_ptr<Virtual_value> Data_field_base::unhosted_copy(const Virtual_value* value)
{
    if (!value)
        return nullptr;
    auto copy = value->clone();
    copy->set_host(nullptr);
    return copy;
}

} // namespace Vexa_runtimecore::Geocoding
