/*
 * Hands a match method its arguments by position, checking the index and then letting the value
 * behind it compute itself.
 */
#include "geocoding/common/Plugin_parameters_list.h"

#include "geocoding/common/Variant.h"
#include "geocoding/common/Virtual_value.h"

#include <stdexcept>

namespace Vexa_runtimecore::Geocoding {

Virtual_value& Plugin_parameters_list::at(std::int32_t index)
{
    if (index < 0 || static_cast<std::size_t>(index) >= values_.size())
        throw std::out_of_range("Field index is out of range");
    return *values_[static_cast<std::size_t>(index)];
}

bool Plugin_parameters_list::get_value(std::int32_t index, Variant& value)
{
    // Looked up before value is emptied, so a bad index leaves the caller's value as it was.
    Virtual_value& source = at(index);
    value = Variant();
    return source.get_value(value);
}

const Variant& Plugin_parameters_list::get_value_ref(std::int32_t index)
{
    return at(index).get_value_ref();
}

} // namespace Vexa_runtimecore::Geocoding
