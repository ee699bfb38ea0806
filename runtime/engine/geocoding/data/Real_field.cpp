/*
 * Reads a field's text from the host's current record and, when a computed value was given, its
 * number from that value. The value is an unhosted copy in new and copied fields alike, so
 * set_host must run before either is read.
 */
#include "geocoding/data/Real_field.h"

#include "geocoding/common/Virtual_value_host_base.h"

namespace Vexa_runtimecore::Geocoding {

Real_field::Real_field(std::string name, std::int32_t field_index, const Virtual_value* value)
    : Data_field_impl(std::move(name))
    , field_index_(field_index)
    , value_(unhosted_copy(value))
{ }

Real_field::Real_field(const Real_field& other)
    : Data_field_impl(other)
    , field_index_(other.field_index_)
    , value_(unhosted_copy(other.value_.get()))
{ }

bool Real_field::get_text(std::u16string& text)
{
    return host().get_record_field_text(field_index_, text);
}

bool Real_field::get_number(const std::u16string* input_text, const Variant& input_value, double& number)
{
    // Without a value the test stops here and number is left as it was.
    return value_ && number_of(*value_, input_text, input_value, number);
}

void Real_field::set_host(Virtual_value_host_base* host)
{
    // The value is optional, but the base needs the host in either case, since get_text reads
    // through it.
    if (value_)
        value_->set_host(host);
    Data_field_impl::set_host(host);
}

} // namespace Vexa_runtimecore::Geocoding
