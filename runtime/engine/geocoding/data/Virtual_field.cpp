/*
 * Draws a computed field's text from the host's context by the field's name, and its number from a
 * private copy of the configured value. Text is read through the host, so set_host comes before
 * get_text.
 */
#include "geocoding/data/Virtual_field.h"

#include "geocoding/common/Property_set.h"
#include "geocoding/common/Variant.h"
#include "geocoding/common/Virtual_value_host_base.h"

namespace Vexa_runtimecore::Geocoding {

Virtual_field::Virtual_field(std::string name, const Virtual_value& value)
    : Data_field_impl(std::move(name))
    , value_(unhosted_copy(&value))
{ }

Virtual_field::Virtual_field(const Virtual_field& other)
    : Data_field_impl(other)
    , value_(unhosted_copy(other.value_.get()))
{ }

bool Virtual_field::get_text(std::u16string& text)
{
    text.clear();
    Property_set* source = host().get_context();
    Variant value;
    if (source && !name().empty() && source->get_property(name(), value))
        text = value.to_wstring();
    return true;
}

bool Virtual_field::get_number(const std::u16string* input_text, const Variant& input_value, double& number)
{
    return number_of(*value_, input_text, input_value, number);
}

void Virtual_field::set_host(Virtual_value_host_base* host)
{
    // The value and the base class are told separately; updating just one would let number and
    // text draw on different hosts.
    value_->set_host(host);
    Data_field_impl::set_host(host);
}

} // namespace Vexa_runtimecore::Geocoding
